#pragma once

namespace spine {

// A bone's transform relative to its parent: translation, rotation and shear in
// degrees, scale.
struct BonePose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float shearX = 0;
    float shearY = 0;
};

} // namespace spine
