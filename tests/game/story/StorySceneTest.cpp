/*
 * Opens pages of story 9 from the fixture package and checks what a page leaves behind: loaded
 * textures, the recorded story and page, the question with its choices, and how far the picture
 * moves under a finger. Each test starts from openPage, which runs the scene and returns it. Later
 * pages replace it through the Director, so that one page's cleanup meets the next page's loading.
 */
#include "game/support/FreshGameState.h"
#include "support/EngineTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "story/AnimationLayer.h"
#include "story/StoryScene.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

class StorySceneTest : public testing_support::FreshGameState<testing_support::EngineTest> {
protected:
    std::string packageFixture() const override { return "story"; }
    void SetUp() override {
        FreshGameState::SetUp();
        session().config().resourceDir = "resources-large";
    }
    StoryScene* openPage(int page) {
        // The story is fixed at 9 with a page count of 2, so page is 1 or 2.
        runScene(StoryScene::createScene(session(), 9, page, 2));
        return findFirst<StoryScene>();
    }
};

TEST_F(StorySceneTest, APageIsPreloadedBuiltAndRecorded) {
    KeyValueStore::getInstance()->setIntegerForKey("Sound", 1);
    StoryScene* scene = openPage(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->animationLayer, nullptr);
    EXPECT_TRUE(scene->animationLayer->touchEnabled);
    // The lookup does not load a missing picture, so a result here means that opening the page
    // loaded it.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("story9/1/resources-large/hero.png"), nullptr);
    EXPECT_EQ(session().config().currentStory, 9);
    EXPECT_EQ(session().config().currentSubStory, 1);
    auto* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Music", -1), 1) << "the session's default stands: a page writes none";
    EXPECT_EQ(store->getIntegerForKey("Sound", -1), 1);
    // The page's question, with two choices: the third stays last.
    EXPECT_EQ(scene->qustion.qustion, "q_end");
    EXPECT_EQ(scene->qustion.choices, 2);
    EXPECT_EQ(scene->qustion.choice3, "maybe");
    // The first two choices may come in either order, but both must be there: "yes" twice would
    // fail.
    EXPECT_TRUE((scene->qustion.choice1 == "yes" && scene->qustion.choice2 == "no") ||
                (scene->qustion.choice1 == "no" && scene->qustion.choice2 == "yes"));
}

TEST_F(StorySceneTest, APagesPicturesLeaveTheCacheWithItUnlessItOpensAgain) {
    auto* cache = TextureCache::getInstance();
    const auto cached = [&](int page) {
        return cache->getTextureForKey("story9/" + std::to_string(page) + "/resources-large/hero.png") != nullptr;
    };
    openPage(1);
    ASSERT_TRUE(cached(1));
    Director::getInstance()->replaceScene(StoryScene::createScene(session(), 9, 2, 2));
    // Gives the Director time to swap the scenes and let the old one go before the cache is read.
    frames(2);
    EXPECT_FALSE(cached(1)) << "the page before kept its pictures in the cache";
    EXPECT_TRUE(cached(2));
    // Here the old and the new scene share the same texture keys, so the old page's cleanup must
    // not take away what the new one uses.
    Director::getInstance()->replaceScene(StoryScene::createScene(session(), 9, 2, 2));
    frames(2);
    EXPECT_TRUE(cached(2)) << "the same page opened again lost its pictures";
}

TEST_F(StorySceneTest, PanningMovesThePageByATwentiethOfTheFingerWithinItsBounds) {
    StoryScene* scene = openPage(1);
    // The page opens with its description panel; a tap closes it.
    wait(0.6f);
    tap({640, 200});
    wait(1);
    ParallaxNode* container = scene->animationLayer->container;
    // Bounds: 300 on the right, -301 on the left.
    container->setPosition(-301, 0);
    drag({640, 100}, {440, 100}, 0.2f);
    EXPECT_FLOAT_EQ(container->getPositionX(), -301) << "the page went past its left bound";
    drag({440, 100}, {640, 100}, 0.2f);
    // The finger moves 200 to the right, and a twentieth of that is 10, so the page goes from -301
    // to -291. The drag to the left before it would have led to -311.
    EXPECT_NEAR(container->getPositionX(), -301 + 10, 1e-3);
    // Starts past the bound of 300, so a drag to the right, which would lead to 311, must leave
    // the page where it is.
    container->setPosition(301, 0);
    drag({440, 100}, {640, 100}, 0.2f);
    EXPECT_FLOAT_EQ(container->getPositionX(), 301) << "the page went past its right bound";
}

} // namespace
