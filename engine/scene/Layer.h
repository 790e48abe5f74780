#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen node that screens and dialogs derive from; like a scene it is placed
// by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

} // namespace engine
