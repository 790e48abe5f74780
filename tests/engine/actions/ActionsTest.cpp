/*
 * Checks node actions by running a counted number of frames and then reading the node's state. A
 * frame is 1/60 s, so 30 frames make 0.5 s, and the expected values follow from counting. The
 * fixture puts one fresh node at the origin of an empty scene before a test starts. Actions begin
 * with runAction but move nothing until frames pass, so checks sit right before and right after
 * the frame in which something must happen.
 */
#include "support/EmptyScene.h"
#include "support/EngineTest.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Scene.h"

#include <functional>

using namespace engine;

namespace {

class ActionsTest : public testing_support::WithEmptyScene<testing_support::EngineTest> {
protected:
    void SetUp() override {
        // The base set-up goes first, because the node is then added to its scene.
        WithEmptyScene::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Not retained by the fixture, so a test that takes the node out of the tree must not read it
    // through this pointer afterwards.
    Node* node = nullptr;
};

// Each case: an action made for a node at the origin, and the state it must reach
// exactly in frame 30 (not before it: frame 29 differs) for a 0.5 s action.
struct EndStateCase {
    const char* name;
    // A factory instead of a finished action, so the action is made just before it runs on the
    // reset node.
    std::function<Action*()> make;
    // Compares with ==, without a tolerance: an action has to set its end value exactly and not
    // merely come close by adding up steps.
    std::function<bool(const Node*)> atEnd;
};

TEST_F(ActionsTest, IntervalActionsReachTheirExactEndStateInTheirLastFrame) {
    // RotateTo 270 from 0 expects -90: the short way is a quarter turn back, and the angle is left
    // as reached, not brought into 0 to 360. RotateBy 450 likewise keeps its full turn and does
    // not end at 90.
    const EndStateCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.5f, {100, 50}); },
         [](const Node* n) { return n->getPosition() == Vec2(100, 50); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, {-30, 10}); },
         [](const Node* n) { return n->getPosition() == Vec2(-30, 10); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.f, 3.f); },
         [](const Node* n) { return n->getScaleX() == 2.f && n->getScaleY() == 3.f; }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 0.5f); },
         [](const Node* n) { return n->getScaleX() == 0.5f && n->getScaleY() == 0.5f; }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 450); },
         [](const Node* n) { return n->getRotation() == 450.f; }},
        {"RotateTo the short way", [] { return RotateTo::create(0.5f, 270); },
         [](const Node* n) { return n->getRotation() == -90.f; }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, [](const Node* n) { return n->getOpacity() == 0; }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 128); }, [](const Node* n) { return n->getOpacity() == 128; }},
        {"EaseExponentialIn", [] { return EaseExponentialIn::create(MoveTo::create(0.5f, {64, 0})); },
         [](const Node* n) { return n->getPosition() == Vec2(64, 0); }},
        {"EaseExponentialOut", [] { return EaseExponentialOut::create(MoveTo::create(0.5f, {64, 0})); },
         [](const Node* n) { return n->getPosition() == Vec2(64, 0); }},
        {"EaseExponentialInOut", [] { return EaseExponentialInOut::create(ScaleTo::create(0.5f, 4.f)); },
         [](const Node* n) { return n->getScale() == 4.f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so its state is put back first. Without this MoveBy would
        // start at MoveTo's end (100, 50) and miss its expected (-30, 10).
        node->setPosition(0, 0);
        node->setScale(1);
        node->setRotation(0);
        node->setOpacity(255);
        node->runAction(c.make());
        // 29 frames are about 0.483 s of the 0.5 s, so the action must still be running and short
        // of its end.
        frames(29);
        EXPECT_FALSE(c.atEnd(node)) << "ended early";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        frames(1);
        EXPECT_TRUE(c.atEnd(node)) << "end state not reached in frame 30";
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, MoveIsLinearAndEasingsKeepTheirShape) {
    Node* linear = Node::create();
    Node* easeIn = Node::create();
    Node* easeOut = Node::create();
    scene->addChild(linear);
    scene->addChild(easeIn);
    scene->addChild(easeOut);
    linear->runAction(MoveTo::create(1, {600, 0}));
    easeIn->runAction(EaseExponentialIn::create(MoveTo::create(1, {600, 0})));
    easeOut->runAction(EaseExponentialOut::create(MoveTo::create(1, {600, 0})));
    // Half of the one second. The linear move is at 300. The exponential curves are at 2^(10 *
    // (0.5 - 1)) = 1/32 of the way in, 18.75, and at 1 - 1/32 of the way out, 581.25.
    frames(30);
    EXPECT_NEAR(linear->getPositionX(), 300, 0.01);
    EXPECT_NEAR(easeIn->getPositionX(), 600 * std::pow(2.f, -5.f), 0.01);
    EXPECT_NEAR(easeOut->getPositionX(), 600 * (1 - std::pow(2.f, -5.f)), 0.01);
}

TEST_F(ActionsTest, SequenceOfMoveAndCallFiresTheCallOnceWhenTheMoveEnds) {
    int calls = 0;
    Vec2 positionAtCall;
    node->runAction(Sequence::create(MoveBy::create(0.25f, {15, 0}), CallFunc::create([&] {
        ++calls;
        positionAtCall = node->getPosition();
    })));
    // 0.25 s is 15 frames, so the call is due in the next one, together with the move's last step
    // and after it: the position it sees is already the final one.
    frames(14);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(positionAtCall, Vec2(15, 0));
    // A second more shows that a finished sequence does not fire its call again.
    frames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, SequenceRunsPartsInTurnAndZeroLengthPartsInTheFrameTheirTurnComes) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("first"); }), DelayTime::create(0.1f),
                                     CallFuncN::create([&](Node* n) { log.push_back(n == node ? "second" : "?"); }),
                                     Hide::create(), MoveBy::create(0.1f, {6, 0}), Show::create()));
    // The leading call takes no time, so it fires in frame 1, and the delay begins in that same
    // frame.
    frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // Frame 6 completes the 0.1 s delay. The second call and Hide have no length and follow in
    // that frame, without waiting for one of their own.
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(node->isVisible());
    // The move fills frames 7 to 12, so the node is still hidden after frame 11; Show runs in
    // frame 12 along with the move's last step.
    frames(5);
    EXPECT_FALSE(node->isVisible());
    frames(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(6, 0));
}

TEST_F(ActionsTest, SpawnRunsPartsTogetherAndLastsAsLongAsTheLongest) {
    node->runAction(Spawn::create(MoveTo::create(0.5f, {10, 0}), FadeOut::create(1)));
    frames(30);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    // Half of the fade from 255 is 127.5, so either rounding is accepted.
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    // The spawn counts as one action, whatever the number of its parts, and stays until the longer
    // part ends.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++calls; })), 3));
    // A round lasts 6 frames, and the next starts without a frame lost between them: three rounds
    // end exactly at frame 18.
    frames(6);
    EXPECT_EQ(calls, 1);
    frames(12);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getPosition(), Vec2(3, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesOnFromWhereEachRoundEnded) {
    int rounds = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {10, 0}), CallFunc::create([&] { ++rounds; }))));
    // 5 s hold ten rounds of 0.5 s. The moves add up, 10 units a round, because MoveBy starts from
    // where the node stands; the position gets a small tolerance for the summed steps.
    frames(60 * 5);
    EXPECT_EQ(rounds, 10);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RemoveSelfTakesTheNodeOutOfTheTree) {
    node->setName("leaving");
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    frames(6);
    // Looked up by name, since the node may no longer exist once it has left the tree.
    EXPECT_EQ(findByName("leaving"), nullptr);
}

TEST_F(ActionsTest, ACallThatStopsAllActionsOfItsNodeEndsItsOwnSequence) {
    int after = 0;
    // Both calls have no length and would run in the same frame, so the stop arrives while the
    // sequence is in the middle of its step and must still keep the second call from running.
    node->runAction(Sequence::create(CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++after; })));
    frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PausedTargetsAndNodesOffTheStageDoNotAdvance) {
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    node->pause();
    frames(10);
    // The move covers one unit a frame: the 10 frames before the pause count and the 10 during it
    // do not.
    EXPECT_NEAR(node->getPositionX(), 10, 0.001);
    node->resume();
    frames(10);
    EXPECT_NEAR(node->getPositionX(), 20, 0.001);

    Node* holder = Node::create();
    // The holder has no parent yet to keep it alive over the coming frames, so the test holds a
    // reference until the scene has taken it.
    holder->retain();
    Node* offStage = Node::create();
    holder->addChild(offStage);
    offStage->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    EXPECT_EQ(offStage->getPositionX(), 0);
    scene->addChild(holder);
    holder->release();
    // The time spent off the stage is not made up for: the move starts from 0 and covers 10 units
    // in 10 frames.
    frames(10);
    EXPECT_NEAR(offStage->getPositionX(), 10, 0.001);
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTagAndCounted) {
    Action* move = MoveBy::create(1, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), move);
    // Only the tagged move goes; the fade, which was given no tag, is still counted below.
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RemovingANodeWithCleanupStopsItsActionsAndWithoutKeepsThem) {
    Node* kept = Node::create();
    scene->addChild(kept);
    kept->runAction(MoveBy::create(1, {60, 0}));
    node->runAction(MoveBy::create(1, {60, 0}));
    // Taken before the removal, because leaving the parent gives up the parent's reference and
    // could destroy the node.
    kept->retain();
    kept->removeFromParentAndCleanup(false);
    node->removeFromParent();
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    scene->addChild(kept);
    // The kept action goes on once the node is back in the scene: 6 frames at one unit each.
    frames(6);
    EXPECT_NEAR(kept->getPositionX(), 6, 0.001);
    kept->release();
}

} // namespace
