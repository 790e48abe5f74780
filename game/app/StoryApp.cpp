#include "app/StoryApp.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/ResourceProfile.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/LoadingScene.h"
#include "core/Language.h"
#include "story/StoryScene.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PushNotifications.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

#include <memory>

namespace {
std::unique_ptr<StoryApp> application;
} // namespace

void nativeStartHook() {
    engine::log("D/main: native start");
    application = std::make_unique<StoryApp>();
}

void StoryApp::initGLContextAttrs() {
    engine::GLView::setContextAttributes({8, 8, 8, 8, 24, 8});
}

bool StoryApp::applicationDidFinishLaunching() {
    engine::PushNotifications::init();

    auto* director = engine::Director::getInstance();
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create("Tamberly", static_cast<int>(designResolutionWidth),
                                                      static_cast<int>(designResolutionHeight), isHeadless());
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60);
    director->setDesignResolutionSize(designResolutionWidth, designResolutionHeight,
                                      engine::ResolutionPolicy::ExactFit);

    const std::vector<std::string> searchPaths{currentResource.directory};
    session_.config().resourceDir = currentResource.directory;
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths);

    director->runWithScene(LoadingScene::createScene(session_));
    return true;
}

void StoryApp::previewPage(int story, int page) {
    engine::KeyValueStore& store = session_.store();
    store.setIntegerForKey(StoreKeys::MUSIC, store.getIntegerForKey(StoreKeys::MUSIC, 1));
    store.setIntegerForKey(StoreKeys::SOUND, store.getIntegerForKey(StoreKeys::SOUND, 1));
    store.setBoolForKey(StoreKeys::RIGHT_TO_LEFT, store.getBoolForKey(StoreKeys::RIGHT_TO_LEFT, true));
    session_.language().LoadGameSetting();
    auto* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath());
    int pageCount = 0;
    while (files->isFileExist(ContentLayout::pageFolder(story, pageCount + 1) + "story.tmx")) {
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
