#include "engine/platform/FrameYield.h"

namespace engine {

void yieldBetweenFrames() {}

} // namespace engine
