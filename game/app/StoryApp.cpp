/*
 * Starts the game and hands control to its first scene. The start hook creates the one application
 * object, which holds the session that every scene made here receives by reference, so the object
 * must outlive those scenes. Launching sets up the view, then the resource folder and search
 * paths, and only then runs the loading scene. A page preview replaces the running scene, so it
 * belongs after launching.
 */
#include "app/StoryApp.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/ResourceProfile.h"
#include "content/ContentLayout.h"
#include "content/LoadingScene.h"
#include "content/StoryCatalogue.h"
#include "core/Language.h"
#include "story/StoryScene.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PushNotifications.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

#include <memory>

namespace {
std::unique_ptr<StoryApp> application;
} // namespace

void nativeStartHook() {
    engine::log("D/main: native start");
    // The new object is fully built before the assignment destroys an earlier one, so for a moment
    // two can exist.
    application = std::make_unique<StoryApp>();
}

void StoryApp::initGLContextAttrs() {
    engine::GLView::setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool StoryApp::applicationDidFinishLaunching() {
    engine::PushNotifications::init();

    auto* director = engine::Director::getInstance();
    // A view the director already has is kept; one is created only when there is none.
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("Tamberly", static_cast<int>(designResolutionWidth),
                                                      static_cast<int>(designResolutionHeight), isHeadless());
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60);
    director->setDesignResolutionSize(designResolutionWidth, designResolutionHeight,
                                      engine::ResolutionPolicy::ExactFit);

    // The one place the search paths are set: the interface's pictures, the package,
    // then the downloaded content. A page's own files are found where the story
    // catalogue opens them.
    session_.config().resourceDir = currentResource.directory;
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({currentResource.directory});
    files->addSearchPath(files->getWritablePath());

    director->runWithScene(LoadingScene::createScene(session_));
    return true;
}

void StoryApp::previewPage(int story, int page) {
    // The settings are loaded first because the language code read below selects which pages the
    // catalogue opens.
    session_.language().LoadGameSetting();
    // The pages the catalogue opens for the story, in the package or on disk.
    const StoryCatalogue& catalogue = session_.catalogue();
    const std::string language = session_.language().code();
    int pageCount = 0;
    // Counts pages from 1 up to the first one without a "story.tmx". With pages 1, 2 and 4 present
    // the count is 2, since the search stops at the gap; a story with no page 1 gives 0.
    while (catalogue.open(story, pageCount + 1, language).has(ContentLayout::pageFolder(story, pageCount + 1) + "story.tmx")) {
        ++pageCount;
    }
    engine::Director::getInstance()->replaceScene(StoryScene::createScene(session_, story, page, pageCount));
}

void StoryApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void StoryApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
