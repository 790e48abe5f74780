#pragma once

#include <random>

namespace engine {

// The game's one source of chance (shuffled quiz choices and the like). It starts from
// a fixed seed, so headless runs and tests repeat exactly; the desktop window seeds it
// from the system when it starts.
std::mt19937& randomGenerator();
void seedRandom(std::mt19937::result_type seed);
// A whole number from low to high, each as likely. The same on every platform: the
// standard's distributions differ between C++ libraries, its generators do not.
int randomBetween(int low, int high);

} // namespace engine
