#include "engine/platform/DurableWrites.h"

namespace engine {

// A file written to the disk is already kept.
void keepWrites() {}

} // namespace engine
