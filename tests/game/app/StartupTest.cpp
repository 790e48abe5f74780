#include "game/support/GameTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/LoadingScene.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PushNotifications.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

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
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"resources-large", files->getPackageRoot(), files->getWritablePath()}));
    EXPECT_TRUE(PushNotifications::isInitialised());
    EXPECT_NE(findFirst<LoadingScene>(), nullptr);
}

TEST_F(StartupTest, BackgroundStopsTheFrameLoopAndForegroundResumesWhereItStopped) {
    launch();
    Scene* scene = runningScene();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "probe");
    frames(3);
    Application::getInstance()->applicationDidEnterBackground();
    frames(30);
    EXPECT_EQ(ticks, 3);
    Application::getInstance()->applicationWillEnterForeground();
    frames(2);
    EXPECT_EQ(ticks, 5);
}

} // namespace
