#pragma once

#include "engine/render/FontFace.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// The font faces opened so far, shared by every text that uses the same file at the
// same size. They are freed when the program exits.
class FontCache {
public:
    static FontCache* getInstance();

    // Opens the face on first use; null (logged) when the file cannot be read as a font.
    // A failure is not remembered: the file may appear later, when content is unpacked.
    std::shared_ptr<FontFace> getFace(const std::string& fullPath, int pixelSize);

private:
    std::map<std::pair<std::string, int>, std::shared_ptr<FontFace>> faces_;
};

} // namespace engine
