/*
 * Loads small skeletons through SkeletonNode::createWithJsonFile and checks the node from outside:
 * the pixels it draws, its bounding box, its animation tracks and what is logged when a file is
 * bad. The draw tests put the node in a scene, let frames pass and compare captured pixels with
 * hand-worked coordinates. The other tests keep the node out of any scene and move time themselves
 * with update. Failed loads must give a null node and one matching log entry.
 */
#include "SpineTest.h"

#include "support/EmptyScene.h"

#include "spine/SkeletonNode.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using engine::Color4B;
using engine::Rect;
using spine::SkeletonNode;
using spine_test::expectBox;
using namespace testing_support::colours;
using testing_support::near;

namespace {

constexpr Color4B MAGENTA{255, 0, 255, 255};

// board.json at (640, 360): red turned a quarter on the left (530..550 x 355..365), the
// halves picture on the right (yellow 730..740, blue 740..750), a white mesh tinted green
// and added on top (632..648 x 452..468), and the kept middle of "trimmed" below
// (634..644 x 252..262): the box is 530..750 x 252..468.
class SkeletonNodeDrawTest : public testing_support::WithEmptyScene<spine_test::SpineRenderTest>,
                             public ::testing::WithParamInterface<const char*> {
protected:
    // The base SetUp must run first, because it provides the scene used here. A fatal assertion
    // leaves only the function it is in, so HasFatalFailure has to be asked before going on. The
    // background is added before the node so that it lies behind it, and its dark red makes
    // blending visible.
    void SetUp() override {
        WithEmptyScene::SetUp();
        if (HasFatalFailure()) return;
        background = engine::LayerColor::create({100, 0, 0, 255});
        scene->addChild(background);
        node = SkeletonNode::createWithJsonFile("board.json", GetParam());
        ASSERT_TRUE(node);
        node->setPosition(640, 360);
        scene->addChild(node);
    }

    engine::LayerColor* background = nullptr;
    SkeletonNode* node = nullptr;
};

TEST_P(SkeletonNodeDrawTest, DrawsWhereItsBoundingBoxSays) {
    const Rect box = node->getSkeletonBoundingBox();
    // Size from the edges listed above the fixture: 750 - 530 = 220 wide and 468 - 252 = 216 high.
    expectBox(box, 530, 252, 220, 216, 1e-3f);
    // With the background transparent, undrawn pixels are black and the additive green is not
    // mixed with red.
    background->setOpacity(0);
    capture();
    // Just inside each edge of the box something is drawn; just outside nothing is.
    EXPECT_TRUE(near(pixel(box.getMinX() + 2, 360), RED));
    EXPECT_TRUE(near(pixel(box.getMinX() - 2, 360), BLACK));
    EXPECT_TRUE(near(pixel(box.getMaxX() - 2, 360), BLUE));
    EXPECT_TRUE(near(pixel(box.getMaxX() + 2, 360), BLACK));
    EXPECT_TRUE(near(pixel(640, box.getMaxY() - 2), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(640, box.getMaxY() + 2), BLACK));
    EXPECT_TRUE(near(pixel(639, box.getMinY() + 2), MAGENTA));
    EXPECT_TRUE(near(pixel(639, box.getMinY() - 2), BLACK));

    // The turned region's picture is the right way round; the cut margins stay empty.
    EXPECT_TRUE(near(pixel(735, 360), YELLOW));
    EXPECT_TRUE(near(pixel(745, 360), BLUE));
    // The turned red picture ends at y 365. Without its quarter turn it would be 10 wide and 20
    // high about (540, 360), reach y 370 and cover this point.
    EXPECT_TRUE(near(pixel(540, 368), BLACK));
    // The kept part of "trimmed" starts at x 634, so 631 falls in the margin that was cut away.
    EXPECT_TRUE(near(pixel(631, 257), BLACK));
}

TEST_P(SkeletonNodeDrawTest, TintsBySlotAndNodeAndAddsAdditiveSlots) {
    capture();
    EXPECT_TRUE(near(pixel(540, 360), RED));
    EXPECT_TRUE(near(pixel(640, 460), {100, 255, 0, 255})) << "green added to the red background";

    // Cyan at half opacity: red goes, yellow keeps its green, half of it over the background.
    node->setColor({0, 255, 255});
    // 128 of 255 is about half: the normal slots leave 100 / 2 = 50 of the background's red and
    // add 128 of their own colour. The additive slot leaves the background whole, so red stays 100
    // there.
    node->setOpacity(128);
    capture();
    EXPECT_TRUE(near(pixel(540, 360), {50, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(735, 360), {50, 128, 0, 255}));
    EXPECT_TRUE(near(pixel(745, 360), {50, 0, 128, 255}));
    EXPECT_TRUE(near(pixel(640, 460), {100, 128, 0, 255}));
}

TEST_P(SkeletonNodeDrawTest, AnimatesItselfEveryFrame) {
    int completions = 0;
    // The lambda refers to a local of this test, so it must not be called after the body returns.
    node->setCompleteListener([&](spine::TrackEntry&) { ++completions; });
    ASSERT_TRUE(node->setAnimation(0, "slide", false));
    frames(30);
    expectBox(node->getSkeletonBoundingBox(), 580, 252, 220, 216, 0.01f);
    // After 61 frames the box has moved 100 in all, from 530 to 630. The slide is not looped, so
    // it completes once, and the red picture's centre has gone from x 540 to 640.
    frames(31);
    expectBox(node->getSkeletonBoundingBox(), 630, 252, 220, 216, 0.01f);
    EXPECT_EQ(completions, 1);
    background->setOpacity(0);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED));
    EXPECT_TRUE(near(pixel(540, 360), BLACK));
}

// Both atlases are held to the same numbers, so either one must give the same picture.
INSTANTIATE_TEST_SUITE_P(Atlases, SkeletonNodeDrawTest, ::testing::Values("rig.atlas", "rig-3.atlas"));

class SkeletonNodeTest : public spine_test::SpineTest {};

TEST_F(SkeletonNodeTest, ExposesWhatTheGameAsks) {
    SkeletonNode* node = SkeletonNode::createWithJsonFile("arm-4.json", "rig.atlas");
    ASSERT_TRUE(node);
    EXPECT_FLOAT_EQ(node->getSkeletonData()->getWidth(), 150);
    EXPECT_FLOAT_EQ(node->getSkeletonData()->getHeight(), 100);
    ASSERT_TRUE(node->findAnimation("idle"));
    EXPECT_FALSE(node->findAnimation("nope"));

    spine::TrackEntry* idle = node->setAnimation(1, "idle", true);
    ASSERT_TRUE(idle);
    EXPECT_EQ(node->getCurrent(1), idle);
    // The animation is on track 1, so asking without a track number must not find it.
    EXPECT_FALSE(node->getCurrent());
    // No delay is passed, yet the entry gets a delay of 1, which is why the update by one second
    // below is just enough to make jump current.
    spine::TrackEntry* jump = node->addAnimation(1, "jump", false);
    ASSERT_TRUE(jump);
    EXPECT_FLOAT_EQ(jump->getDelay(), 1);
    // A name that isn't found gives null and one log entry, and must leave the track as it was:
    // jump still follows idle below.
    EXPECT_FALSE(node->setAnimation(1, "nope", false));
    EXPECT_EQ(logged("arm-4.json has no animation nope"), 1);

    // An update by one second is one second of animation; by zero it re-poses.
    node->setTimeScale(1);
    node->update(1);
    EXPECT_EQ(node->getCurrent(1), jump);
    // 99 is written over the pose by hand, so reading 30 afterwards shows that even a zero step
    // applies the current animation again.
    node->getSkeleton()->findBone("target")->getPose().y = 99;
    node->update(0);
    EXPECT_NEAR(node->getSkeleton()->findBone("target")->getPose().y, 30, 1e-3) << "jump's first frame";
    node->clearTrack(1);
    EXPECT_FALSE(node->getCurrent(1));
    node->setAnimation(0, "wave", false);
    node->clearTracks();
    EXPECT_FALSE(node->getCurrent(0));
}

TEST_F(SkeletonNodeTest, BoundingBoxIsInTheParentsSpace) {
    SkeletonNode* node = SkeletonNode::createWithJsonFile("board.json", "rig.atlas");
    ASSERT_TRUE(node);
    node->setPosition(100, 200);
    node->setScale(2, 0.5f);
    // Unscaled, the box runs from (-110, -108) about the node and is 220 x 216. Scaling by (2,
    // 0.5) gives (-220, -54) and 440 x 108, and the position (100, 200) is then added.
    expectBox(node->getSkeletonBoundingBox(), 100 - 220, 200 - 54, 440, 108, 1e-3f);
    EXPECT_EQ(node->getBoundingBox().size.width, 0) << "the node's own content box stays empty";
}

TEST_F(SkeletonNodeTest, ExtrasAreReadAndTheRestShows) {
    SkeletonNode* node = SkeletonNode::createWithJsonFile("extras-4.json", "rig.atlas");
    ASSERT_TRUE(node);
    EXPECT_EQ(logged("has no mesh red to deform"), 1);
    // The missing mesh is the sole complaint, so everything else in the file has to load silently.
    EXPECT_EQ(logLines().size(), 1u);
    expectBox(node->getSkeletonBoundingBox(), -8, -10, 16, 20, 1e-3f);
    ASSERT_TRUE(node->setAnimation(0, "sway", false));
    node->update(1);
    EXPECT_NEAR(node->getSkeleton()->findBone("tail")->getWorldRotationX(), 90, 1e-3);
}

struct BadFiles {
    const char* json;
    const char* atlas;
    const char* logged;
};

class SkeletonNodeFailureTest : public spine_test::SpineTest, public ::testing::WithParamInterface<BadFiles> {};

TEST_P(SkeletonNodeFailureTest, IsLoggedAndGivesNoNode) {
    const BadFiles& c = GetParam();
    EXPECT_FALSE(SkeletonNode::createWithJsonFile(c.json, c.atlas));
    // The message is chosen by whether the log is empty, since back() on an empty container is
    // undefined.
    EXPECT_EQ(logged(c.logged), 1) << (logLines().empty() ? "nothing logged" : logLines().back());
}

// The first four cases pair one bad file with one that should load, so the logged text must name
// the right culprit; the last passes a picture where JSON is expected.
INSTANTIATE_TEST_SUITE_P(Files, SkeletonNodeFailureTest,
                         ::testing::Values(BadFiles{"nothing.json", "rig.atlas", "no skeleton nothing.json"},
                                           BadFiles{"arm-4.json", "nothing.atlas", "no atlas nothing.atlas"},
                                           BadFiles{"broken.json", "rig.atlas", "broken.json: not valid JSON"},
                                           BadFiles{"arm-4.json", "lost-picture.atlas", "nowhere.png is missing"},
                                           BadFiles{"rig.png", "rig.atlas", "rig.png: not valid JSON"}));

} // namespace
