/*
 * Creates tap regions and tests points against their box, then their outline.
 */
#include "story/TouchNode.h"

#include "engine/tmx/PointInPolygon.h"

TouchNode* TouchNode::createNode() {
    auto* node = new TouchNode();
    if (!node->init({0, 0, 255, 100}, 0, 0)) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}

bool TouchNode::containsPoint(const engine::Vec2& point) const {
    if (!getBoundingBox().containsPoint(point)) return false;
    // The outline is in node space, so the parent-space point goes back through the inverse
    // transform.
    return outline.empty() || engine::pointInPolygon(getNodeToParentTransform().inverse().apply(point), outline);
}
