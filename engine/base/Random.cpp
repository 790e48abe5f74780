#include "engine/base/Random.h"

namespace engine {

std::mt19937& randomGenerator() {
    static std::mt19937 generator;
    return generator;
}

void seedRandom(std::mt19937::result_type seed) {
    randomGenerator().seed(seed);
}

} // namespace engine
