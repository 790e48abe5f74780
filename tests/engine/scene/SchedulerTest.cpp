/*
 * Checks when the scheduler calls its targets: per-frame updates, their priority order, timers
 * with interval, repeat and delay, and pausing. The fixture starts a scene first, since node
 * schedules run while their node is in a running scene. Each test registers callbacks that count
 * or record, steps whole frames of 1/60 s, and compares the result with exact call counts.
 */
#include "support/EngineTest.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <vector>

using namespace engine;

namespace {

class SchedulerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, as runScene needs the engine it prepares.
        EngineTest::SetUp();
        scene = runScene(Scene::create());
    }
    Scene* scene = nullptr;
};

class Ticker : public Node {
public:
    static Ticker* create() { return createAutoreleased<Ticker>(); }
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    int updates = 0;
    float total = 0;
};

TEST_F(SchedulerTest, UpdateRunsEveryFrameWithTheFrameTime) {
    Ticker* ticker = Ticker::create();
    scene->addChild(ticker);
    ticker->scheduleUpdate();
    frames(60);
    EXPECT_EQ(ticker->updates, 60);
    // Sixty steps of 1/60 s add up to one second, apart from float rounding.
    EXPECT_NEAR(ticker->total, 1, 1e-4);
    ticker->unscheduleUpdate();
    frames(5);
    EXPECT_EQ(ticker->updates, 60);
}

TEST_F(SchedulerTest, UpdatesRunInPriorityOrder) {
    std::vector<int> order;
    auto* scheduler = Director::getInstance()->getScheduler();
    int a = 0, b = 0, c = 0;
    // The addresses of the three ints serve as distinct targets. They are registered as 5, -3, 0,
    // so neither arrival order nor its reverse gives the expected result.
    scheduler->scheduleUpdate(&a, 5, false, [&](float) { order.push_back(5); });
    scheduler->scheduleUpdate(&b, -3, false, [&](float) { order.push_back(-3); });
    scheduler->scheduleUpdate(&c, 0, false, [&](float) { order.push_back(0); });
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{-3, 0, 5}));
}

// interval, repeat, delay, frames run -> expected calls
struct TimerCase {
    // repeat counts the calls after the first. A delay takes the place of the first interval, so
    // with 0.5 and 1 the calls fall at 1 s and 1.5 s.
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    int calls;
};

TEST_F(SchedulerTest, TimersHonourIntervalRepeatAndDelay) {
    // In the last case 0.25 s is reached at frame 15, so frames 15, 16 and 17 give three of the
    // four possible calls.
    const TimerCase cases[] = {
        {0.05f, Scheduler::REPEAT_FOREVER, 0, 2, 0},  // a 0.05 s tick needs three frames
        {0.05f, Scheduler::REPEAT_FOREVER, 0, 3, 1},
        {0.05f, Scheduler::REPEAT_FOREVER, 0, 60, 20},
        {0.05f, 2, 0, 60, 3},                         // repeat 2 runs three times
        {0.5f, Scheduler::REPEAT_FOREVER, 1, 59, 0},  // nothing before the delay
        {0.5f, Scheduler::REPEAT_FOREVER, 1, 60, 1},  // once at the delay
        {0.5f, Scheduler::REPEAT_FOREVER, 1, 90, 2},  // then every interval
        {0, Scheduler::REPEAT_FOREVER, 0, 10, 10},    // no interval: every frame
        {0, 0, 0.25f, 60, 1},                         // scheduleOnce
        {0, 3, 0.25f, 17, 3},                         // no interval after a delay: one call a frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay
                                        << " frames " << c.frames);
        Node* node = Node::create();
        scene->addChild(node);
        int calls = 0;
        node->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "timer");
        frames(c.frames);
        EXPECT_EQ(calls, c.calls);
        // Removal cleans up the timer, whose callback refers to this round's calls variable and
        // must not run in the next round.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndPausedTargetsWait) {
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    node->schedule([&](float) {
        // The entry is removed while its own callback is running, which the scheduler has to
        // tolerate. Seven more frames then add nothing.
        if (++calls == 3) node->unschedule("self");
    }, "self");
    frames(10);
    EXPECT_EQ(calls, 3);

    int paused = 0;
    node->schedule([&](float) { ++paused; }, "paused");
    node->pause();
    frames(5);
    EXPECT_EQ(paused, 0);
    // Frames missed while paused are not made up: the count is 5 after resuming, not 10.
    node->resume();
    frames(5);
    EXPECT_EQ(paused, 5);
}

} // namespace
