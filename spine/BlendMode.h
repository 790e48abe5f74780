#pragma once

namespace spine {

// How a slot's attachment is blended with what is drawn below it.
enum class BlendMode {
    Normal,
    Additive,
    Multiply,
    Screen,
};

} // namespace spine
