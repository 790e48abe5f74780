/*
 * Drives the Director frame by frame and checks when its work takes effect: scene changes, fades,
 * the stopped loop, window mapping and work posted from other threads. Scenes write their enter
 * and exit calls to a shared journal, so the tests can compare the order of events and not just
 * the end state. Changes are requested first and looked at again after frames(), because much of
 * the Director's work waits for the next frame.
 */
#include "support/EngineTest.h"
#include "support/Journal.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

class DirectorTest : public testing_support::EngineTest {
protected:
    // Outlives the scenes, which still report their exit when the fixture ends.
    std::vector<std::string> journal;
};

using JournalScene = testing_support::Journal<Scene>;

TEST_F(DirectorTest, ReplacingASceneTakesEffectInTheNextFrame) {
    auto* director = Director::getInstance();
    Scene* first = runScene(JournalScene::create(&journal, "first"));
    EXPECT_EQ(director->getRunningScene(), first);
    Scene* second = JournalScene::create(&journal, "second");
    director->replaceScene(second);
    // The request alone changes nothing yet, so code later in the same frame still sees the old
    // scene.
    EXPECT_EQ(director->getRunningScene(), first);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    // The old scene has left completely before the new one enters, unlike in a fade, where the new
    // one enters first.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:enter", "first:entered", "first:exit", "second:enter",
                                                 "second:entered"}));
}

TEST_F(DirectorTest, FadeThroughAColourSwapsScenesAtHalfTimeAndBlocksInputMeanwhile) {
    auto* director = Director::getInstance();
    Scene* first = runScene(JournalScene::create(&journal, "first"));
    journal.clear();
    Scene* second = JournalScene::create(&journal, "second");
    // The transition is itself the scene that runs meanwhile. It lasts one second, and the frame
    // counts below take a second as 60 frames: the swap is checked after 1 + 29 and the end after
    // 30 more.
    director->replaceScene(TransitionFade::create(1, second, Color3B::WHITE));
    frames(1);
    // The new scene has entered but not finished entering, and the old one has not left: both are
    // alive during the fade.
    EXPECT_EQ(journal, std::vector<std::string>{"second:enter"});
    EXPECT_TRUE(director->getEventDispatcher()->isHeldForTransition());
    // A screen that holds no input meanwhile still gets no touches.
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the call and claims the touch in one expression, as the incremented count is above
    // zero.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, first);
    tap({10, 10});
    EXPECT_EQ(touches, 0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    frames(29);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(director->getRunningScene()->getName(), "");  // still the transition

    frames(30);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(director->getEventDispatcher()->isHeldForTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"second:enter", "first:exit", "second:entered"}));
}

TEST_F(DirectorTest, AStoppedLoopRunsNothingUntilStartedAgain) {
    auto* director = Director::getInstance();
    Scene* scene = runScene(Scene::create());
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    director->stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 0);
    director->startAnimation();
    frames(10);
    // Exactly ten: the frames that passed while the loop was stopped are not made up for.
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, ExactFitStretchesTheDesignSpaceOverTheWholeWindow) {
    auto* director = Director::getInstance();
    director->setDesignResolutionSize(1280, 720, ResolutionPolicy::ExactFit);
    director->setFrameSize({1000, 1000});
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 720));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director->convertFrameToDesign({0, 0}), Vec2(0, 720));
    // Each axis has its own scale, and y turns from downwards to upwards: 500 * 1280 / 1000 = 640,
    // and 720 - 250 * 720 / 1000 = 540.
    EXPECT_EQ(director->convertFrameToDesign({500, 250}), Vec2(640, 540));
    EXPECT_EQ(director->convertFrameToDesign({1000, 1000}), Vec2(1280, 0));
}

TEST_F(DirectorTest, WorkPostedFromOtherThreadsRunsOnTheMainThreadAtTheStartOfTheNextFrame) {
    Scene* scene = runScene(Scene::create());
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    scene->schedule([&](float) { order.push_back("update"); }, "update");
    std::vector<bool> ranOnMain;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([&] {
            for (int j = 0; j < 25; ++j) {
                MainThreadQueue::instance().post([&] {
                    ranOnMain.push_back(std::this_thread::get_id() == mainThread);
                    // Repeated entries are folded into one, so 100 pieces of work leave a single
                    // "posted" unless an update runs between them. The vectors need no lock
                    // because the queue runs the work on the main thread, after the workers have
                    // been joined.
                    if (order.empty() || order.back() != "posted") order.push_back("posted");
                });
            }
        });
    }
    for (auto& worker : workers) worker.join();
    // The workers have finished posting, yet nothing has run: posting never calls the work
    // directly.
    EXPECT_TRUE(ranOnMain.empty());
    frames(1);
    EXPECT_EQ(ranOnMain.size(), 100u);
    EXPECT_EQ(std::count(ranOnMain.begin(), ranOnMain.end(), true), 100);
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "update"}));

    // Work that posts more leaves it for the next frame; a reset drops what waits.
    int later = 0;
    // The outer work runs in the first frame and posts the inner one, which must wait for the
    // second. Otherwise work that keeps posting itself could hold a frame up forever.
    MainThreadQueue::instance().post([&] { MainThreadQueue::instance().post([&] { ++later; }); });
    frames(1);
    EXPECT_EQ(later, 0);
    frames(1);
    EXPECT_EQ(later, 1);
    MainThreadQueue::instance().post([&] { ++later; });
    Director::getInstance()->reset();
    runScene(Scene::create());
    // Still 1, since the work posted just before the reset was dropped and did not carry over to
    // the new scene.
    EXPECT_EQ(later, 1);
}

} // namespace
