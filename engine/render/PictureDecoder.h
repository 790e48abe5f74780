#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, straight alpha, rows from the top down.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool empty() const { return pixels.empty(); }
};

// Decodes picture files within limits. A file is decoded only as the format its name
// says (".png"; ".jpg" or ".jpeg"), after its signature has been checked, and only when
// the size its header declares fits the renderer (PictureLimits.h and the GL context's
// own maximum) and the memory budget. Safe to call from worker threads.
class PictureDecoder {
public:
    // Empty (and a log line naming the file) when the file cannot or may not be decoded.
    static Picture decode(const std::string& fullPath);
    static Picture decode(const std::string& name, const std::vector<std::uint8_t>& data);

    // The largest side a picture may have: MAX_PICTURE_SIDE, or less when the GL
    // context takes less.
    static int maxSide();
    // Called with GL_MAX_TEXTURE_SIZE once a context exists.
    static void setMaxTextureSize(int glMaxTextureSize);
};

} // namespace engine
