#pragma once

#include "spine/BlendMode.h"
#include "spine/Color.h"

#include <optional>
#include <string>

namespace spine {

// A slot of the setup pose: a place on a bone for one attachment at a time. The slot
// list is the setup draw order.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color;
    // The colour the attachment's black is tinted to ("dark", the editor's tint black);
    // none for a slot tinted by `color` alone. Its alpha is unused.
    std::optional<Color> darkColor;
    // "" when the slot shows nothing in the setup pose.
    std::string attachment;
    BlendMode blend = BlendMode::Normal;
};

} // namespace spine
