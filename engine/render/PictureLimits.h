#pragma once

#include <cstddef>

namespace engine {

// The largest picture the renderer takes, on either side, in pixels. A GL context that
// takes less lowers it (GLView sets the context's own figure); content tools check
// pictures against this constant.
constexpr int MAX_PICTURE_SIDE = 4096;
// The most memory one decoded picture may take (RGBA, 4 bytes a pixel).
constexpr std::size_t MAX_PICTURE_BYTES = std::size_t{32} << 20;
// The most bytes of a picture file that are read at all.
constexpr std::size_t MAX_PICTURE_FILE_BYTES = std::size_t{32} << 20;

} // namespace engine
