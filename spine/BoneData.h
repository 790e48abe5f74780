#pragma once

#include "spine/BonePose.h"
#include "spine/Inherit.h"

#include <string>

namespace spine {

// A bone of the setup pose. Bones are listed parents first; indices refer to that list.
struct BoneData {
    int index = 0;
    std::string name;
    // -1 for the root.
    int parent = -1;
    float length = 0;
    BonePose setup;
    Inherit inherit = Inherit::Normal;
    // Only active while a skin that lists it is shown.
    bool skinRequired = false;
};

} // namespace spine
