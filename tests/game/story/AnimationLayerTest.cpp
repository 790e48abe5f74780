/*
 * Drives the pages of a fixture story with taps, drags and frames, and checks which actions start,
 * how objects move and what gems give. openPage builds a new AnimationLayer, on page 1 for the
 * touch regions and on page 2 for the walkers, the drifter and the gems. The tests then read the
 * layer's own lists: ranActions grows with every start, while runningActions and currentActions
 * lose a name again when its action ends. Gems are judged by what they leave in the key-value
 * store, which the fixture's fresh state lets start from nothing.
 */
#include "game/support/FreshGameState.h"
#include "support/EngineTest.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/StoryCatalogue.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/Gem.h"
#include "story/SkeletonAnimationNode.h"
#include "story/TouchNode.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <string>

using namespace engine;

namespace {

class StoryPageTest : public testing_support::FreshGameState<testing_support::EngineTest> {
protected:
    std::string packageFixture() const override { return "story"; }

    void SetUp() override {
        // The base class prepares its state first, and the resource folder and the sound setting
        // are then laid over it.
        FreshGameState::SetUp();
        session().config().resourceDir = "resources-large";
        KeyValueStore::getInstance()->setIntegerForKey("Sound", 1);
    }

    // The page is loaded and touches are switched on before the layer joins the scene, and one
    // frame runs before the first tap. A later call points `layer` at the new page, so a pointer
    // kept from an earlier page, or to a node in it, must not be used afterwards.
    AnimationLayer* openPage(int page) {
        Scene* scene = runScene(Scene::create());
        layer = AnimationLayer::create(session());
        layer->loadSubStory(session().catalogue().open(9, page, "fa"));
        layer->touchEnabled = true;
        scene->addChild(layer);
        frames(1);
        return layer;
    }

    // The middle of the region in the given column and row of the fixture page.
    static Vec2 region(int column, int row) { return {column * 110.f + 50, row == 0 ? 550.f : 350.f}; }

    // Counts starts, so an action begun twice gives 2 even after both runs have ended.
    long ran(const std::string& name) const {
        return std::count(layer->ranActions.begin(), layer->ranActions.end(), name);
    }
    // A restarted action is listed once for each run still going, so this can be more than 1.
    long running(const std::string& name) const {
        return std::count(layer->runningActions.begin(), layer->runningActions.end(), name);
    }

    AnimationLayer* layer = nullptr;
};

struct RuleCase {
    const char* name;
    std::function<void(StoryPageTest&)> before;  // what happened on the page first
    Vec2 tapped;
    const char* action;                          // the action the tap may start
    bool fires;
};

// The functions in the case table receive a plain fixture reference, and C++ does not let a test
// body reach the protected `layer` through a reference to a base class. These public members give
// them that access.
class TapRulesTest : public StoryPageTest {
public:
    void tapAt(Vec2 p) { tap(p); }
    void waitFor(float s) { wait(s); }
    AnimationLayer* page() const { return layer; }
};

TEST_F(TapRulesTest, EachRuleAdmitsAndRefusesAsWritten) {
    const auto tapping = [](int column, int row) {
        // The cast holds because the table is run with `*this` from a test of TapRulesTest.
        return [=](StoryPageTest& t) { static_cast<TapRulesTest&>(t).tapAt(region(column, row)); };
    };
    // This tap starts "long", which lasts about 2 s, so it is still running when the tap under
    // test follows at once.
    const auto longIsCurrent = tapping(7, 0);
    const auto nothing = [](StoryPageTest&) {};
    const RuleCase cases[] = {
        {"runAfterAction before the start animations", nothing, region(0, 0), "a1", false},
        {"runAfterAction once start is a key action",
         [](StoryPageTest& t) {
             // The start animations are run and given 0.6 s to end, since "start" has to be a key
             // action before the tap.
             auto& test = static_cast<TapRulesTest&>(t);
             test.page()->runAnimationStart();
             test.waitFor(0.6f);
         },
         region(0, 0), "a1", true},
        {"singleplay while an action is current", longIsCurrent, region(1, 0), "a2", false},
        {"singleplay on a quiet page", nothing, region(1, 0), "a2", true},
        {"runOnly while an action runs", longIsCurrent, region(2, 0), "a3", false},
        {"runOnly on a quiet page", nothing, region(2, 0), "a3", true},
        {"enableIFActionIsRuning while it is not", nothing, region(8, 0), "a6", false},
        {"enableIFActionIsRuning while it is", longIsCurrent, region(8, 0), "a6", true},
        {"disableIFActionIsRuning while it is", longIsCurrent, region(9, 0), "a7", false},
        {"disableIFActionIsRuning while it is not", nothing, region(9, 0), "a7", true},
        {"disableAtRunAction after it ran",
         [&](StoryPageTest& t) {
             tapping(1, 0)(t);
             static_cast<TapRulesTest&>(t).waitFor(0.6f);
         },
         region(10, 0), "a8", false},
        {"disableAtRunAction before it ran", nothing, region(10, 0), "a8", true},
        {"disableAfterAction once its action is a key action",
         [&](StoryPageTest& t) {
             tapping(0, 1)(t);
             static_cast<TapRulesTest&>(t).waitFor(0.6f);
         },
         region(1, 1), "a1", false},
        {"disableAfterAction again after removeTheAction withdrew the key",
         [&](StoryPageTest& t) {
             // Two taps in order: the first makes the key action that blocks region(1, 1), the
             // second withdraws it. Each gets 0.6 s to finish, as the change is expected after the
             // action and not at the tap.
             auto& test = static_cast<TapRulesTest&>(t);
             tapping(0, 1)(t);
             test.waitFor(0.6f);
             tapping(2, 1)(t);
             test.waitFor(0.6f);
         },
         region(1, 1), "a1", true},
        {"no reset: a running action is not started again", longIsCurrent, region(7, 0), "long", false},
        {"reset: a running action starts again", longIsCurrent, region(6, 0), "long", true},
        {"overlapping: the first refused, the second fires", longIsCurrent, region(8, 1), "a6", true},
        {"overlapping: the first fires, the second does nothing", nothing, region(8, 1), "a6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case keeps key actions and spent regions from leaking into the next
        // one.
        openPage(1);
        c.before(*this);
        // The count is taken after the preparation, which may have started the same action. With
        // "long" already started once, a refused tap gives 1 - 1 = 0 and a restart gives 2 - 1 =
        // 1.
        const long before = ran(c.action);
        tap(c.tapped);
        EXPECT_EQ(ran(c.action) - before, c.fires ? 1 : 0);
    }
}

TEST_F(TapRulesTest, SequencesAdvanceLoopAndRunOut) {
    struct SequenceCase {
        const char* name;
        Vec2 tapped;
        std::vector<std::string> started;  // the action started by each tap, "" for none
    };
    // Each inner list is one region tapped repeatedly. In the last case the first tap starts
    // nothing because its action is missing, yet the second tap starts "a4", so the position moved
    // on all the same.
    const SequenceCase cases[] = {
        {"without loop the region is spent after its last action", region(4, 0), {"a4", "a5", ""}},
        {"with loop it starts again", region(3, 0), {"a4", "a5", "a4"}},
        {"index starts at the second action", region(5, 0), {"a5", ""}},
        {"an action missing from the table still advances", region(5, 1), {"", "a4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(1);
        for (const std::string& expected : c.started) {
            const auto before = layer->ranActions;
            tap(c.tapped);
            // The last name counts only if the list grew. Otherwise back() would report the action
            // of an earlier tap, and on an empty list it would be undefined.
            const std::string started = layer->ranActions.size() > before.size() ? layer->ranActions.back() : "";
            EXPECT_EQ(started, expected);
            // The started action gets time to end, so the next tap is judged by the sequence and
            // not by an action still running.
            wait(0.6f);
        }
    }
}

TEST_F(TapRulesTest, AQueuedOnlyActionPlaysNoSoundIsNeverRunningAndStillAdvances) {
    openPage(1);
    const std::size_t sounds = session().sound().soundEffectIDS.size();
    tap(region(4, 1));
    EXPECT_EQ(session().sound().soundEffectIDS.size(), sounds);
    EXPECT_EQ(running("q"), 0);
    EXPECT_EQ(ran("q"), 0);
    // The region is found by its list of actions, which holds nothing but "q", so its place among
    // the regions does not matter.
    const auto queued = std::find_if(layer->touchRegions.begin(), layer->touchRegions.end(),
                                      [](const auto& r) { return r->touches == std::vector<std::string>{"q"}; });
    ASSERT_NE(queued, layer->touchRegions.end());
    // The position went from 0 to 1 although nothing was started or listed as running.
    EXPECT_EQ((*queued)->sequencePosition, 1);
}

TEST_F(TapRulesTest, ResetRestartsARunningActionAndASecondEndStepFollows) {
    openPage(1);
    tap(region(6, 0));
    wait(1);
    tap(region(6, 0));
    // Two runs overlap, begun at 0 s and 1 s, and each brings its own end. At 2.05 s the first has
    // left and one remains; at 3.05 s both have.
    EXPECT_EQ(running("long"), 2);
    wait(1.05f);  // 2 s after the first start
    EXPECT_EQ(running("long"), 1);
    wait(1);
    EXPECT_EQ(running("long"), 0);
    EXPECT_TRUE(layer->currentActions.empty());
}

TEST_F(TapRulesTest, AnActionChainedAtTheEndIsCurrentBeforeTheEndedOneLeaves) {
    openPage(1);
    tap(region(3, 1));
    wait(0.55f);
    EXPECT_EQ(ran("chain"), 1);
    // The list holds exactly one name: the ended action has left, and the one it chained stays.
    EXPECT_EQ(layer->currentActions, std::vector<std::string>{"chain"});
    // The chained action is the region's too, so its own end chains it again.
    wait(0.5f);
    EXPECT_EQ(ran("chain"), 2);
    EXPECT_EQ(layer->currentActions, std::vector<std::string>{"chain"});
}

TEST_F(TapRulesTest, ATrackElevenActionReturnsTheCharacterToItsIdleAnimations) {
    openPage(1);
    auto* hero = layer->spineNodes.front();
    // Track 1 begins on "default3" and the tap puts "t11" on track 11. When that ends, track 1 has
    // "default" and track 11 takes over "default3".
    EXPECT_EQ(hero->currentAnimationName(1), "default3");
    tap(region(6, 1));
    EXPECT_EQ(hero->currentAnimationName(11), "t11");
    wait(0.55f);
    EXPECT_EQ(hero->currentAnimationName(1), "default");
    EXPECT_EQ(hero->currentAnimationName(11), "default3");
}

TEST_F(TapRulesTest, ASwipeIsNotATapButAVerticalDragIs) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        bool taps;
    };
    const Vec2 at = region(1, 0);
    // The limit lies between 19 and 21 units of sideways travel, to either side. The last case
    // moves 80 down and 20 across and still taps, so the length of the drag does not decide.
    const Case cases[] = {
        {"19 px sideways taps", at, at + Vec2(19, 0), true},
        {"21 px sideways pans", at, at + Vec2(21, 0), false},
        {"21 px to the left pans", at, at + Vec2(-21, 0), false},
        {"80 px of vertical travel and 20 sideways taps", at + Vec2(0, 40), at + Vec2(20, -40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(1);
        drag(c.from, c.to, 0.1f);
        EXPECT_EQ(ran("a2"), c.taps ? 1 : 0);
    }
}

TEST_F(StoryPageTest, TheLoaderFillsTheQuestionAndCentresTheContainer) {
    openPage(1);
    // 300 - 301 is -1, and -1 / 2 in whole numbers is 0; divided as floats it would be -0.5 and
    // this check would fail.
    EXPECT_EQ(layer->container->getPositionX(), 0);  // (300 + -301) / 2, as an integer division
    // These three counts mirror the fixture's page 1, so a region or an action added there has to
    // be counted here too.
    EXPECT_EQ(layer->touchRegions.size(), 20u);
    EXPECT_EQ(layer->startNodes.size(), 1u);
    EXPECT_EQ(layer->animationTable.size(), 17u);
    tap(region(1, 1));  // "a1" starts with an event recorded
    wait(0.55f);
    EXPECT_EQ(layer->startEventLog, std::vector<std::string>{"a1 began"});
    EXPECT_EQ(layer->endEventLog, std::vector<std::string>{"a1 ended"});
}

class MovingObjectsTest : public StoryPageTest {
protected:
    // The index is the walker's place in moveObjects, and that order matters: a walker can hold up
    // the ones after it.
    Node* walker(std::size_t i) const { return layer->moveObjects[i].node; }
};

TEST_F(MovingObjectsTest, WalkersWrapHaltOrHoldUpTheWalkersAfterThem) {
    openPage(2);
    ASSERT_EQ(layer->moveObjects.size(), 4u);
    // Taken before the long run below, as the place that walker 3 must have left towards the left
    // before it was held.
    const float walker3Start = walker(3)->getPositionX();
    // Walker 0 (repeat) and walker 1 (scale) move 2 a frame from 559 towards 600.
    ASSERT_TRUE(runFramesUntil([&] { return walker(0)->getPositionX() >= 601; }));
    // From 559 it takes 21 frames of 2 to reach 559 + 42 = 601, the first place past 600.
    EXPECT_FLOAT_EQ(walker(0)->getPositionX(), 601);
    EXPECT_FLOAT_EQ(walker(1)->getPositionX(), 601);
    frames(1);
    // 559 + 2 = 561: the jump back and the next step fall in the same frame.
    EXPECT_FLOAT_EQ(walker(0)->getPositionX(), 561) << "repeat jumps back to start and moves on";
    EXPECT_FLOAT_EQ(walker(1)->getPositionX(), 601) << "scale halts past the end";
    // Walker 2 (neither) passed 580 a frame ago; walker 3, after it, has stopped.
    const float heldAt = walker(3)->getPositionX();
    // Ten frames are enough for a free walker to move visibly, so equal places mean that walkers 2
    // and 3 really stand still.
    frames(10);
    EXPECT_FLOAT_EQ(walker(3)->getPositionX(), heldAt);
    EXPECT_FLOAT_EQ(walker(2)->getPositionX(), 581);
    EXPECT_LT(walker(3)->getPositionX(), walker3Start) << "walker 3 moved left while walker 2 was in bounds";
}

TEST_F(MovingObjectsTest, PanningLeavesAWalkerWhereItWalkedTo) {
    openPage(2);
    frames(5);
    const float travelled = walker(0)->getPositionX();
    // A walker's own x is measured inside the container. Panning by 100 must therefore leave it at
    // its usual 2 further on, and show up in its world position alone.
    layer->container->setPosition(100, 0);
    frames(1);
    EXPECT_FLOAT_EQ(walker(0)->getPositionX(), travelled + 2) << "the walker went back to its parallax place";
    EXPECT_FLOAT_EQ(walker(0)->convertToWorldSpace({0, 0}).x, travelled + 2 + 100);
}

TEST_F(MovingObjectsTest, ADrifterFadesOutAtTheRightEdgeAndComesBackFromTheLeft) {
    openPage(2);
    ASSERT_EQ(layer->isMoveObjects.size(), 1u);
    auto& drifter = layer->isMoveObjects.front();
    EXPECT_FLOAT_EQ(drifter.wrapWidth, 559);
    Node* cloud = drifter.node;
    ASSERT_TRUE(runFramesUntil([&] { return drifter.fading; }));
    EXPECT_GE(cloud->getPositionX(), 1280);
    const float outAt = cloud->getPositionX();
    // The fade takes 0.5 s, which is 30 frames. After 29 the cloud is still fading and has to
    // stand where it went out.
    frames(29);
    EXPECT_TRUE(drifter.fading);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), outAt) << "a fading drifter moved";
    // The 0.5 s fade ends in the 30th frame: the cloud wraps, reappears and drifts on.
    frames(1);
    EXPECT_FALSE(drifter.fading);
    // The cloud is put at 559 - 1280 = -721 and drifts 5 in the same frame, to -716.
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 559 - 1280 + 5);
    EXPECT_EQ(cloud->getOpacity(), 255);
}

class GemTest : public StoryPageTest {
protected:
    // Null means that the page holds no gem of this type, which is how a test sees that a
    // collected gem was not placed again.
    Gem* gem(const std::string& type) const {
        for (Node* child : layer->container->getChildren()) {
            if (auto* g = dynamic_cast<Gem*>(child); g && g->type == type) return g;
        }
        return nullptr;
    }
};

TEST_F(GemTest, ASilverGemGivesItsPointsStoresItsKeyAndIsNotPlacedAgain) {
    openPage(2);
    Gem* silver = gem("simin");
    ASSERT_NE(silver, nullptr);
    tap({100, 500});
    auto* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("score"), 20);
    EXPECT_EQ(store->getIntegerForKey("Silver_Gem"), 1);
    EXPECT_TRUE(store->getBoolForKey("medal_1"));
    EXPECT_FALSE(silver->isVisible());
    // The gem is still at this point but hidden, so a second 20 points would show that it goes on
    // taking taps.
    tap({100, 500});
    EXPECT_EQ(store->getIntegerForKey("score"), 20) << "a hidden gem took a second tap";

    // The page is built anew over the same store. The silver gem was collected and must be
    // missing, while the untouched "blorin" is placed as before.
    openPage(2);
    EXPECT_EQ(gem("simin"), nullptr);
    EXPECT_NE(gem("blorin"), nullptr);
}

TEST_F(GemTest, ATouchThatLeavesTheGemCollectsNothingAndUnknownOrQuizlessGemsBehaveAsWritten) {
    openPage(2);
    // The touch begins on the gem and is let go 150 units above it, so neither the score nor the
    // gem may change.
    touchDown({300, 500});
    touchMove({300, 650});
    touchUp({300, 650});
    auto* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("score"), 0);
    EXPECT_TRUE(gem("blorin")->isVisible());

    ASSERT_NE(gem("ruby"), nullptr);
    tap({700, 500});  // "ruby": no such kind
    EXPECT_TRUE(gem("ruby")->isVisible());
    EXPECT_FALSE(store->getBoolForKey("medal_3"));

    tap({500, 500});  // a question gem whose quiz kind (5) opens nothing
    EXPECT_FALSE(gem("question")->isVisible());
    EXPECT_TRUE(store->getBoolForKey("q_gem"));
    // The question gem hides and stores its key, but adds nothing to the score by itself.
    EXPECT_EQ(store->getIntegerForKey("score"), 0);
}

} // namespace
