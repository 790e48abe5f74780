#pragma once

#include "spine/SkeletonNode.h"

#include <string>

// A Spine character or piece of scenery on a story page or the stage map.
class SkeletonAnimationNode : public spine::SkeletonNode {
public:
    // Null (logged) when the skeleton or its atlas cannot be read.
    static SkeletonAnimationNode* createWithJsonFile(const std::string& json, const std::string& atlas, float scale);

    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    // The animation playing on the track, or "".
    std::string currentAnimationName(int track) const;
    // 0 for an animation the skeleton does not have.
    float animationDuration(const std::string& name) const;
    // Poses the skeleton again without moving time on.
    void refreshPose() { update(0); }
    void advance(float seconds) { update(seconds); }
    // The size declared in the skeleton data.
    float getSkeletonWidth() const { return getSkeletonData()->getWidth(); }
    float getSkeletonHeight() const { return getSkeletonData()->getHeight(); }

    // Kept with the node; nothing reads them yet.
    std::string firstText;
    std::string secondText;
};
