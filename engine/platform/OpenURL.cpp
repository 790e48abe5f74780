/*
 * Puts a link through the scheme test and then the headless test before SDL opens it, so a refused
 * link fails alike in both modes.
 */
#include "engine/platform/OpenURL.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
bool isWebLink(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}
} // namespace

bool openURL(const std::string& url) {
    if (!isWebLink(url)) {
        log("openURL: refused %s (not an http or https link)", url.empty() ? "an empty link" : url.c_str());
        return false;
    }
    if (Application::isHeadless()) {
        log("openURL (headless): %s", url.c_str());
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("openURL: cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
