#include "engine/platform/FrameYield.h"

#include <emscripten.h>

namespace engine {

void yieldBetweenFrames() {
    // Often enough for fetches and the page to keep up, seldom enough that a script's
    // frames are not held to the browser's timer steps.
    static double last = 0;
    const double now = emscripten_get_now();
    if (now - last < 12) return;
    emscripten_sleep(0);
    last = emscripten_get_now();
}

} // namespace engine
