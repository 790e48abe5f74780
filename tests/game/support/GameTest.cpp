/*
 * Starts the game the way the program does, or makes a page current without a launch; both work
 * through session(), which is the test's own session until launch() puts the application's in its
 * place.
 */
#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/StoryApp.h"
#include "core/Language.h"

#include "engine/platform/Application.h"
#include "engine/scene/Label.h"

namespace testing_support {

void GameTest::SetUp() {
    FreshGameState::SetUp();
    engine::Label::setDefaultFontFile("fonts/default.ttf");
}

void GameTest::launch() {
    nativeStartHook();
    engine::Application* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    // From here on makeCurrentPage() changes the config and language of the running game.
    useSession(static_cast<StoryApp*>(application)->session());
    frames(1);
}

void GameTest::makeCurrentPage(int story, int page) {
    Config* config = &session().config();
    config->resourceDir = "resources-large";
    config->currentStory = story;
    config->currentSubStory = page;
    session().language().setPage(story, page);
    session().language().LoadGameSetting();
}

} // namespace testing_support
