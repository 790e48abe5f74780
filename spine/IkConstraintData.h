#pragma once

#include <string>
#include <vector>

namespace spine {

// Turns one bone, or a parent and its child, so that the tip reaches a target bone.
struct IkConstraintData {
    // What animations may change, and what the setup pose holds.
    struct Settings {
        // 0 leaves the animated pose, 1 reaches the target fully.
        float mix = 1;
        // Of two bones: how far from full reach the arm starts to slow down, so that it
        // straightens smoothly instead of snapping straight.
        float softness = 0;
        // Of two bones, the child turns counter-clockwise from the parent (1) or clockwise (-1).
        int bendDirection = 1;
        // One bone: scaled along its length to reach a nearer target.
        bool compress = false;
        // Scaled along the length to reach a target beyond reach (one bone, or the parent of two).
        bool stretch = false;
    };

    std::string name;
    int order = 0;
    // One bone, or a parent followed by its child.
    std::vector<int> bones;
    int target = 0;
    Settings setup;
    // Compression and stretching scale across the length too.
    bool uniform = false;
    // Only active while a skin that lists it is shown.
    bool skinRequired = false;
};

} // namespace spine
