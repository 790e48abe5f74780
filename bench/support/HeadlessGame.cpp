/*
 * Sets up the process-wide engine state that an offscreen benchmark runs with.
 */
#include "support/HeadlessGame.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LargeAllocations.h"
#include "engine/scene/Label.h"

#include <cstdlib>

namespace bench {

std::string prepareHeadlessGame(const std::string& packageDir) {
    // As the game's host does before anything else.
    engine::mapLargeAllocationsApart();
    // mkdtemp writes the folder's real name over the six X's, so this has to be a writable array.
    // The writable path gets a trailing slash; the returned path has none.
    char data[] = "/tmp/tamberly-bench-XXXXXX";
    if (!mkdtemp(data)) return "";
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(packageDir);
    files->setWritablePath(std::string(data) + "/");
    engine::Application::setHeadless(true);
    engine::AudioEngine::setHeadless(true);
    engine::Label::setDefaultFontFile("fonts/default.ttf");
    return data;
}

} // namespace bench
