#pragma once

#include <string>

class SkeletonAnimationNode;

// A Spine object that drifts to the right and, once out of sight, fades out and comes
// back in from the left (clouds, birds).
struct structObjectIsMove {
    SkeletonAnimationNode* node = nullptr;
    float offset = 0;
    // 16 × (Layer × 0.1 − 1) + 559.
    float wrapWidth = 0;
    float speed = 0;
    bool fading = false;
    std::string T1;
    std::string T2;
    int state = 1;
};
