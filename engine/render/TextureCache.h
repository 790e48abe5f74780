#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

#include <map>
#include <string>

namespace engine {

// Pictures loaded once and shared, keyed by their full path.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Resolves the name through the file lookup; null (logged) when it is missing or
    // cannot be decoded.
    Texture2D* addImage(const std::string& file);
    // Null when the picture was not loaded.
    Texture2D* getTextureForKey(const std::string& file) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& file);
    // Drops every picture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

} // namespace engine
