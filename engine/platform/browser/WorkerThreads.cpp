#include "engine/platform/WorkerThreads.h"

#include <emscripten/threading.h>

namespace engine {

// The same objects are linked into the program with threads and the one without
// (host/web/), so this is asked of the program running, not decided when compiling:
// only the one with threads has them, and it runs only in a page with shared memory.
bool workerThreadsAvailable() { return emscripten_has_threading_support(); }

} // namespace engine
