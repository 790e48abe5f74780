#include "game/support/GameTest.h"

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

TEST_F(LoadingSceneTest, TheBarGrowsBy52OverTheListLengthForEachFileLoaded) {
    launch();
    auto* bar = findFirst<ui::LoadingBar>();
    ASSERT_NE(bar, nullptr);
    const std::size_t sounds = listLength("UI/resources-large/resource.jsn", "sounds");
    ASSERT_GT(sounds, 1u) << "the demo content preloads interface sounds";
    const float step = 52.f / sounds;
    const int barY = static_cast<int>(720 - bar->getPositionY());

    capture();
    const auto start = captured();
    // One file per 0.05 s tick: three frames.
    frames(3);
    EXPECT_NEAR(bar->getPercent(), step, 1e-4);
    capture();
    const auto firstTick = captured();
    frames(3);
    EXPECT_NEAR(bar->getPercent(), 2 * step, 1e-4);
    capture();
    const auto secondTick = captured();

    const float barWidth = bar->getContentSize().width;
    const int expected = static_cast<int>(barWidth * step / 100);
    // The picture's rounded end leaves a few clear columns at the start of its row.
    const Texture2D* picture = bar->getTexture();
    const std::size_t middle = static_cast<std::size_t>(picture->getPixelsHigh() / 2) * picture->getPixelsWide();
    int inked = 0;
    for (int x = 0; x < expected; ++x) inked += picture->getPixels()[(middle + x) * 4 + 3] > 0;
    EXPECT_NEAR(changedColumns(start, firstTick, capturedWidth(), barY), inked, 2);
    EXPECT_NEAR(changedColumns(firstTick, secondTick, capturedWidth(), barY), expected, 2);
}

TEST_F(LoadingSceneTest, EveryListedFileIsLoadedOnceAndTheStageReplacesTheSceneOnce) {
    launch();
    const std::size_t total = listLength("UI/resources-large/resource.jsn", "sounds") +
                              listLength("stage/1/resource.jsn", "resource") +
                              listLength("UI/resources-large/resource.jsn", "resource");
    // The tick that finds the last list spent replaces the scene.
    frames(static_cast<int>(3 * total));
    EXPECT_NE(findFirst<LoadingScene>(), nullptr);
    auto* bar = findFirst<ui::LoadingBar>();
    EXPECT_EQ(bar->getPercent(), 100.f);
    frames(3);
    Scene* stage = runningScene();
    ASSERT_NE(stage->getChildByName("stageLayer"), nullptr);
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("UI/resources-large/progressA.png"), nullptr);
    frames(30);
    EXPECT_EQ(runningScene(), stage) << "the stage was made again";
}

class EmptyListsTest : public testing_support::GameTest {
protected:
    std::string packageRoot() const override { return std::string(TAMBERLY_TEST_FIXTURES) + "/empty-lists"; }
};

TEST_F(EmptyListsTest, EmptyListsPassThroughEveryPhaseInTheFirstTick) {
    launch();
    frames(3);
    frames(1);
    EXPECT_NE(runningScene()->getChildByName("stageLayer"), nullptr);
}

} // namespace
