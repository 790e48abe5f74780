#include "game/support/GameTest.h"

#include "app/GameSession.h"
#include "content/LoadingScene.h"
#include "stage/StageScene.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <rapidjson/document.h>

using namespace engine;

namespace {

std::size_t listLength(const std::string& list, const char* member) {
    rapidjson::Document document;
    document.Parse(FileUtils::getInstance()->getStringFromFile(list).c_str());
    return document[member].Size();
}

class LoadingSceneTest : public testing_support::GameTest {
protected:
    // Columns of the bar's row that changed between two captures.
    static int changedColumns(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                              int width, int row) {
        int changed = 0;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(row) * width + x) * 4;
            if (before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2]) ++changed;
        }
        return changed;
    }
};

std::size_t listedFiles() {
    return listLength("UI/resources-large/resource.jsn", "sounds") + listLength("stage/1/resource.jsn", "resource") +
           listLength("UI/resources-large/resource.jsn", "resource");
}

// A budget of nothing loads one file a frame, as on a machine too slow for two: the bar
// steps through the files one by one.
TEST_F(LoadingSceneTest, OnASlowMachineTheBarGrowsBy52OverTheListLengthForEachFrame) {
    launch();
    Director::getInstance()->replaceScene(LoadingScene::createScene(session(), 0));
    frames(1);
    auto* bar = findFirst<ui::LoadingBar>();
    ASSERT_NE(bar, nullptr);
    const std::size_t sounds = listLength("UI/resources-large/resource.jsn", "sounds");
    ASSERT_GT(sounds, 1u) << "the demo content preloads interface sounds";
    const float step = 52.f / sounds;
    const int barY = static_cast<int>(720 - bar->getPositionY());
    // The scene's first frame draws it before anything is loaded.
    ASSERT_EQ(bar->getPercent(), 0.f);

    capture();
    const auto start = captured();
    frames(1);
    EXPECT_NEAR(bar->getPercent(), step, 1e-4);
    capture();
    const auto firstFrame = captured();
    frames(1);
    EXPECT_NEAR(bar->getPercent(), 2 * step, 1e-4);
    capture();
    const auto secondFrame = captured();

    const float barWidth = bar->getContentSize().width;
    const int expected = static_cast<int>(barWidth * step / 100);
    // The picture's rounded end leaves a few clear columns at the start of its row.
    const Texture2D* picture = bar->getTexture();
    const std::size_t middle = static_cast<std::size_t>(picture->getPixelsHigh() / 2) * picture->getPixelsWide();
    int inked = 0;
    for (int x = 0; x < expected; ++x) inked += picture->getPixels()[(middle + x) * 4 + 3] > 0;
    EXPECT_NEAR(changedColumns(start, firstFrame, capturedWidth(), barY), inked, 2);
    EXPECT_NEAR(changedColumns(firstFrame, secondFrame, capturedWidth(), barY), expected, 2);
}

TEST_F(LoadingSceneTest, EveryListedFileIsLoadedOnceAndTheStageReplacesTheSceneOnce) {
    launch();
    Director::getInstance()->replaceScene(LoadingScene::createScene(session(), 0));
    // The scene's first frame, then one file a frame; the frame that finds the last
    // list spent replaces the scene.
    frames(1 + static_cast<int>(listedFiles()));
    EXPECT_NE(findFirst<LoadingScene>(), nullptr);
    auto* bar = findFirst<ui::LoadingBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 100.f);
    frames(2);
    Scene* stage = runningScene();
    ASSERT_NE(stage->getChildByName("stageLayer"), nullptr);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("UI/resources-large/progressA.png"), nullptr);
    frames(30);
    EXPECT_EQ(runningScene(), stage) << "the stage was made again";
}

// Within its budget a frame goes on loading: a machine that reads every file in time
// shows the map from the frame after the loading scene's first.
TEST_F(LoadingSceneTest, AFrameLoadsFilesUntilItsBudgetIsSpent) {
    launch();
    TextureCache::getInstance()->removeAllTextures();
    Director::getInstance()->replaceScene(LoadingScene::createScene(session(), 60));
    frames(1);
    ASSERT_NE(findFirst<LoadingScene>(), nullptr);
    frames(1);
    EXPECT_NE(runningScene()->getChildByName("stageLayer"), nullptr);
    rapidjson::Document stageList;
    stageList.Parse(FileUtils::getInstance()->getStringFromFile("stage/1/resource.jsn").c_str());
    const auto& pictures = stageList["resource"].GetArray();
    ASSERT_FALSE(pictures.Empty());
    const std::string last = pictures[pictures.Size() - 1].GetString();
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("stage/1/resources-large/" + last), nullptr);
}

class EmptyListsTest : public testing_support::GameTest {
protected:
    std::string packageRoot() const override { return std::string(TAMBERLY_TEST_FIXTURES) + "/empty-lists"; }
};

TEST_F(EmptyListsTest, EmptyListsPassThroughEveryPhaseInTheFirstFrame) {
    launch();
    frames(1);
    EXPECT_NE(runningScene()->getChildByName("stageLayer"), nullptr);
}

} // namespace
