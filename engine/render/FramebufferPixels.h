#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The pixels of the bound framebuffer's lower-left width x height area, as RGBA rows
// from the top down (GL gives them from the bottom up).
std::vector<std::uint8_t> readFramebufferPixels(int width, int height);

} // namespace engine
