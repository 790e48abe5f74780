#include "engine/render/DecodeAhead.h"

namespace engine {

// Each picture has a thread of its own: nothing to keep between them.
struct DecodeAhead::Decoders {};

DecodeAhead::DecodeAhead() = default;
DecodeAhead::~DecodeAhead() = default;

std::future<Picture> DecodeAhead::decode(const std::string& fullPath) {
    return std::async(std::launch::async, [fullPath] { return PictureDecoder::decode(fullPath); });
}

} // namespace engine
