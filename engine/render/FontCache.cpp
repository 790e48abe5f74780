#include "engine/render/FontCache.h"

namespace engine {

FontCache* FontCache::getInstance() {
    // An object rather than a leaked pointer: the faces are closed at exit.
    static FontCache cache;
    return &cache;
}

std::shared_ptr<FontFace> FontCache::getFace(const std::string& fullPath, int pixelSize) {
    const auto key = std::make_pair(fullPath, pixelSize);
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
    std::shared_ptr<FontFace> face = FontFace::open(fullPath, pixelSize);
    if (face) faces_.emplace(key, face);
    return face;
}

} // namespace engine
