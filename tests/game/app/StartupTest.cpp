/*
 * Launches the whole program under the game fixture and checks its state from outside: the
 * director's settings, the search paths, the scene that runs and the frames that tick. Each test
 * calls launch() first and then steps frames by hand, so tick counts are exact. Anything the
 * program should find on disk is put in the writable folder before the launch.
 */
#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoryApp.h"
#include "content/LoadingScene.h"
#include "story/AnimationLayer.h"
#include "story/StoryScene.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/PushNotifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <filesystem>

using namespace engine;

namespace {

class StartupTest : public testing_support::GameTest {};

TEST_F(StartupTest, LaunchFixesTheDesignSpaceTheResourceProfileAndRunsTheLoadingScene) {
    launch();
    auto* director = Director::getInstance();
    EXPECT_EQ(director->getWinSize(), Size(1280, 720));
    EXPECT_NEAR(director->getAnimationInterval(), 1.0 / 60, 1e-7);
    EXPECT_EQ(session().config().resourceDir, "resources-large");
    auto* files = FileUtils::getInstance();
    // Order matters here as well as content: the resource profile comes first, then the package,
    // then the writable folder.
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"resources-large", files->getPackageRoot(), files->getWritablePath()}));
    EXPECT_TRUE(PushNotifications::isInitialised());
    EXPECT_NE(findFirst<LoadingScene>(), nullptr);
}

// An author's story, put in the data folder by hand: the catalogue has no record of it.
TEST_F(StartupTest, ThePreviewOfAStoryOnDiskOpensItsPageAndLeavesTheStoryUnrecorded) {
    std::filesystem::copy(std::string(TAMBERLY_TEST_FIXTURES) + "/story/story9", writable().path() / "story9",
                          std::filesystem::copy_options::recursive);
    launch();
    static_cast<StoryApp*>(Application::getInstance())->previewPage(9, 2);
    frames(2);

    const StoryScene* page = findFirst<StoryScene>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->story, 9);
    EXPECT_EQ(page->page, 2);
    const AnimationLayer* layer = findFirst<AnimationLayer>();
    ASSERT_NE(layer, nullptr);
    // Its five skeletons (hero, cloud and walker), from the page's pictures folder on disk.
    EXPECT_EQ(layer->spineNodes.size(), 5u);
    EXPECT_EQ(layer->files().folders().front(), writable().str() + "story9/2/resources-large/");
    for (const auto& entry : session().store().entries()) {
        // rfind with position 0 can match only at the start of the key, so a result of 0 would
        // mean a catalogue record for story 9.
        EXPECT_NE(entry.key.rfind("catalogue_story9", 0), 0u) << entry.key << " " << entry.value;
    }
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndForegroundResumesWhereItStopped) {
    launch();
    Scene* scene = runningScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "probe");
    frames(3);
    Application::getInstance()->applicationDidEnterBackground();
    frames(30);
    // The 30 frames asked for in the background add nothing to the first 3.
    EXPECT_EQ(ticks, 3);
    Application::getInstance()->applicationWillEnterForeground();
    frames(2);
    // 3 + 2: the frames missed in the background are not made up for on return.
    EXPECT_EQ(ticks, 5);
}

} // namespace
