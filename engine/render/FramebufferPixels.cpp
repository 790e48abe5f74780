#include "engine/render/FramebufferPixels.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<std::uint8_t> readFramebufferPixels(int width, int height) {
    const auto row = static_cast<std::ptrdiff_t>(width) * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(row * height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL gives the rows from the bottom up; swapping them pairwise turns them round.
    for (int y = 0; y < height / 2; ++y) {
        const auto top = pixels.begin() + y * row;
        std::swap_ranges(top, top + row, pixels.begin() + (height - 1 - y) * row);
    }
    return pixels;
}

} // namespace engine
