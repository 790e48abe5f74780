#pragma once

#include <string>

namespace engine {
class Node;
}

// A page object that walks along x between two positions: a Spine character, or (as
// structMoveTouchObject) a touch region.
struct structMoveObject {
    // Where the object returns to when it wraps, and beyond which it stops or wraps.
    float start = 0;
    float end = 0;
    // Design pixels a frame.
    float speed = 0;
    // Below 1 it walks left, otherwise right.
    int direction = 0;
    // Halts at the end instead of wrapping.
    bool scale = false;
    // Wraps back to the start (when it does not halt).
    bool repeat = false;
    // The actions played when it is tapped: the first, then the second.
    std::string T1;
    std::string T2;
    engine::Node* node = nullptr;
    // How far it has travelled from its parallax place: handed to the page container
    // as the child's displacement, so that panning leaves it where it walked to.
    float offset = 0;
    int state = 1;
};

struct structMoveTouchObject : structMoveObject {};
