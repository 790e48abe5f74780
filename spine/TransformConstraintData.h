#pragma once

#include <string>
#include <vector>

namespace spine {

// Makes bones take on a share of a target bone's rotation, position, scale and shear.
struct TransformConstraintData {
    // How much of each part is taken, from 0 to 1.
    struct Mix {
        float rotate = 1;
        float x = 1;
        float y = 1;
        float scaleX = 1;
        float scaleY = 1;
        float shearY = 1;
    };

    std::string name;
    int order = 0;
    std::vector<int> bones;
    int target = 0;
    Mix mix;
    // Added to what is taken from the target.
    float offsetRotation = 0;
    float offsetX = 0;
    float offsetY = 0;
    float offsetScaleX = 0;
    float offsetScaleY = 0;
    float offsetShearY = 0;
    // Works on the bones' local poses instead of their world transforms.
    bool local = false;
    // Adds the target's transform to the bones' instead of moving towards it.
    bool relative = false;
    // Only active while a skin that lists it is shown.
    bool skinRequired = false;
};

} // namespace spine
