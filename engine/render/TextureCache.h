#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/DecodeAhead.h"
#include "engine/render/Texture2D.h"

#include <future>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Pictures loaded once and shared, keyed by their full path.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Resolves the name through the file lookup; null (logged) when it is missing or
    // cannot be decoded.
    Texture2D* addImage(const std::string& file);
    // Starts decoding the pictures on worker threads and returns at once. Each goes
    // into the cache when addImage first asks for it, or at finishPreloads().
    void preloadImages(const std::vector<std::string>& files);
    // Waits for the pictures still being decoded and adds them to the cache.
    void finishPreloads();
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
    // Before the decodes in flight, so that they go first.
    DecodeAhead decodeAhead_;
    // Pictures being decoded, by full path.
    std::map<std::string, std::future<Picture>> decoding_;

    Texture2D* addDecoded(const std::string& fullPath, std::future<Picture>& decoding);
};

} // namespace engine
