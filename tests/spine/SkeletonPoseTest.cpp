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
using spine_test::expectBox;

namespace {

using SkeletonPoseTest = spine_test::SpineTest;

void expectAxes(const AffineTransform& m, Vec2 xAxis, Vec2 yAxis, const std::string& what) {
    EXPECT_TRUE(Vec2(m.a, m.b).fuzzyEquals(xAxis, 1e-4f)) << what << ": x axis (" << m.a << ", " << m.b << ")";
    EXPECT_TRUE(Vec2(m.c, m.d).fuzzyEquals(yAxis, 1e-4f)) << what << ": y axis (" << m.c << ", " << m.d << ")";
}

TEST_F(SkeletonPoseTest, RegionOnAQuarterTurnedBoneLiesAcross) {
    const auto skeleton = skeletonOf(R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "rotation": 90}],
        "slots": [{"name": "s", "bone": "b", "attachment": "red"}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 10, "height": 20}}}}]})");
    ASSERT_TRUE(skeleton);
    expectBox(skeleton->getBounds(), -10, -5, 20, 10);

    // The skeleton's position moves the root and everything on it.
    skeleton->setPosition({100, 50});
    skeleton->updateWorldTransform();
    expectBox(skeleton->getBounds(), 90, 45, 20, 10);
}

TEST_F(SkeletonPoseTest, NothingShownGivesAnEmptyBoxAtThePosition) {
    const auto skeleton =
        skeletonOf(R"({"bones": [{"name": "root", "x": 3}], "slots": [{"name": "s", "bone": "root"}]})");
    ASSERT_TRUE(skeleton);
    skeleton->setPosition({5, 6});
    skeleton->updateWorldTransform();
    expectBox(skeleton->getBounds(), 5, 6, 0, 0);
    EXPECT_TRUE(skeleton->getBones()[0].getWorldPosition().fuzzyEquals({8, 6}, 1e-5f));
}

// A parent turned 90° and scaled (2, ±3); a child 10 along it that takes from it what its
// inheritance says. The child's own pose: turned 30°, scaled 1.5 along x, sheared 10°.
struct InheritCase {
    const char* key;
    const char* mode;
    float parentScaleY;
    Vec2 basisX, basisY;
    // The parent's y axis sheared by this many degrees more.
    float parentShearY = 0;
};

class InheritTest : public SkeletonPoseTest, public ::testing::WithParamInterface<InheritCase> {};

TEST_P(InheritTest, ChildTakesWhatItsModeKeeps) {
    const InheritCase& c = GetParam();
    char json[512];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"},
        {"name": "parent", "parent": "root", "rotation": 90, "scaleX": 2, "scaleY": %g, "shearY": %g},
        {"name": "child", "parent": "parent", "x": 10, "rotation": 30, "scaleX": 1.5, "shearY": 10, "%s": "%s"}]})",
                  static_cast<double>(c.parentScaleY), static_cast<double>(c.parentShearY), c.key, c.mode);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    spine::Bone& child = *skeleton->findBone("child");
    expectAxes(child.getParentBasis(), c.basisX, c.basisY, c.mode);

    // The position always follows the whole parent: 10 along its x axis (0, 2).
    EXPECT_TRUE(child.getWorldPosition().fuzzyEquals({0, 20}, 1e-4f)) << c.mode;
    const float r = spine::angle::toRadians(30), s = spine::angle::toRadians(130);
    const AffineTransform local{1.5f * std::cos(r), 1.5f * std::sin(r), std::cos(s), std::sin(s), 0, 0};
    const AffineTransform expected = child.getParentBasis().concat(local);
    expectAxes(child.getWorldTransform(), {expected.a, expected.b}, {expected.c, expected.d}, c.mode);

    // Setting the world transform finds a pose that gives it back.
    const AffineTransform world = child.getWorldTransform();
    child.setWorldTransform(world);
    const spine::BonePose& pose = child.getAppliedPose();
    EXPECT_NEAR(pose.rotation, 30, 1e-3) << c.mode;
    EXPECT_NEAR(pose.scaleX, 1.5, 1e-4) << c.mode;
    EXPECT_NEAR(pose.scaleY, 1, 1e-4) << c.mode;
    EXPECT_NEAR(pose.shearY, 10, 1e-3) << c.mode;
    EXPECT_TRUE(Vec2(pose.x, pose.y).fuzzyEquals({10, 0}, 1e-4f)) << c.mode;
    child.updateWorldTransform();
    expectAxes(child.getWorldTransform(), {world.a, world.b}, {world.c, world.d}, c.mode);
}

// The parent's x axis is (0, 2), its y axis (-3, 0) or mirrored (3, 0).
// noRotationOrReflection keeps the parent's scale along its own axes: its x axis, a y
// axis square to it as long as keeps the area (6 / 2 = 3 across), and the bone's rotation
// counted from the parent's x axis; turned back by that axis's 90° this is (3, 0), (0, 2)
// whatever the mirror. The scale-free modes send the bone's own 30° direction through
// the parent, (0.866 * (0, 2) + 0.5 * (-3, 0)) = (-1.5, 1.732), make it unit length,
// (-0.654654, 0.755929) at 130.89°, and put the bone's unscaled pose on it: the basis
// turns by 100.89°. Mirrored, the direction is (1.5, 1.732); noScale keeps the mirror
// (its second axis flipped), noScaleOrReflection does not.
INSTANTIATE_TEST_SUITE_P(
    Modes, InheritTest,
    ::testing::Values(InheritCase{"inherit", "normal", 3, {0, 2}, {-3, 0}},
                      InheritCase{"transform", "onlyTranslation", 3, {1, 0}, {0, 1}},
                      InheritCase{"inherit", "noRotationOrReflection", 3, {3, 0}, {0, 2}},
                      InheritCase{"transform", "noScale", 3, {-0.188982f, 0.981981f}, {-0.981981f, -0.188982f}},
                      InheritCase{"inherit", "noScaleOrReflection", 3, {-0.188982f, 0.981981f}, {-0.981981f, -0.188982f}},
                      InheritCase{"inherit", "normal", -3, {0, 2}, {3, 0}},
                      InheritCase{"inherit", "noRotationOrReflection", -3, {3, 0}, {0, 2}},
                      InheritCase{"inherit", "noScale", -3, {0.188982f, 0.981981f}, {0.981981f, -0.188982f}},
                      InheritCase{"transform", "noScaleOrReflection", -3, {0.944911f, 0.327327f}, {-0.327327f, 0.944911f}},
                      // Sheared 30° more, the parent's y axis points at 210°: (-2.598, -1.5)
                      // at length 3, and it sends the bone's direction elsewhere too.
                      InheritCase{"inherit", "normal", 3, {0, 2}, {-2.598076f, -1.5f}, 30},
                      InheritCase{"inherit", "onlyTranslation", 3, {1, 0}, {0, 1}, 30},
                      InheritCase{"inherit", "noRotationOrReflection", 3, {2.598076f, 0}, {0, 2}, 30},
                      InheritCase{"inherit", "noScale", 3, {-0.389306f, 0.921108f}, {-0.921108f, -0.389306f}, 30},
                      InheritCase{"inherit", "noScaleOrReflection", -3, {0.844574f, 0.535439f}, {-0.535439f, 0.844574f}, 30}));

// A bone 50 long turned 30° (direction (0.866025, 0.5)) on a parent mirrored across y,
// scale (-1, 1), or turned 90° and scaled (1.5, 0.6): x axis (0, 1.5), y axis (-0.6, 0).
struct InheritWorldCase {
    const char* mode;
    const char* parent;
    Vec2 xAxis, yAxis;
};

class InheritWorldTest : public SkeletonPoseTest, public ::testing::WithParamInterface<InheritWorldCase> {};

TEST_P(InheritWorldTest, PointsWhereTheModeSends) {
    const InheritWorldCase& c = GetParam();
    char json[512];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"}, {"name": "parent", "parent": "root", %s},
        {"name": "child", "parent": "parent", "rotation": 30, "length": 50, "inherit": "%s"}]})",
                  c.parent, c.mode);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const std::string what = std::string(c.mode) + " under " + c.parent;
    expectAxes(skeleton->findBone("child")->getWorldTransform(), c.xAxis, c.yAxis, what);
}

constexpr const char* kMirrored = R"("scaleX": -1)";
constexpr const char* kUneven = R"("rotation": 90, "scaleX": 1.5, "scaleY": 0.6)";

// Mirrored: normal and noScale mirror the bone's direction to (-0.866, 0.5) and keep the
// mirror; noScaleOrReflection turns the same way but unmirrored; a mirror has no turn or
// scale, so noRotationOrReflection leaves the bone as it is. Uneven: normal sends the
// bone's axes through the parent, x to 0.866 (0, 1.5) + 0.5 (-0.6, 0) = (-0.3, 1.299);
// noRotationOrReflection scales along the parent's axes, 1.5 along its x axis (90°) and
// 0.9 / 1.5 = 0.6 across, with the bone's 30° counted from that axis: x (0.6 * 0.866,
// 1.5 * 0.5) = (0.5196, 0.75); the scale-free modes take the unit direction of
// (-0.3, 1.299), (-0.225018, 0.974355), the tip 11.25 left of the bone instead of at
// 120°, which the parent's turn alone would give.
INSTANTIATE_TEST_SUITE_P(
    Parents, InheritWorldTest,
    ::testing::Values(InheritWorldCase{"normal", kMirrored, {-0.866025f, 0.5f}, {0.5f, 0.866025f}},
                      InheritWorldCase{"onlyTranslation", kMirrored, {0.866025f, 0.5f}, {-0.5f, 0.866025f}},
                      InheritWorldCase{"noRotationOrReflection", kMirrored, {0.866025f, 0.5f}, {-0.5f, 0.866025f}},
                      InheritWorldCase{"noScale", kMirrored, {-0.866025f, 0.5f}, {0.5f, 0.866025f}},
                      InheritWorldCase{"noScaleOrReflection", kMirrored, {-0.866025f, 0.5f}, {-0.5f, -0.866025f}},
                      InheritWorldCase{"normal", kUneven, {-0.3f, 1.299038f}, {-0.519615f, -0.75f}},
                      InheritWorldCase{"onlyTranslation", kUneven, {0.866025f, 0.5f}, {-0.5f, 0.866025f}},
                      InheritWorldCase{"noRotationOrReflection", kUneven, {0.519615f, 0.75f}, {-0.3f, 1.299038f}},
                      InheritWorldCase{"noScale", kUneven, {-0.225018f, 0.974355f}, {-0.974355f, -0.225018f}},
                      InheritWorldCase{"noScaleOrReflection", kUneven, {-0.225018f, 0.974355f},
                                       {-0.974355f, -0.225018f}}));

TEST_F(SkeletonPoseTest, WeightedMeshFollowsEveryBoneByItsWeight) {
    // Vertex 0 on "a" alone, vertex 1 half on "a" and half on "b", vertex 2 on "b";
    // "b" stands at (100, 0) turned 90°.
    const auto skeleton = skeletonOf(R"({"bones": [{"name": "root"}, {"name": "a", "parent": "root"},
            {"name": "b", "parent": "root", "x": 100, "rotation": 90}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": [{"name": "default", "attachments": {"s": {"m": {"type": "mesh", "path": "white",
            "uvs": [0, 1, 1, 1, 0, 0], "triangles": [0, 1, 2],
            "vertices": [1, 1, 0, 0, 1,  2, 1, 10, 0, 0.5, 2, 10, 0, 0.5,  1, 2, 0, 20, 1]}}}}]})");
    ASSERT_TRUE(skeleton);
    std::vector<Vec2> vertices;
    const spine::Slot& slot = skeleton->getSlots()[0];
    slot.getAttachment()->computeWorldVertices(*skeleton, slot, vertices);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_TRUE(vertices[0].fuzzyEquals({0, 0}, 1e-4f));
    EXPECT_TRUE(vertices[1].fuzzyEquals({55, 5}, 1e-4f));
    EXPECT_TRUE(vertices[2].fuzzyEquals({80, 0}, 1e-4f));

    skeleton->findBone("a")->getPose().rotation = 90;
    skeleton->updateWorldTransform();
    slot.getAttachment()->computeWorldVertices(*skeleton, slot, vertices);
    EXPECT_TRUE(vertices[1].fuzzyEquals({50, 10}, 1e-4f));
    EXPECT_TRUE(vertices[2].fuzzyEquals({80, 0}, 1e-4f));
    expectBox(skeleton->getBounds(), 0, 0, 80, 10);
}

// An arm of 50 and 40 from the origin of a root that may be turned; the target is given
// in the root's space.
struct IkCase {
    const char* name;
    float rootRotation;
    Vec2 target;
    const char* bones;
    bool bendPositive;
    float mix;
    float upperRotation;
    float lowerRotation;
    Vec2 tip;
};

class IkTest : public SkeletonPoseTest, public ::testing::WithParamInterface<IkCase> {};

TEST_P(IkTest, TurnsTheBonesTowardsTheTarget) {
    const IkCase& c = GetParam();
    char json[768];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root", "rotation": %g},
        {"name": "upper", "parent": "root", "length": 50}, {"name": "lower", "parent": "upper", "x": 50, "length": 40},
        {"name": "target", "parent": "root", "x": %g, "y": %g}],
        "ik": [{"name": "k", "bones": [%s], "target": "target", "bendPositive": %s, "mix": %g}]})",
                  static_cast<double>(c.rootRotation), static_cast<double>(c.target.x), static_cast<double>(c.target.y),
                  c.bones, c.bendPositive ? "true" : "false", static_cast<double>(c.mix));
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const spine::Bone& upper = *skeleton->findBone("upper");
    const spine::Bone& lower = *skeleton->findBone("lower");
    EXPECT_NEAR(spine::angle::wrap(upper.getWorldRotationX() - c.rootRotation - c.upperRotation), 0, 1e-2) << c.name;
    EXPECT_NEAR(spine::angle::wrap(lower.getWorldRotationX() - c.rootRotation - c.lowerRotation), 0, 1e-2) << c.name;
    const Vec2 tip = skeleton->findBone("root")->getWorldTransform().inverse().apply(
        lower.getWorldTransform().apply({lower.getData().length, 0}));
    EXPECT_TRUE(tip.fuzzyEquals(c.tip, 1e-2f)) << c.name << ": tip at " << tip.x << ", " << tip.y;
    // The animated pose itself is left alone: only what is applied changes.
    EXPECT_FLOAT_EQ(upper.getPose().rotation, 0) << c.name;
}

// Two bones reaching (60, 30): 67.08 away, the elbow 36.40° off the line at 26.57°.
INSTANTIATE_TEST_SUITE_P(
    Cases, IkTest,
    ::testing::Values(
        IkCase{"bends the positive way", 0, {60, 30}, R"("upper", "lower")", true, 1, -9.826f, 74.435f, {60, 30}},
        IkCase{"bends the negative way", 0, {60, 30}, R"("upper", "lower")", false, 1, 62.956f, -21.305f, {60, 30}},
        IkCase{"under a turned root", 30, {60, 30}, R"("upper", "lower")", true, 1, -9.826f, 74.435f, {60, 30}},
        IkCase{"out of reach points straight", 0, {200, 0}, R"("upper", "lower")", true, 1, 0, 0, {90, 0}},
        IkCase{"out of reach upwards", 0, {0, 200}, R"("upper", "lower")", true, 1, 90, 90, {0, 90}},
        IkCase{"too close folds back", 0, {5, 0}, R"("upper", "lower")", true, 1, 0, 180, {10, 0}},
        IkCase{"no mix leaves the pose", 0, {0, 60}, R"("upper", "lower")", true, 0, 0, 0, {90, 0}},
        IkCase{"one bone aims", 0, {0, 50}, R"("upper")", true, 1, 90, 90, {0, 90}},
        IkCase{"one bone half mixed", 0, {0, 50}, R"("upper")", true, 0.5f, 45, 45,
               {90 * std::sqrt(0.5f), 90 * std::sqrt(0.5f)}},
        IkCase{"one bone under a turned root", 30, {-50, 0}, R"("upper")", true, 1, 180, 180, {-90, 0}}));

// A target bone at (10, 20) turned 30°, scaled (2, 1.5), sheared 20°; the constrained
// bone at (-10, 0) turned 20°.
struct TransformCase {
    const char* name;
    const char* settings;
    float rotation;
    Vec2 position;
    float scaleX, scaleY;
    float shear;
};

class TransformTest : public SkeletonPoseTest, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, TakesItsShareOfTheTarget) {
    const TransformCase& c = GetParam();
    char json[768];
    std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"},
        {"name": "target", "parent": "root", "x": 10, "y": 20, "rotation": 30, "scaleX": 2, "scaleY": 1.5, "shearY": 20},
        {"name": "bone", "parent": "root", "x": -10, "rotation": 20}],
        "transform": [{"name": "t", "bones": ["bone"], "target": "target", %s}]})",
                  c.settings);
    const auto skeleton = skeletonOf(json);
    ASSERT_TRUE(skeleton);
    const spine::Bone& bone = *skeleton->findBone("bone");
    const AffineTransform& w = bone.getWorldTransform();
    EXPECT_NEAR(spine::angle::wrap(bone.getWorldRotationX() - c.rotation), 0, 1e-3) << c.name;
    EXPECT_TRUE(bone.getWorldPosition().fuzzyEquals(c.position, 1e-3f))
        << c.name << ": at " << w.tx << ", " << w.ty;
    EXPECT_NEAR(bone.getWorldScaleX(), c.scaleX, 1e-4) << c.name;
    EXPECT_NEAR(bone.getWorldScaleY(), c.scaleY, 1e-4) << c.name;
    EXPECT_NEAR(spine::angle::wrap(spine::angle::of(w.c, w.d) - spine::angle::of(w.a, w.b) - 90), c.shear, 1e-3)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransformTest,
    ::testing::Values(
        TransformCase{"rotation with an offset", R"("rotation": 10, "mixX": 0, "mixScaleX": 0, "mixShearY": 0)", 40,
                      {-10, 0}, 1, 1, 0},
        TransformCase{"half the translation", R"("mixRotate": 0, "mixX": 0.5, "mixScaleX": 0, "mixShearY": 0)", 20,
                      {0, 10}, 1, 1, 0},
        TransformCase{"translation to an offset point", R"("x": 5, "mixRotate": 0, "mixScaleX": 0, "mixShearY": 0)", 20,
                      {10 + 5 * std::sqrt(3.f), 25}, 1, 1, 0},
        TransformCase{"scale", R"("mixRotate": 0, "mixX": 0, "mixShearY": 0)", 20, {-10, 0}, 2, 1.5f, 0},
        TransformCase{"shear", R"("mixRotate": 0, "mixX": 0, "mixScaleX": 0)", 20, {-10, 0}, 1, 1, 20},
        TransformCase{"relative rotation", R"("relative": true, "mixX": 0, "mixScaleX": 0, "mixShearY": 0)", 50,
                      {-10, 0}, 1, 1, 0},
        TransformCase{"relative scale", R"("relative": true, "mixRotate": 0, "mixX": 0, "mixShearY": 0)", 20, {-10, 0},
                      2, 1.5f, 0},
        TransformCase{"local", R"("local": true, "mixScaleX": 0, "mixShearY": 0)", 30, {10, 20}, 1, 1, 0},
        TransformCase{"local and relative", R"("local": true, "relative": true, "mixScaleX": 0, "mixShearY": 0)", 50,
                      {0, 20}, 1, 1, 0},
        TransformCase{"3.8 mix names", R"("local": true, "rotateMix": 0.5, "translateMix": 0, "scaleMix": 0, "shearMix": 0)",
                      25, {-10, 0}, 1, 1, 0},
        // A negative mix moves the bone away from the target by that share: 20 from -10
        // to the target's 10 along x, 20 along y, 10° of turn, 1 and 0.5 of scale.
        TransformCase{"negative translation", R"("mixRotate": 0, "mixX": -1, "mixScaleX": 0, "mixShearY": 0)", 20,
                      {-30, -20}, 1, 1, 0},
        TransformCase{"negative rotation", R"("mixRotate": -0.5, "mixX": 0, "mixScaleX": 0, "mixShearY": 0)", 15,
                      {-10, 0}, 1, 1, 0},
        TransformCase{"negative scale", R"("mixRotate": 0, "mixX": 0, "mixScaleX": -0.5, "mixShearY": 0)", 20,
                      {-10, 0}, 0.5f, 0.75f, 0},
        TransformCase{"negative, local", R"("local": true, "mixRotate": 0, "mixX": -1, "mixScaleX": 0, "mixShearY": 0)",
                      20, {-30, -20}, 1, 1, 0},
        TransformCase{"negative, relative",
                      R"("relative": true, "mixRotate": 0, "mixX": -1, "mixScaleX": 0, "mixShearY": 0)", 20,
                      {-20, -20}, 1, 1, 0}));

} // namespace

namespace {

TEST_F(SkeletonPoseTest, AnInheritTimelineSwitchesWhatABoneTakesFromItsParent) {
    // Under a parent turned 90°, the child turns with it until the key at 0.5 s makes
    // it take only its parent's position; the setup pose brings the normal mode back.
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.2.22"}, "bones": [{"name": "root"},
        {"name": "parent", "parent": "root", "rotation": 90}, {"name": "child", "parent": "parent", "x": 10}],
        "animations": {"switch": {"bones": {"child": {"inherit": [{}, {"time": 0.5, "inherit": "onlyTranslation"}]}}}}})");
    ASSERT_TRUE(skeleton);
    const spine::Animation& animation = *data_->findAnimation("switch");
    const spine::Bone& child = *skeleton->findBone("child");
    for (const auto& [time, rotation] : {std::pair{0.25f, 90.f}, std::pair{0.75f, 0.f}}) {
        skeleton->setToSetupPose();
        animation.apply(*skeleton, time);
        skeleton->updateWorldTransform();
        EXPECT_NEAR(child.getWorldRotationX(), rotation, 1e-3) << time;
        EXPECT_TRUE(child.getWorldPosition().fuzzyEquals({0, 10}, 1e-4f)) << time;
    }
    skeleton->setToSetupPose();
    skeleton->updateWorldTransform();
    EXPECT_NEAR(child.getWorldRotationX(), 90, 1e-3);
    EXPECT_EQ(animation.getTimelineKinds(), std::vector<std::string>{"inherit"});
}

} // namespace
