/*
 * The answer here is a constant, so it needs no check at run time.
 */
#include "engine/platform/WorkerThreads.h"

namespace engine {

bool workerThreadsAvailable() { return true; }

} // namespace engine
