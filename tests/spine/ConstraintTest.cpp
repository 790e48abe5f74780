#include "SpineTest.h"

#include "spine/Angle.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using engine::AffineTransform;
using engine::Vec2;
using spine::Skeleton;

namespace {

class ConstraintTest : public spine_test::SpineTest {
protected:
    void pose(Skeleton& skeleton, const std::string& animation, float time) {
        skeleton.setToSetupPose();
        data_->findAnimation(animation)->apply(skeleton, time);
        skeleton.updateWorldTransform();
    }
    static Vec2 tipOf(const spine::Bone& bone) {
        return bone.getWorldTransform().apply({bone.getData().length, 0});
    }
};

// An arm of 50 and 40 on a root that is turned, scaled unevenly, mirrored or sheared;
// the target stands at (60, 30) in the root's own space. In that space the arm is the
// plain case worked out by the law of cosines: 67.08 away, the elbow 36.40° off the
// line at 26.57°, so the upper bone turns -9.826° and the lower one 84.261° more. Since
// the root's transform is linear the arm reaches the target in the world too; a
// mirrored root mirrors the bend.
struct ParentCase {
    const char* name;
    const char* root;
};

class IkUnderParentTest : public ConstraintTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(IkUnderParentTest, ReachesTheTargetWithTheRootsOwnAngles) {
    const ParentCase& c = GetParam();
    char json[768];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root", %s},
        {"name": "upper", "parent": "root", "length": 50}, {"name": "lower", "parent": "upper", "x": 50, "length": 40},
        {"name": "target", "parent": "root", "x": 60, "y": 30}],
        "ik": [{"name": "k", "bones": ["upper", "lower"], "target": "target"}]})",
                  c.root);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const spine::Bone& upper = *skeleton->findBone("upper");
    const spine::Bone& lower = *skeleton->findBone("lower");
    EXPECT_NEAR(spine::angle::wrap(upper.getAppliedPose().rotation + 9.826f), 0, 1e-2) << c.name;
    EXPECT_NEAR(spine::angle::wrap(lower.getAppliedPose().rotation - 84.261f), 0, 1e-2) << c.name;
    const Vec2 target = skeleton->findBone("target")->getWorldPosition();
    EXPECT_TRUE(tipOf(lower).fuzzyEquals(target, 1e-2f))
        << c.name << ": tip " << tipOf(lower).x << ", " << tipOf(lower).y << " target " << target.x << ", " << target.y;
}

INSTANTIATE_TEST_SUITE_P(
    Roots, IkUnderParentTest,
    ::testing::Values(ParentCase{"plain", R"("x": 0)"}, ParentCase{"turned", R"("rotation": 30, "x": 7, "y": -3)"},
                      ParentCase{"scaled unevenly", R"("scaleX": 2, "scaleY": 0.5)"},
                      ParentCase{"mirrored across x", R"("scaleY": -1)"},
                      ParentCase{"mirrored across y", R"("scaleX": -1.5)"},
                      ParentCase{"sheared", R"("shearX": 20, "shearY": -15)"},
                      ParentCase{"all at once", R"("rotation": -40, "scaleX": 1.7, "scaleY": -0.6, "shearY": 25)"}));

TEST_F(ConstraintTest, TwoBoneIkOnAParentScaledUnevenlyFollowsTheEllipseItsChildDraws) {
    // The upper bone is scaled (1, 2): the lower one, 40 long at its end, draws an
    // ellipse of half-axes 40 and 80 round (50, 0) as it turns. Turned 90° its tip is at
    // (50, 80), sqrt(8900) away: a target that far along x is met with the lower bone at
    // 90° and the upper turned -atan(80 / 50) = -57.995°.
    const auto skeleton = skeletonOf(R"({"bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 50, "scaleY": 2},
        {"name": "lower", "parent": "upper", "x": 50, "length": 40},
        {"name": "target", "parent": "root", "x": 94.33981}],
        "ik": [{"name": "k", "bones": ["upper", "lower"], "target": "target"}]})");
    ASSERT_TRUE(skeleton);
    EXPECT_NEAR(skeleton->findBone("lower")->getAppliedPose().rotation, 90, 1e-2);
    EXPECT_NEAR(skeleton->findBone("upper")->getAppliedPose().rotation, -57.995, 1e-2);
    EXPECT_TRUE(tipOf(*skeleton->findBone("lower")).fuzzyEquals({94.33981f, 0}, 1e-2f));
    // The ellipse holds the arm straightest at two rotations (±65.4°, 98.66 away); the
    // bend turns from the one on its own side, so the negative bend mirrors the answer.
    skeleton->getIkConstraints()[0].getSettings().bendDirection = -1;
    skeleton->updateWorldTransform();
    EXPECT_NEAR(skeleton->findBone("lower")->getAppliedPose().rotation, -90, 1e-2);
    EXPECT_NEAR(skeleton->findBone("upper")->getAppliedPose().rotation, 57.995, 1e-2);
}

// The arm of 50 and 40 (full reach 90, or as its scales make it) and a target at a
// distance along x.
struct ReachCase {
    const char* name;
    const char* settings;
    float target;
    // How far the tip ends up along x.
    float tip;
    // The upper bone's applied x scale.
    float upperScale;
    // Set on the upper and the lower bone.
    const char* upper = "";
    const char* lower = "";
};

class IkReachTest : public ConstraintTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(IkReachTest, EndsWhereItsSettingsSay) {
    const ReachCase& c = GetParam();
    char json[768];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 50 %s},
        {"name": "lower", "parent": "upper", "x": 50, "length": 40 %s},
        {"name": "target", "parent": "root", "x": %g}],
        "ik": [{"name": "k", "bones": ["upper", "lower"], "target": "target" %s}]})",
                  c.upper, c.lower, static_cast<double>(c.target), c.settings);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const Vec2 tip = tipOf(*skeleton->findBone("lower"));
    EXPECT_NEAR(tip.length(), c.tip, 1e-2) << c.name;
    EXPECT_NEAR(std::fabs(tip.y), 0, 1e-2) << c.name;
    EXPECT_NEAR(skeleton->findBone("upper")->getAppliedPose().scaleX, c.upperScale, 1e-4) << c.name;
}

// Softness: s = softness * |parent scale x| * (|child scale x| + 1) / 2, and with the
// target td away and full reach F, sd = td - F + s. Nothing changes while sd <= 0;
// past that the target is drawn in by sd - s (1 - q²), q = min(1, sd / 2s) - 1, so the
// arm comes straight only at td = F + s. Softness 10 on the plain arm (s = 10):
// td 85: sd 5, q = -0.75, drawn in by 5 - 10 * 0.4375 = 0.625 to 84.375; td 200:
// sd 120, q = 0, drawn in by 110 to 90. A child scaled 2 (F 130, s 15), td 125: sd 10,
// q = -2/3, drawn in by 10 - 15 * 5/9 = 1.6667. A parent scaled 2 (F 180, s 20), td 175:
// sd 15, q = -0.625, drawn in by 15 - 20 * 0.609375 = 2.8125. Stretching reaches for the
// softened target, so with softness the arm ends straight instead: td 120 gives 90.
INSTANTIATE_TEST_SUITE_P(
    Settings, IkReachTest,
    ::testing::Values(ReachCase{"within reach", "", 70, 70, 1}, ReachCase{"beyond reach", "", 120, 90, 1},
                      ReachCase{"softness, sd < 0", R"(, "softness": 10)", 75, 75, 1},
                      ReachCase{"softness, 0 < sd < 2s", R"(, "softness": 10)", 85, 84.375f, 1},
                      ReachCase{"softness, sd = 2s", R"(, "softness": 10)", 100, 90, 1},
                      ReachCase{"softness, sd > 2s", R"(, "softness": 10)", 200, 90, 1},
                      ReachCase{"softness, child scaled", R"(, "softness": 10)", 125, 125 - 5.f / 3, 1, "",
                                R"(, "scaleX": 2)"},
                      ReachCase{"softness, parent scaled", R"(, "softness": 10)", 175, 172.1875f, 2,
                                R"(, "scaleX": 2)"},
                      ReachCase{"stretched to a far target", R"(, "stretch": true)", 120, 120, 120.f / 90},
                      ReachCase{"stretch leaves a near one", R"(, "stretch": true)", 70, 70, 1},
                      ReachCase{"stretch after softness, sd > 2s", R"(, "stretch": true, "softness": 10)", 120, 90, 1},
                      ReachCase{"stretch after softness, 0 < sd < 2s", R"(, "stretch": true, "softness": 10)", 95,
                                89.375f, 1}));

struct OneBoneCase {
    const char* name;
    const char* settings;
    float target;
    float scaleX, scaleY;
    float rotation = 90;
};

class IkOneBoneScaleTest : public ConstraintTest, public ::testing::WithParamInterface<OneBoneCase> {};

TEST_P(IkOneBoneScaleTest, ScalesAlongItsLengthToEndAtTheTarget) {
    const OneBoneCase& c = GetParam();
    char json[512];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"}, {"name": "bone", "parent": "root", "length": 50},
        {"name": "target", "parent": "root", "y": %g}],
        "ik": [{"name": "k", "bones": ["bone"], "target": "target" %s}]})",
                  static_cast<double>(c.target), c.settings);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const spine::BonePose& pose = skeleton->findBone("bone")->getAppliedPose();
    EXPECT_NEAR(pose.rotation, c.rotation, 1e-3) << c.name;
    EXPECT_NEAR(pose.scaleX, c.scaleX, 1e-4) << c.name;
    EXPECT_NEAR(pose.scaleY, c.scaleY, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, IkOneBoneScaleTest,
    ::testing::Values(OneBoneCase{"neither", "", 30, 1, 1}, OneBoneCase{"compressed", R"(, "compress": true)", 30, 0.6f, 1},
                      OneBoneCase{"compress leaves a far target", R"(, "compress": true)", 80, 1, 1},
                      OneBoneCase{"stretched", R"(, "stretch": true)", 80, 1.6f, 1},
                      OneBoneCase{"stretched uniformly", R"(, "stretch": true, "uniform": true)", 80, 1.6f, 1.6f},
                      OneBoneCase{"half mixed", R"(, "stretch": true, "mix": 0.5)", 80, 1.3f, 1, 45}));

TEST_F(ConstraintTest, IkTimelineKeysEverySetting) {
    // Mix and softness along curves (linear here), the flags held from the key before.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 50}, {"name": "lower", "parent": "upper", "x": 50, "length": 40},
        {"name": "target", "parent": "root", "x": 60, "y": 30}],
        "ik": [{"name": "k", "bones": ["upper", "lower"], "target": "target"}],
        "animations": {"a": {"ik": {"k": [{"mix": 0, "bendPositive": false, "stretch": true},
                                          {"time": 1, "softness": 8, "compress": true}]}}}})");
    ASSERT_TRUE(skeleton);
    spine::IkConstraint& ik = skeleton->getIkConstraints()[0];
    pose(*skeleton, "a", 0.5f);
    EXPECT_FLOAT_EQ(ik.getSettings().mix, 0.5f);
    EXPECT_FLOAT_EQ(ik.getSettings().softness, 4);
    EXPECT_EQ(ik.getSettings().bendDirection, -1);
    EXPECT_TRUE(ik.getSettings().stretch);
    EXPECT_FALSE(ik.getSettings().compress);
    pose(*skeleton, "a", 0);
    EXPECT_FLOAT_EQ(skeleton->findBone("upper")->getAppliedPose().rotation, 0) << "mix 0 leaves the pose";
    pose(*skeleton, "a", 2);
    EXPECT_EQ(ik.getSettings().bendDirection, 1);
    EXPECT_TRUE(ik.getSettings().compress);
    // The positive bend of the plain case: the upper bone at -9.826°.
    EXPECT_NEAR(skeleton->findBone("upper")->getAppliedPose().rotation, -9.826, 1e-2);
    skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(ik.getSettings().mix, 1);
    EXPECT_FLOAT_EQ(ik.getSettings().softness, 0);
}

struct TransformTimelineCase {
    const char* name;
    const char* version;
    const char* keys;
    // Rotation, x, y, scale x, scale y, shear y at 0.5 s.
    float mixes[6];
};

class TransformTimelineTest : public ConstraintTest, public ::testing::WithParamInterface<TransformTimelineCase> {};

TEST_P(TransformTimelineTest, KeysTheSixMixes) {
    const TransformTimelineCase& c = GetParam();
    char json[1024];
    std::snprintf(json, sizeof json, R"({"skeleton": {"spine": "%s"}, "bones": [{"name": "root"},
        {"name": "target", "parent": "root", "x": 10, "rotation": 40}, {"name": "bone", "parent": "root"}],
        "transform": [{"name": "t", "bones": ["bone"], "target": "target"}],
        "animations": {"a": {"transform": {"t": %s}}}})",
                  c.version, c.keys);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    pose(*skeleton, "a", 0.5f);
    const spine::TransformConstraintData::Mix& mix = skeleton->getTransformConstraints()[0].getMix();
    const float now[] = {mix.rotate, mix.x, mix.y, mix.scaleX, mix.scaleY, mix.shearY};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(now[i], c.mixes[i], 1e-4) << c.name << " mix " << i;
    // The bone takes that share of the target's rotation and position.
    const spine::Bone& bone = *skeleton->findBone("bone");
    EXPECT_NEAR(bone.getWorldRotationX(), 40 * c.mixes[0], 1e-3) << c.name;
    EXPECT_NEAR(bone.getWorldPosition().x, 10 * c.mixes[1], 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransformTimelineTest,
    ::testing::Values(
        TransformTimelineCase{"4.x names",
                              "4.1.24",
                              R"([{"mixRotate": 0, "mixX": 0, "mixScaleX": 0, "mixShearY": 0},
                                  {"time": 1, "mixRotate": 1, "mixX": 0.5, "mixY": 1, "mixScaleX": 1, "mixScaleY": 0}])",
                              {0.5f, 0.25f, 0.5f, 0.5f, 0, 0.5f}},
        TransformTimelineCase{"3.8 names",
                              "3.8.99",
                              R"([{"rotateMix": 0.2, "translateMix": 1, "scaleMix": 0, "shearMix": 1},
                                  {"time": 1, "rotateMix": 0.6, "translateMix": 0, "scaleMix": 1, "shearMix": 0}])",
                              {0.4f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        TransformTimelineCase{"stepped",
                              "4.1.24",
                              R"([{"mixRotate": 0.25, "mixX": 0.75, "curve": "stepped"}, {"time": 1}])",
                              {0.25f, 0.75f, 0.75f, 1, 1, 1}}));

} // namespace

namespace {

TEST_F(ConstraintTest, ASkinBringsItsBonesAndConstraints) {
    // "hat" and its child "feather" exist only with the "fancy" skin, which also brings
    // the IK that turns "hat" up at the target; "arm" always aims with its own IK.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "hat", "parent": "root", "x": 10, "length": 5, "skin": true},
        {"name": "feather", "parent": "hat", "x": 5},
        {"name": "arm", "parent": "root", "length": 5},
        {"name": "target", "parent": "root", "x": 10, "y": 50}],
        "slots": [{"name": "s", "bone": "feather", "attachment": "red"}],
        "ik": [{"name": "aimHat", "bones": ["hat"], "target": "target", "skin": true},
               {"name": "aimArm", "bones": ["arm"], "target": "target", "order": 1}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 10, "height": 20}}}},
                  {"name": "fancy", "bones": ["hat"], "ik": ["aimHat"]}]})");
    ASSERT_TRUE(skeleton);
    spine::Bone& hat = *skeleton->findBone("hat");
    EXPECT_FALSE(hat.isActive());
    EXPECT_FALSE(skeleton->findBone("feather")->isActive()) << "below an inactive bone";
    EXPECT_FALSE(skeleton->getIkConstraints()[0].isActive());
    EXPECT_TRUE(skeleton->getIkConstraints()[1].isActive());
    // Nothing shown: the slot's bone is not posed.
    spine_test::expectBox(skeleton->getBounds(), 0, 0, 0, 0);

    ASSERT_TRUE(skeleton->setSkin("fancy"));
    skeleton->updateWorldTransform();
    EXPECT_TRUE(hat.isActive());
    EXPECT_TRUE(skeleton->findBone("feather")->isActive());
    EXPECT_NEAR(hat.getWorldRotationX(), 90, 1e-3) << "its IK turns it straight up at the target";
    // The feather 5 up the hat: the red region of 10 x 20 round (10, 5), turned with it.
    spine_test::expectBox(skeleton->getBounds(), 0, 0, 20, 10, 1e-3);
    EXPECT_EQ(logLines().size(), 0u);
}

} // namespace

namespace {

TEST_F(ConstraintTest, AConstraintOnASkinsBonesRestsUntilTheSkinIsWorn) {
    // "sword" and its tip hang from "belt", all three skin-only; the "armed" skin lists
    // only the tip, which brings the bones it hangs from. The arm's IK aims at the tip
    // (50 up) and its transform constraint copies the sword's turn; neither is a
    // skin-only constraint, yet both rest while what they follow is not posed.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
        {"name": "arm", "parent": "root", "length": 10, "rotation": 45},
        {"name": "hand", "parent": "root", "rotation": 10},
        {"name": "belt", "parent": "root", "skin": true},
        {"name": "sword", "parent": "belt", "rotation": 60, "skin": true},
        {"name": "tip", "parent": "sword", "x": 50, "rotation": 30, "skin": true}],
        "ik": [{"name": "reach", "bones": ["arm"], "target": "tip"}],
        "transform": [{"name": "grip", "bones": ["hand"], "target": "sword", "mixX": 0, "mixScaleX": 0, "mixShearY": 0}],
        "skins": [{"name": "default"}, {"name": "armed", "bones": ["tip"]}]})");
    ASSERT_TRUE(skeleton);
    EXPECT_FALSE(skeleton->findBone("belt")->isActive());
    EXPECT_FALSE(skeleton->getIkConstraints()[0].isActive());
    EXPECT_FALSE(skeleton->getTransformConstraints()[0].isActive());
    EXPECT_NEAR(skeleton->findBone("arm")->getWorldRotationX(), 45, 1e-3) << "off: the arm keeps its pose";
    EXPECT_NEAR(skeleton->findBone("hand")->getWorldRotationX(), 10, 1e-3);

    ASSERT_TRUE(skeleton->setSkin("armed"));
    skeleton->updateWorldTransform();
    for (const char* bone : {"belt", "sword", "tip"}) EXPECT_TRUE(skeleton->findBone(bone)->isActive()) << bone;
    // On: the tip is 50 along the sword at 60°, (25, 43.301), so the arm turns to 60°.
    EXPECT_NEAR(skeleton->findBone("arm")->getWorldRotationX(), 60, 1e-3);
    EXPECT_NEAR(skeleton->findBone("hand")->getWorldRotationX(), 60, 1e-3);
}

} // namespace

namespace {

TEST_F(ConstraintTest, OneBoneIkAimsAScaleFreeBoneThroughItsWholeParent) {
    // Under a parent scaled (2, 0.5), a noScale bone points along its rotation sent
    // through the parent: to point at 45° it needs the direction (5, 20) = the parent's
    // inverse applied to (10, 10), a rotation of 75.964°.
    for (const char* mode : {"noScale", "noScaleOrReflection"}) {
        char json[512];
        std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"},
            {"name": "parent", "parent": "root", "scaleX": 2, "scaleY": 0.5},
            {"name": "bone", "parent": "parent", "length": 10, "inherit": "%s"},
            {"name": "target", "parent": "root", "x": 10, "y": 10}],
            "ik": [{"name": "k", "bones": ["bone"], "target": "target"}]})",
                      mode);
        const auto skeleton = skeletonOf(json);
        ASSERT_TRUE(skeleton);
        const spine::Bone& bone = *skeleton->findBone("bone");
        EXPECT_NEAR(bone.getAppliedPose().rotation, 75.964, 1e-2) << mode;
        EXPECT_NEAR(bone.getWorldRotationX(), 45, 1e-2) << mode;
        EXPECT_NEAR(bone.getWorldScaleX(), 1, 1e-4) << mode;
    }
}

} // namespace
