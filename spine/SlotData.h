#pragma once

#include "spine/BlendMode.h"
#include "spine/Color.h"

#include <string>

namespace spine {

// A slot of the setup pose: a place on a bone for one attachment at a time. The slot
// list is the setup draw order.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color color;
    // "" when the slot shows nothing in the setup pose.
    std::string attachment;
    BlendMode blend = BlendMode::Normal;
};

} // namespace spine
