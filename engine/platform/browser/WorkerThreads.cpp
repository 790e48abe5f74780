#include "engine/platform/WorkerThreads.h"

#include <emscripten/threading.h>

namespace engine {

// Only a build with threads (-pthread) can start them, and only in a page that has
// shared memory; a build without them cannot, whatever the page has.
bool workerThreadsAvailable() {
#ifdef __EMSCRIPTEN_PTHREADS__
    return emscripten_has_threading_support();
#else
    return false;
#endif
}

} // namespace engine
