#pragma once

#include "engine/render/PictureDecoder.h"

#include <future>
#include <string>

namespace engine {

// Decodes a picture on a worker thread; the future holds it once decoded. Throws
// std::system_error when no thread can be had.
std::future<Picture> decodeAhead(const std::string& fullPath);

} // namespace engine
