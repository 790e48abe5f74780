#pragma once

#include <string>

// One action of a page's action table. Its name is also the Spine animation it plays.
struct structAnimation {
    std::string name;
    // The Spine track the animation is played on.
    int index = 0;
    bool loop = false;
    // True: replaces the track's animation at once and counts as running; false: is
    // queued after it and does not.
    bool set = false;
    // An effect in the page's sounds folder, played when the action starts.
    std::string sound;
    std::string enableBefore;
    std::string disableAfter;
    // Recorded in the page's event logs when the action ends or starts.
    std::string fireEventInEnd;
    std::string fireEventAtStart;
};
