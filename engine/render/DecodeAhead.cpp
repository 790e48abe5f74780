#include "engine/render/DecodeAhead.h"

namespace engine {

std::future<Picture> decodeAhead(const std::string& fullPath) {
    return std::async(std::launch::async, [fullPath] { return PictureDecoder::decode(fullPath); });
}

} // namespace engine
