#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/StoryApp.h"
#include "core/Language.h"

#include "engine/platform/Application.h"
#include "engine/scene/Label.h"

namespace testing_support {

void GameTest::SetUp() {
    RenderTest::SetUp();
    engine::Label::setDefaultFontFile("fonts/default.ttf");
    Config::destroyInstance();
    Language::destroyInstance();
}

void GameTest::TearDown() {
    RenderTest::TearDown();
    Config::destroyInstance();
    Language::destroyInstance();
}

void GameTest::launch() {
    nativeStartHook();
    engine::Application* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    frames(1);
}

} // namespace testing_support
