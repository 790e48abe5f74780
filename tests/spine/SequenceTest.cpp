/*
 * Checks how a slot steps through a numbered run of pictures. The parameterised cases ask
 * SequenceTimeline::frameAt directly which frame a mode reaches. The fixture tests load a skeleton
 * from JSON text and look at its slots: one applies an animation and tells the shown picture by
 * its right edge in texture coordinates, the other expects broken sequences to be logged and left
 * out.
 */
#include "SpineTest.h"

#include "spine/SequenceAttachment.h"
#include "spine/SequenceTimeline.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using spine::SequenceTimeline;

namespace {

// A sequence of four frames advanced every 0.1 s from the key's frame: there and back
// again goes 0 1 2 3 2 1 0 1 ...; the reverse modes count down from the last frame.
struct ModeCase {
    SequenceTimeline::Mode mode;
    // Frame the key starts at, to which the steps are added: Once from 1 after 0.25 s gives 1 + 2
    // = 3.
    int from;
    float elapsed;
    int frame;
};

class SequenceModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SequenceModeTest, ShowsTheFrameItsModeReaches) {
    const ModeCase& c = GetParam();
    EXPECT_EQ(SequenceTimeline::frameAt({c.mode, c.from, 0.1f}, c.elapsed, 4), c.frame)
        << static_cast<int>(c.mode) << " from " << c.from << " after " << c.elapsed;
}

using Mode = SequenceTimeline::Mode;
// Times such as 0.55 s lie between two steps, so the rounding of 0.1f cannot tip the result. Loop
// takes 5 whole steps there, and 5 mod 4 = 1. Pingpong repeats after 6 steps, so 0.65 s is back at
// 0. The last case takes about 1e10 steps, more than a 32-bit int holds.
INSTANTIATE_TEST_SUITE_P(
    Modes, SequenceModeTest,
    ::testing::Values(ModeCase{Mode::Hold, 2, 5, 2}, ModeCase{Mode::Once, 1, 0.25f, 3}, ModeCase{Mode::Once, 1, 1, 3},
                      ModeCase{Mode::Loop, 0, 0.55f, 1}, ModeCase{Mode::Pingpong, 0, 0.45f, 2},
                      ModeCase{Mode::Pingpong, 0, 0.65f, 0}, ModeCase{Mode::OnceReverse, 0, 0.15f, 2},
                      ModeCase{Mode::OnceReverse, 0, 2, 0}, ModeCase{Mode::LoopReverse, 0, 0.55f, 2},
                      ModeCase{Mode::PingpongReverse, 0, 0.45f, 1}, ModeCase{Mode::Loop, 0, 1e9f, 0}));

using SequenceTest = spine_test::SpineTest;

// The largest texture coordinate across: white01 ends at 56 of 64 pixels, white02 at 48.
float rightEdge(const spine::Attachment& attachment) {
    float right = 0;
    for (const engine::Vec2& uv : attachment.getTextureCoords()) right = std::max(right, uv.x);
    return right;
}

TEST_F(SequenceTest, ASlotShowsTheFrameItsTimelineKeys) {
    const auto data = readText(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "white"}],
        "skins": [{"name": "default", "attachments": {"s": {"white": {"width": 16, "height": 16,
            "sequence": {"count": 2, "start": 1, "digits": 2}}}}}],
        "animations": {"flap": {"attachments": {"default": {"s": {"white": {"sequence": [
            {"mode": "loop", "delay": 0.5}, {"time": 2, "mode": "hold", "index": 0}]}}}}}}})");
    ASSERT_TRUE(data);
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    spine::Skeleton skeleton(data);
    spine::Slot& slot = skeleton.getSlots()[0];
    ASSERT_TRUE(dynamic_cast<const spine::SequenceAttachment*>(slot.getAttachment()));
    EXPECT_FLOAT_EQ(rightEdge(slot.getAttachment()->shownFor(slot)), 56.f / 64) << "the setup frame";
    const spine::Animation& flap = *data->findAnimation("flap");
    EXPECT_EQ(flap.getTimelineKinds(), std::vector<std::string>{"sequence"});
    // With two frames and a delay of 0.5 s the loop has made 0, 1 and 2 steps at the first three
    // times: white01, white02, white01 again. At 2.5 s the hold key from 2 s rules, with index 0.
    const std::pair<float, float> frames[] = {{0.2f, 56.f / 64}, {0.6f, 48.f / 64}, {1.2f, 56.f / 64}, {2.5f, 56.f / 64}};
    for (const auto& [time, right] : frames) {
        flap.apply(skeleton, time);
        EXPECT_FLOAT_EQ(rightEdge(slot.getAttachment()->shownFor(slot)), right) << time;
    }
    skeleton.setSlotsToSetupPose();
    // Frames count from 0, so -1 means that no timeline has keyed one.
    EXPECT_EQ(slot.getSequenceFrame(), -1);
}

TEST_F(SequenceTest, ASequenceWithAMissingFrameOrTooManyFramesIsNotShown) {
    const auto data = readText(R"({"bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a"}, {"name": "t", "bone": "root", "attachment": "b"}],
        "skins": [{"name": "default", "attachments": {
            "s": {"a": {"path": "white", "sequence": {"count": 3, "start": 1, "digits": 2}}},
            "t": {"b": {"path": "white", "sequence": {"count": 2000000000}}}}}]})");
    ASSERT_TRUE(data);
    // Starting at 1 with two digits, three frames need white01 to white03, and the third is the
    // missing one.
    EXPECT_EQ(logged("the atlas has no picture white03"), 1);
    EXPECT_EQ(logged("sequence b has 2000000000 frames from 1, which cannot be"), 1);
    spine::Skeleton skeleton(data);
    EXPECT_FALSE(skeleton.getSlots()[0].getAttachment());
    EXPECT_FALSE(skeleton.getSlots()[1].getAttachment());
}

} // namespace
