/*
 * Wraps the Spine node so that callers get plain values instead of pointers: a lookup that finds
 * nothing becomes an empty name or a zero length.
 */
#include "story/SkeletonAnimationNode.h"

SkeletonAnimationNode* SkeletonAnimationNode::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                                 float scale) {
    auto* node = new SkeletonAnimationNode();
    if (!node->initWithJsonFile(json, atlas, scale)) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

std::string SkeletonAnimationNode::currentAnimationName(int track) const {
    const spine::TrackEntry* entry = getCurrent(track);
    return entry ? entry->getAnimationName() : std::string();
}

float SkeletonAnimationNode::animationDuration(const std::string& name) const {
    const spine::Animation* animation = findAnimation(name);
    // A result of 0 can also be a real animation of no length; hasAnimation tells the two apart.
    return animation ? animation->getDuration() : 0;
}
