#include "story/TouchNode.h"

TouchNode* TouchNode::createNode() {
    auto* node = new TouchNode();
    if (!node->init({0, 0, 255, 100}, 0, 0)) {
        node->release();
        return nullptr;
    }
    return engine::autoreleased(node);
}
