// The desktop program: the platform glue that starts the game in a window, or
// offscreen with a script.

#include "KeyboardBridge.h"
#include "Options.h"
#include "ScriptInput.h"
#include "ScriptRunner.h"

#include "app/StoryApp.h"

#include "engine/base/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/LargeAllocations.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Termination.h"
#include "engine/render/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Director.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <istream>
#include <random>
#include <unistd.h>

namespace {

// The package holds at least the interface: without it the game cannot even show
// its loading scene.
bool packageIsUsable(const std::string& dir) {
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::fprintf(stderr, "tamberly: the package folder %s does not exist\n", dir.c_str());
        return false;
    }
    if (!std::filesystem::is_directory(dir + "/UI", error)) {
        std::fprintf(stderr, "tamberly: the package folder %s holds no game (no UI folder)\n", dir.c_str());
        return false;
    }
    return true;
}

int runWindow() {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    installKeyboardBridge();
    while (!engine::terminationSignal() && !engine::Application::isQuitRequested() && view->pollEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A long stall (a dragged window) must not fling everything forward at once.
        const double dt = std::min(0.1, static_cast<double>(now - last) / frequency);
        last = now;
        director->mainLoop(static_cast<float>(dt));
        const double interval = director->getAnimationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    return 0;
}

int runHeadless(const Options& options) {
    ScriptRunner runner(options.shotsDir, [] {
        return static_cast<StoryApp*>(engine::Application::getInstance())->session().isContentBusy();
    });
    if (options.scriptFile.empty()) {
        engine::FrameDriver().frames(options.frames < 0 ? 1 : options.frames);
        return 0;
    }
    if (options.scriptFile == "-") {
        ScriptInput input(STDIN_FILENO);
        std::istream script(&input);
        return runner.run(script);
    }
    // A folder reads as an empty script and a device (/dev/zero) as one that never
    // ends: neither is what was meant. Pipes are fine.
    std::error_code error;
    const auto kind = std::filesystem::status(options.scriptFile, error).type();
    if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::fifo) {
        std::fprintf(stderr, "tamberly: the script %s is not a file\n", options.scriptFile.c_str());
        return 2;
    }
    const int fd = ::open(options.scriptFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "tamberly: cannot read the script %s\n", options.scriptFile.c_str());
        return 2;
    }
    ScriptInput input(fd);
    std::istream script(&input);
    const int status = runner.run(script);
    ::close(fd);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    engine::mapLargeAllocationsApart();
    const auto options = Options::parse(argc, argv);
    if (!options) return 2;
    if (!packageIsUsable(options->packageDir)) return 2;
    // The program stops on these signals itself, closing the store; SDL must not turn
    // them into a quit event that the headless runner never reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    engine::installTerminationHandlers();
    // A write past the file-size limit then fails as on a full disk, and is reported
    // as such, instead of killing the game in the middle of a download.
    std::signal(SIGXFSZ, SIG_IGN);

    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(options->packageDir);
    if (!options->dataDir.empty()) files->setWritablePath(options->dataDir);
    auto* settings = engine::Settings::getInstance();
    if (!options->settingsFile.empty()) {
        if (!settings->loadFile(options->settingsFile)) {
            std::fprintf(stderr, "tamberly: cannot use the settings file %s\n", options->settingsFile.c_str());
            return 2;
        }
    } else if (const std::string own = files->getWritablePath() + "tamberly.json"; files->isFileExist(own)) {
        settings->loadFile(own);
    }
    engine::network::HttpClient::getInstance()->setAnswerLimit(static_cast<std::size_t>(
        settings->getPositive(engine::Settings::HTTP_ANSWER_LIMIT, engine::network::HttpClient::DEFAULT_ANSWER_LIMIT)));
    engine::Application::setHeadless(options->headless);
    engine::AudioEngine::setHeadless(options->headless);
    engine::Label::setDefaultFontFile("fonts/default.ttf");

    nativeStartHook();
    engine::Application* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    if (options->story > 0) static_cast<StoryApp*>(application)->previewPage(options->story, options->page);
    if (!engine::Director::getInstance()->getOpenGLView()) {
        std::fprintf(stderr, "tamberly: no GL ES 2 surface could be made\n");
        return 1;
    }
    // A child at the window gets fresh chances each time; headless runs repeat.
    if (!options->headless) engine::seedRandom(std::random_device{}());
    const int status = options->headless ? runHeadless(*options) : runWindow();
    engine::network::HttpClient::destroyInstance();
    engine::AudioEngine::end();
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::destroyInstance();
    if (const int signal = engine::terminationSignal()) return 128 + signal;
    return status;
}
