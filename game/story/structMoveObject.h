#pragma once

#include "story/PageDefinition.h"

namespace engine {
class Node;
}

// A page object that walks along x between two positions: a Spine character, or (as
// structMoveTouchObject) a touch region. How it walks is what its author wrote.
struct structMoveObject : WalkDefinition {
    engine::Node* node = nullptr;
    // How far it has travelled from its parallax place: handed to the page container
    // as the child's displacement, so that panning leaves it where it walked to.
    float offset = 0;
    int state = 1;
};

struct structMoveTouchObject : structMoveObject {};
