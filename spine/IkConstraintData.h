#pragma once

#include <string>
#include <vector>

namespace spine {

// Turns one bone, or a parent and its child, so that the tip reaches a target bone.
struct IkConstraintData {
    std::string name;
    int order = 0;
    // One bone, or a parent followed by its child.
    std::vector<int> bones;
    int target = 0;
    // 0 leaves the animated pose, 1 reaches the target fully.
    float mix = 1;
    // Of two bones, the child turns counter-clockwise from the parent (1) or clockwise (-1).
    int bendDirection = 1;
};

} // namespace spine
