/*
 * Keeps one texture for each resolved path and holds it until it is removed. preloadImages() puts
 * a picture among the decodes in flight; addImage() or finishPreloads() later waits for the result
 * and makes the texture on the calling thread. A picture that was not preloaded is decoded on the
 * spot. Failed pictures are not remembered, so asking for one again tries again.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WorkerThreads.h"

#include <system_error>

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        log("TextureCache: no picture %s", file.c_str());
        return nullptr;
    }
    const auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second.get();
    if (auto decoding = decoding_.find(fullPath); decoding != decoding_.end()) {
        // Taken out of the map before waiting, so that the path is not left in flight once cached,
        // and a future, which gives its result only once, is not asked twice.
        auto pending = std::move(decoding->second);
        decoding_.erase(decoding);
        return addDecoded(fullPath, pending);
    }
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    if (texture) textures_.emplace(fullPath, texture);
    return texture;
}

void TextureCache::preloadImages(const std::vector<std::string>& files) {
    // Without threads each picture is decoded when it is first asked for.
    if (!workerThreadsAvailable()) return;
    for (const std::string& file : files) {
        const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
        if (fullPath.empty()) {
            log("TextureCache: no picture %s", file.c_str());
            continue;
        }
        // A name listed twice, or two names for one file, starts a single decode.
        if (textures_.contains(fullPath) || decoding_.contains(fullPath)) continue;
        try {
            decoding_.emplace(fullPath, decodeAhead_.decode(fullPath));
        } catch (const std::system_error& error) {
            // No thread to be had: the picture is decoded when it is first asked for.
            log("TextureCache: cannot decode %s ahead (%s)", fullPath.c_str(), error.what());
        }
    }
}

void TextureCache::finishPreloads() {
    auto decoding = std::move(decoding_);
    decoding_.clear();
    // Waits for one picture after another, in path order; those that failed are left out.
    for (auto& [fullPath, pending] : decoding) addDecoded(fullPath, pending);
}

Texture2D* TextureCache::addDecoded(const std::string& fullPath, std::future<Picture>& decoding) {
    Texture2D* texture = Texture2D::createWithPicture(decoding.get(), fullPath);
    if (texture) textures_.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& file) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    // A path that no longer resolves is looked up as given, so a full path still finds its texture
    // after the file has gone.
    const auto found = textures_.find(fullPath.empty() ? file : fullPath);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& file) {
    if (Texture2D* texture = getTextureForKey(file)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    // The cache's own reference is the 1.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    // Dropping the futures too keeps pictures still in flight from entering the emptied cache
    // later.
    decoding_.clear();
    textures_.clear();
}

} // namespace engine
