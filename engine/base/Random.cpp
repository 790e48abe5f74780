#include "engine/base/Random.h"

#include <cstdint>

namespace engine {

std::mt19937& randomGenerator() {
    static std::mt19937 generator;
    return generator;
}

void seedRandom(std::mt19937::result_type seed) {
    randomGenerator().seed(seed);
}

int randomBetween(int low, int high) {
    if (high <= low) return low;
    constexpr std::uint64_t values = std::uint64_t(1) << 32;
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Draws past the last whole multiple of the range are drawn again, so that no
    // number comes up more often than another.
    const std::uint64_t cutoff = values - values % range;
    std::uint64_t drawn = 0;
    do {
        drawn = randomGenerator()();
    } while (drawn >= cutoff);
    return static_cast<int>(low + static_cast<std::int64_t>(drawn % range));
}

} // namespace engine
