#pragma once

#include <string>

namespace spine {

// A key of an animation's event timeline: a name and values that the animator gave
// it, fired when the animation passes its time.
struct Event {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

} // namespace spine
