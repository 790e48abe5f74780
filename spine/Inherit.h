#pragma once

namespace spine {

// What a bone takes from its parent's world transform besides its position.
enum class Inherit {
    Normal,
    OnlyTranslation,
    NoRotationOrReflection,
    NoScale,
    NoScaleOrReflection,
};

} // namespace spine
