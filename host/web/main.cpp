// The program in a browser: the page (shell.html, pre.js) has mounted the writable
// folder on IndexedDB and put the package, the settings and, when the page was opened
// with ?script=NAME, a script into the browser's file system before this runs. With a
// script the game plays it as the headless runner does, frame by frame, and tells the
// page its exit status; without one the browser's animation frames drive the game.

#include "../KeyboardBridge.h"
#include "../Options.h"
#include "../SceneDump.h"
#include "../ScriptRunner.h"

#include "app/StoryApp.h"

#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace {

EM_JS(void, tamberly_script_ended, (int status), { Module.tamberlyScriptEnded(status); });

// A touch's end reaches the game at once rather than at the next frame, so that a text
// field it opens takes the focus while the browser still counts the touch as a gesture:
// iOS brings up its on-screen keyboard only then.
EM_JS(void, tamberly_take_touches_at_once, (), {
    addEventListener("touchend", () => _tamberly_take_input());
});

double lastFrame = 0;

void frame() {
    auto* director = engine::Director::getInstance();
    director->getOpenGLView()->pollEvents();
    const double now = emscripten_get_now();
    // A tab in the background gets no frames: coming back must not fling everything forward.
    const double dt = std::min(0.1, (now - lastFrame) / 1000);
    lastFrame = now;
    director->mainLoop(static_cast<float>(dt));
}

int runScript(const Options& options) {
    std::ifstream script(options.scriptFile);
    if (!script) {
        std::fprintf(stderr, "tamberly: cannot read the script %s\n", options.scriptFile.c_str());
        return 2;
    }
    ScriptRunner runner(options.shotsDir, [] {
        return static_cast<StoryApp*>(engine::Application::getInstance())->session().isContentBusy();
    });
    return runner.run(script);
}

} // namespace

// The browser's back (history) is the back key; the page calls this.
extern "C" EMSCRIPTEN_KEEPALIVE void tamberly_back() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->handleKey(engine::KeyCode::Back, true);
    dispatcher->handleKey(engine::KeyCode::Back, false);
}

// The events SDL has queued, taken now; the page calls this at a touch's end.
extern "C" EMSCRIPTEN_KEEPALIVE void tamberly_take_input() {
    engine::Director::getInstance()->getOpenGLView()->pollEvents();
}

// The running scene as the headless runner's `tree` writes it, for a page's own
// checks (benchmarks wait on it); the caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* tamberly_scene_tree() {
    const std::string tree = dumpSceneTree(engine::Director::getInstance()->getRunningScene());
    return strdup(tree.c_str());
}

// The key-value store as the headless runner's `store` writes it; the caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* tamberly_store() {
    return strdup(dumpStore().c_str());
}

int main(int argc, char** argv) {
    const auto options = Options::parse(argc, argv);
    if (!options) return 2;
    // SDL would give the browser a turn inside each buffer swap, from a call that the
    // rewriting for scripts does not follow; the frame driver gives it instead.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(options->packageDir);
    files->setWritablePath(options->dataDir);
    if (!options->settingsFile.empty() && !engine::Settings::getInstance()->loadFile(options->settingsFile)) {
        std::fprintf(stderr, "tamberly: cannot use the settings file %s\n", options->settingsFile.c_str());
    }
    // The page's canvas is the window, scripted or not; a script plays silently, as
    // the headless runner does, so that both runs show the same frames.
    engine::Application::setHeadless(false);
    engine::AudioEngine::setHeadless(options->headless);
    engine::Label::setDefaultFontFile("fonts/default.ttf");

    nativeStartHook();
    engine::Application* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    if (options->story > 0) static_cast<StoryApp*>(application)->previewPage(options->story, options->page);
    if (!engine::Director::getInstance()->getOpenGLView()) {
        std::fprintf(stderr, "tamberly: no WebGL surface could be made\n");
        return 1;
    }
    installKeyboardBridge();
    if (options->headless) {
        tamberly_script_ended(runScript(*options));
        return 0;
    }
    engine::seedRandom(std::random_device{}());
    tamberly_take_touches_at_once();
    lastFrame = emscripten_get_now();
    // The runtime stays after main returns; the browser calls frame() before each repaint.
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
