#pragma once

#include <string>

namespace spine {

// What a bone takes from its parent's world transform besides its position.
enum class Inherit {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection,
};

// The mode a file names ("onlyTranslation", ...); Normal for any other name.
inline Inherit inheritNamed(const std::string& name) {
    if (name == "onlyTranslation") return Inherit::OnlyTranslation;
    if (name == "noRotationOrReflection") return Inherit::NoRotationOrReflection;
    if (name == "noScale") return Inherit::NoScale;
    if (name == "noScaleOrReflection") return Inherit::NoScaleOrReflection;
    return Inherit::Normal;
}

} // namespace spine
