#pragma once

#include <string>
#include <vector>

namespace spine {

// Places bones along the path a slot shows, one after another.
struct PathConstraintData {
    // Where the first bone stands: a fraction of the path's length, or pixels along it.
    enum class PositionMode { Fixed, Percent };
    // The distance from one bone to the next: its own length plus `spacing`, `spacing`
    // pixels, a fraction of the path's length, or a share of it by bone length.
    enum class SpacingMode { Length, Fixed, Percent, Proportional };
    // Bones turn along the path, towards the next bone, or also stretch to reach it.
    enum class RotateMode { Tangent, Chain, ChainScale };

    // What animations may change, and what the setup pose holds.
    struct Settings {
        float position = 0;
        float spacing = 0;
        float mixRotate = 1;
        float mixX = 1;
        float mixY = 1;
    };

    std::string name;
    int order = 0;
    std::vector<int> bones;
    // The slot whose path attachment the bones follow.
    int slot = 0;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0;
    Settings setup;
    bool skinRequired = false;

    // Whether position and spacing are given in pixels, which the skeleton's scale
    // scales, or as fractions of the path, which it does not.
    bool positionInPixels() const { return positionMode == PositionMode::Fixed; }
    bool spacingInPixels() const { return spacingMode == SpacingMode::Length || spacingMode == SpacingMode::Fixed; }
};

} // namespace spine
