/*
 * Reads in binary mode, so line endings and zero bytes arrive unchanged.
 */
#include "support/FileContents.h"

#include <fstream>
#include <iterator>

namespace testing_support {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace testing_support
