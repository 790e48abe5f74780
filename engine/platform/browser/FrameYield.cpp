#include "engine/platform/FrameYield.h"

#include "engine/platform/WorkerBusy.h"

#include <emscripten.h>
#include <emscripten/threading.h>

namespace engine {

void yieldBetweenFrames() {
    // A worker working on files waits on this thread for each call, and the page's
    // turns below come too seldom for that: while one is at it, each frame leaves it
    // a few milliseconds, in which this thread does nothing but its calls.
    if (WorkerBusy::any()) emscripten_thread_sleep(4);
    // Often enough for fetches and the page to keep up, seldom enough that a script's
    // frames are not held to the browser's timer steps.
    static double last = 0;
    const double now = emscripten_get_now();
    if (now - last < 12) return;
    emscripten_sleep(0);
    last = emscripten_get_now();
}

} // namespace engine
