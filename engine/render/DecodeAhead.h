#pragma once

#include "engine/render/PictureDecoder.h"

#include <future>
#include <memory>
#include <string>

namespace engine {

// Decodes pictures on worker threads; each future holds its picture once decoded. The
// texture cache owns one. Where threads come from a fixed pool (the browser), the
// decoders are its own and stop when it goes.
class DecodeAhead {
public:
    DecodeAhead();
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // Throws std::system_error when no thread can be had.
    std::future<Picture> decode(const std::string& fullPath);

private:
    struct Decoders;
    std::unique_ptr<Decoders> decoders_;
};

} // namespace engine
