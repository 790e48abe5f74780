#pragma once

#include <string>

namespace bench {

// Prepares a benchmark to run the game offscreen over the demo package: a fresh data
// folder under /tmp, the package root, headless video and audio, the default font.
// Returns the data folder, for the benchmark to remove at its end; "" when none
// could be made.
std::string prepareHeadlessGame(const std::string& packageDir);

} // namespace bench
