/*
 * Plays the arm rig's animations through AnimationState and checks the pose, the track times and
 * what the listeners hear. A test sets or queues entries on a track, moves time with step() and
 * reads the skeleton's local pose, which follows from the time by simple sums such as 30° a second
 * for "idle". The entries belong to the state: a pointer to one that was ended or dropped may be
 * read only until the next update. Tests of listeners call listen() first and compare the whole
 * record in order.
 */
#include "SpineTest.h"

#include "spine/AnimationState.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using spine::AnimationState;
using spine::TrackEntry;

namespace {

// The arm rig's animations: "idle" turns the spinner 0 -> 30° over 1 s, "jump" lifts the
// target bone by 20 over 0.5 s, "swap" has one key at 0, "wave" lasts 2 s with events
// "step" at 0.5 s (int 1) and 1.5 s (int 5).
class AnimationStateTest : public spine_test::SpineTest {
protected:
    void SetUp() override {
        spine_test::SpineTest::SetUp();
        // A fatal failure in the base's SetUp() returns only from that function, so it has to be
        // looked for here before the rig is read.
        if (HasFatalFailure()) return;
        data = readFile("arm-4.json");
        ASSERT_TRUE(data);
        skeleton = std::make_unique<spine::Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
    }

    // What a skeleton node does each frame.
    void step(float dt) {
        // The order matters: update() moves the track times, apply() poses the bones from them,
        // and the world transforms are worked out from that pose.
        state->update(dt);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
    float spinnerRotation() const { return skeleton->findBone("spinner")->getPose().rotation; }
    float targetY() const { return skeleton->findBone("target")->getPose().y; }
    std::string currentName(int track = 0) const {
        // A track with nothing on it gives null, which becomes an empty name.
        const TrackEntry* entry = state->getCurrent(track);
        return entry ? entry->getAnimationName() : "";
    }
    // Every listener writes what it saw into `heard`.
    void listen() {
        // listen() has to come before the first setAnimation() whose start is to be heard, because
        // the start listener runs inside that call.
        state->setStartListener([this](TrackEntry& e) { heard.push_back("start " + e.getAnimationName()); });
        state->setEndListener([this](TrackEntry& e) { heard.push_back("end " + e.getAnimationName()); });
        state->setCompleteListener([this](TrackEntry& e) { heard.push_back("complete " + e.getAnimationName()); });
        state->setEventListener([this](TrackEntry& e, const spine::Event& event) {
            heard.push_back(event.name + " " + std::to_string(event.intValue) + " " + event.stringValue + " in " +
                            e.getAnimationName());
        });
    }

    std::shared_ptr<spine::SkeletonData> data;
    std::unique_ptr<spine::Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> heard;
};

// trackTime is the running total and goes on past the animation's end, while rotation follows the
// time within the animation.
struct StepCase {
    bool loop;
    std::vector<float> steps;
    float rotation;
    float trackTime;
    bool complete;
};

class UpdateTest : public AnimationStateTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(UpdateTest, MovesThePoseByTheTimeGiven) {
    const StepCase& c = GetParam();
    TrackEntry* entry = state->setAnimation(0, "idle", c.loop);
    ASSERT_TRUE(entry);
    for (const float dt : c.steps) step(dt);
    EXPECT_NEAR(spinnerRotation(), c.rotation, 1e-3);
    EXPECT_NEAR(entry->getTrackTime(), c.trackTime, 1e-5);
    EXPECT_EQ(entry->isComplete(), c.complete);
    EXPECT_EQ(state->getCurrent(0), entry) << "stays current, finished or not";
}

// "idle" turns 30° a second. Without a loop, 3 s holds the last pose at 30° while the track time
// reads 3. With one, 1.25 s is 0.25 s into the second pass, so 7.5°, and three steps of 0.5 s make
// 1.5 s, so 15°. A looping entry counts as complete once its first pass is over.
INSTANTIATE_TEST_SUITE_P(Steps, UpdateTest,
                         ::testing::Values(StepCase{false, {0}, 0, 0, false},
                                           StepCase{false, {0.5f}, 15, 0.5f, false},
                                           StepCase{false, {0.25f, 0.25f, 0.25f}, 22.5f, 0.75f, false},
                                           StepCase{false, {1}, 30, 1, true},
                                           StepCase{false, {3}, 30, 3, true},
                                           StepCase{true, {1.25f}, 7.5f, 1.25f, true},
                                           StepCase{true, {0.5f, 0.5f, 0.5f}, 15, 1.5f, true}));

TEST_F(AnimationStateTest, EntryTellsWhatItPlays) {
    TrackEntry* entry = state->setAnimation(3, "wave", true);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->getAnimationName(), "wave");
    EXPECT_EQ(entry->getTrackIndex(), 3);
    EXPECT_FLOAT_EQ(entry->getDuration(), 2);
    EXPECT_TRUE(entry->getLoop());
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    // Using track 3 makes four tracks, 0 to 3. The unused ones below it, and indexes outside the
    // range on either side, give null.
    EXPECT_EQ(state->getTrackCount(), 4);
    EXPECT_FALSE(state->getCurrent(0));
    EXPECT_FALSE(state->getCurrent(9));
    EXPECT_FALSE(state->getCurrent(-1));
}

TEST_F(AnimationStateTest, ZeroUpdateRefreshesThePose) {
    state->setAnimation(0, "idle", false);
    step(0.5f);
    // A value put in by hand stands for a pose changed from outside; a step of 0 has to write 15
    // back without moving the track time.
    skeleton->findBone("spinner")->getPose().rotation = 99;
    step(0);
    EXPECT_NEAR(spinnerRotation(), 15, 1e-3);
    EXPECT_NEAR(state->getCurrent(0)->getTrackTime(), 0.5, 1e-6);
}

TEST_F(AnimationStateTest, FramesOfASixtiethAddUpToTheAnimation) {
    state->setAnimation(0, "idle", false);
    // Thirty steps of 1/60 s make 0.5 s, half of the 30° turn. The sum of rounded floats is not
    // exact, hence the tolerance.
    for (int i = 0; i < 30; ++i) step(1.f / 60);
    EXPECT_NEAR(spinnerRotation(), 15, 1e-3);
    for (int i = 0; i < 30; ++i) step(1.f / 60);
    EXPECT_NEAR(spinnerRotation(), 30, 1e-3);
}

TEST_F(AnimationStateTest, NonLoopingEntryHoldsItsLastFrame) {
    TrackEntry* entry = state->setAnimation(0, "jump", false);
    step(2);
    EXPECT_EQ(state->getCurrent(0), entry);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 2);
    // The two times part at the end: the track time runs on to 2, the animation time stops at the
    // duration of 0.5. The target rests at 30, so the full lift of 20 leaves it at 50.
    EXPECT_FLOAT_EQ(entry->getAnimationTime(), 0.5f);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_NEAR(targetY(), 50, 1e-3);
}

// The first entry plays for `lead` seconds before the second is queued after it.
struct QueueCase {
    // delay is what the test passes and expectedDelay what the entry reports. The latter is
    // counted on the previous entry's track time, not from the moment of queueing.
    const char* name;
    bool firstLoops;
    float lead;
    float delay;
    float expectedDelay;
};

class QueueTest : public AnimationStateTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTest, QueuedEntryStartsWhenThePreviousReachesItsDelay) {
    const QueueCase& c = GetParam();
    state->setAnimation(0, "idle", c.firstLoops);
    step(c.lead);
    TrackEntry* queued = state->addAnimation(0, "jump", false, c.delay);
    ASSERT_TRUE(queued);
    EXPECT_NEAR(queued->getDelay(), c.expectedDelay, 1e-5) << c.name;

    // Time left on the first entry: a lead of 1.5 and a delay of 2 leave 0.5. The test stops 0.01
    // short to see that nothing has changed yet, then steps 0.02, so the new entry is 0.01 in. If
    // the delay has already been reached, one step of 0.01 gives the same state.
    const float untilStart = c.expectedDelay - c.lead;
    if (untilStart > 0.01f) {
        step(untilStart - 0.01f);
        EXPECT_EQ(currentName(), "idle") << c.name;
        step(0.02f);
    } else {
        step(untilStart + 0.01f);
    }
    EXPECT_EQ(state->getCurrent(0), queued) << c.name;
    EXPECT_NEAR(queued->getTrackTime(), 0.01, 1e-4) << c.name << ": the time beyond the delay is the new entry's";
    // "jump" lifts by 20 in 0.5 s, so 0.01 s is 0.02 of the way: 30 + 0.4.
    EXPECT_NEAR(targetY(), 30 + 20 * 0.02, 1e-3) << c.name << ": posed by the new entry";
}

// A positive delay is taken as given; zero or less counts from the end of the previous animation,
// so -0.25 gives 1 - 0.25 = 0.75. If that end has passed, a finished entry gives its present track
// time, 2, and a looping one the end of the pass it is in: 1 at 0.25 s, 2 at 1.5 s.
INSTANTIATE_TEST_SUITE_P(
    Delays, QueueTest,
    ::testing::Values(QueueCase{"after the end", false, 0, 0, 1}, QueueCase{"a set delay", false, 0, 0.3f, 0.3f},
                      QueueCase{"before the end", false, 0, -0.25f, 0.75f},
                      QueueCase{"after an end already passed", false, 2, 0, 2},
                      QueueCase{"after this loop", true, 0.25f, 0, 1},
                      QueueCase{"after the second loop", true, 1.5f, 0, 2}));

TEST_F(AnimationStateTest, QueueOnAnEmptyTrackStartsAtOnceOrAfterItsDelay) {
    TrackEntry* entry = state->addAnimation(0, "idle", false, 0.5f);
    ASSERT_TRUE(entry);
    // With nothing to wait for, the entry is current at once, but its time stands at 0 until the
    // delay is used up. After 0.25 + 0.5 = 0.75 s, 0.25 s lie beyond the delay of 0.5, which gives
    // 7.5°.
    EXPECT_EQ(state->getCurrent(0), entry);
    step(0.25f);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    EXPECT_FLOAT_EQ(spinnerRotation(), 0);
    step(0.5f);
    EXPECT_NEAR(entry->getTrackTime(), 0.25, 1e-5);
    EXPECT_NEAR(spinnerRotation(), 7.5, 1e-3);

    TrackEntry* other = state->addAnimation(1, "jump", false, 0);
    step(0.25f);
    EXPECT_EQ(state->getCurrent(1), other);
    EXPECT_NEAR(other->getTrackTime(), 0.25, 1e-5);
}

TEST_F(AnimationStateTest, QueueRunsThroughInOneLongUpdate) {
    listen();
    state->setAnimation(0, "idle", false);
    state->addAnimation(0, "jump", false, 0);
    state->addAnimation(0, "swap", false, 0);
    // "idle" takes the first 1 s and "jump" the next 0.5, which leaves 0.1 s for "swap". With its
    // single key at 0 it has no length and completes at once. Each entry completes and ends before
    // the next one starts.
    step(1.6f);
    EXPECT_EQ(currentName(), "swap");
    EXPECT_EQ(heard, (std::vector<std::string>{"start idle", "complete idle", "end idle", "start jump", "complete jump",
                                               "end jump", "start swap", "complete swap"}));
    EXPECT_EQ(skeleton->findSlot("spin")->getAttachment()->getName(), "trimmed");
}

TEST_F(AnimationStateTest, SetReplacesTheCurrentEntryAndDropsTheQueue) {
    listen();
    state->setAnimation(0, "idle", false);
    state->addAnimation(0, "jump", false, 0);
    state->setAnimation(0, "wave", false);
    // Long enough for the dropped "jump" to have started if it were still queued.
    step(5);
    EXPECT_EQ(currentName(), "wave");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "start jump"), 0);
    // Follows "start idle" directly: the old entry ends before the new one is announced.
    EXPECT_EQ(heard[1], "end idle");
}

TEST_F(AnimationStateTest, DroppedQueuedEntryLivesUntilTheNextUpdate) {
    state->setAnimation(0, "idle", false);
    const TrackEntry* queued = state->addAnimation(0, "jump", false, 0);
    ASSERT_TRUE(queued);
    state->setAnimation(0, "wave", false);
    // Read without a step in between on purpose; after the next update the pointer must not be
    // used.
    EXPECT_EQ(queued->getAnimationName(), "jump");
}

TEST_F(AnimationStateTest, ClearingEndsTheTrackAndKeepsThePose) {
    listen();
    state->setAnimation(0, "idle", false);
    state->addAnimation(0, "jump", false, 0);
    state->setAnimation(1, "wave", false);
    step(0.5f);
    const float rotation = spinnerRotation();
    // Takes the queued "jump" along with the current entry, and leaves track 1 alone.
    state->clearTrack(0);
    EXPECT_FALSE(state->getCurrent(0));
    EXPECT_EQ(currentName(1), "wave");
    state->clearTracks();
    EXPECT_FALSE(state->getCurrent(1));
    step(1);
    // With no entry left, apply() writes nothing, so the bones stay as last posed and do not
    // return to the setup pose.
    EXPECT_FLOAT_EQ(spinnerRotation(), rotation);
    EXPECT_EQ(heard.back(), "end wave");
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "start jump"), 0);
    // Clearing a track that was not used has to do no harm.
    state->clearTrack(7);
}

TEST_F(AnimationStateTest, HigherTracksWinWhereTheyKeyTheSameBone) {
    // The higher track is set first, so the result depends on the index and not on the order of
    // the calls. At 0.5 s "idle" alone would give 15°.
    state->setAnimation(1, "wave", false);
    state->setAnimation(0, "idle", false);
    step(0.5f);
    EXPECT_NEAR(spinnerRotation(), 45, 1e-3);
}

TEST_F(AnimationStateTest, TimeScaleSpeedsEveryTrack) {
    state->setTimeScale(2);
    state->setAnimation(0, "idle", false);
    // 0.25 s at a scale of 2 is 0.5 s of track time.
    step(0.25f);
    EXPECT_NEAR(spinnerRotation(), 15, 1e-3);
    EXPECT_NEAR(state->getCurrent(0)->getTrackTime(), 0.5, 1e-5);
}

TEST_F(AnimationStateTest, UnknownAnimationOrTrackIsLoggedAndChangesNothing) {
    state->setAnimation(0, "idle", false);
    EXPECT_FALSE(state->setAnimation(0, "nope", true));
    EXPECT_FALSE(state->addAnimation(0, "nope", true, 0));
    // One line from the set and one from the add; neither touches the entry already playing.
    EXPECT_EQ(logged("arm-4.json has no animation nope"), 2);
    EXPECT_FALSE(state->setAnimation(-1, "idle", true));
    EXPECT_EQ(logged("track -1"), 1);
    EXPECT_EQ(currentName(), "idle");
}

TEST_F(AnimationStateTest, EventsAndCompletionsAreHeardOncePerPass) {
    listen();
    state->setAnimation(0, "wave", false);
    EXPECT_EQ(heard, std::vector<std::string>{"start wave"});
    // The steps reach 0.6, 1.6, 2.1 and 3.1 s, so they pass the event at 0.5, the event at 1.5 and
    // the end at 2, and the last passes nothing: a finished entry does not repeat its completion.
    step(0.6f);
    step(1);
    step(0.5f);
    step(1);
    state->setAnimation(0, "idle", false);
    EXPECT_EQ(heard, (std::vector<std::string>{"start wave", "step 1 tick in wave", "step 5 tick in wave",
                                               "complete wave", "end wave", "start idle"}));

    heard.clear();
    state->setAnimation(0, "wave", true);
    // Two whole passes of 2 s and 0.2 s of a third, which stops short of its first event at 0.5.
    step(4.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"end idle", "start wave", "step 1 tick in wave", "step 5 tick in wave",
                                               "complete wave", "step 1 tick in wave", "step 5 tick in wave",
                                               "complete wave"}));

    heard.clear();
    // Goes on from 4.2 to 6.2 s: events at 4.5 and 5.5, completion at 6.
    for (int i = 0; i < 120; ++i) step(1.f / 60);
    EXPECT_EQ(heard.size(), 3u) << "two events and a completion in two seconds of frames";
}

TEST_F(AnimationStateTest, ListenersMayChangeTheState) {
    TrackEntry* jump = state->setAnimation(0, "jump", false);
    // Runs in the middle of update(), as "jump" passes its end at 0.5 s, and replaces the very
    // entry it was called for.
    state->setCompleteListener([this](TrackEntry& entry) {
        if (entry.getAnimationName() == "jump") state->setAnimation(0, "idle", true);
    });
    state->setEndListener([this](TrackEntry& entry) {
        if (entry.getAnimationName() == "idle") state->clearTracks();
    });
    step(0.6f);
    EXPECT_EQ(currentName(), "idle");
    EXPECT_EQ(jump->getAnimationName(), "jump") << "an ended entry lives until the next update";
    // Setting "wave" ends "idle", whose end listener clears the tracks before this call returns,
    // so the new entry is gone as well.
    state->setAnimation(0, "wave", false);
    EXPECT_FALSE(state->getCurrent(0)) << "ending idle cleared the tracks, the new entry too";
    step(0.1f);
    EXPECT_FALSE(state->getCurrent(0));
}

} // namespace
