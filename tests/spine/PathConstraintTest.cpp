#include "SpineTest.h"

#include "spine/Angle.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using engine::Vec2;
using spine::Skeleton;

namespace {

// A path along x from (0, 0) to (100, 0), 100 long, or a quarter circle of radius 100
// from (100, 0) to (0, 100) as a Bézier (handles 55.23 along the tangents), about
// 157.08 long; three bones of 20 in a chain follow it.
constexpr const char* kStraight = "-10, 0, 0, 0, 33.33, 0, 66.67, 0, 100, 0, 110, 0";
constexpr const char* kQuarter = "100, -55.23, 100, 0, 100, 55.23, 55.23, 100, 0, 100, -55.23, 100";

struct PathCase {
    const char* name;
    const char* path;
    const char* settings;
    // Each bone's world position and rotation.
    Vec2 at[3];
    float rotation[3];
    // The first bone's world x scale.
    float scaleX = 1;
};

class PathConstraintTest : public spine_test::SpineTest, public ::testing::WithParamInterface<PathCase> {
protected:
    std::unique_ptr<Skeleton> skeletonOf(const char* path, const char* settings, const char* animation = "{}") {
        char json[2048];
        std::snprintf(json, sizeof json, R"({"skeleton": {"spine": "4.1.24"}, "bones": [{"name": "root"},
            {"name": "b0", "parent": "root", "length": 20, "y": 40},
            {"name": "b1", "parent": "b0", "length": 20, "x": 20},
            {"name": "b2", "parent": "b1", "length": 20, "x": 20}],
            "slots": [{"name": "p", "bone": "root", "attachment": "path"}],
            "path": [{"name": "follow", "bones": ["b0", "b1", "b2"], "target": "p" %s}],
            "skins": [{"name": "default", "attachments": {"p": {"path": {"type": "path", "vertexCount": 6,
                "vertices": [%s]}}}}],
            "animations": {"move": %s}})",
                      settings, path, animation);
        return spine_test::SpineTest::skeletonOf(json);
    }
};

TEST_P(PathConstraintTest, PlacesTheBonesAlongThePath) {
    const PathCase& c = GetParam();
    const auto skeleton = skeletonOf(c.path, c.settings);
    ASSERT_TRUE(skeleton);
    for (int i = 0; i < 3; ++i) {
        const spine::Bone& bone = *skeleton->findBone("b" + std::to_string(i));
        EXPECT_TRUE(bone.getWorldPosition().fuzzyEquals(c.at[i], 0.1f))
            << c.name << " bone " << i << " at " << bone.getWorldPosition().x << ", " << bone.getWorldPosition().y;
        EXPECT_NEAR(spine::angle::wrap(bone.getWorldRotationX() - c.rotation[i]), 0, 0.1) << c.name << " bone " << i;
    }
    EXPECT_NEAR(skeleton->findBone("b0")->getWorldScaleX(), c.scaleX, 1e-3) << c.name;
}

// Spacing by length: each bone's 20 plus the spacing. Percent positions and spacings
// are fractions of the path's length; proportional spacing shares the given fraction
// of it among the spaces between the bones by bone length (two spaces here: 30 each).
INSTANTIATE_TEST_SUITE_P(
    Cases, PathConstraintTest,
    ::testing::Values(
        PathCase{"by length", kStraight, R"(, "position": 0.1, "spacing": 5)", {{10, 0}, {35, 0}, {60, 0}}, {0, 0, 0}},
        PathCase{"fixed position, turned", kStraight, R"(, "positionMode": "fixed", "position": 50, "rotation": 30)",
                 {{50, 0}, {70, 0}, {90, 0}}, {30, 30, 30}},
        PathCase{"percent spacing", kStraight, R"(, "spacingMode": "percent", "spacing": 0.2)",
                 {{0, 0}, {20, 0}, {40, 0}}, {0, 0, 0}},
        PathCase{"proportional spacing", kStraight, R"(, "spacingMode": "proportional", "spacing": 0.6)",
                 {{0, 0}, {30, 0}, {60, 0}}, {0, 0, 0}},
        PathCase{"on past the end", kStraight, R"(, "position": 0.7)", {{70, 0}, {90, 0}, {110, 0}}, {0, 0, 0}},
        PathCase{"chained and stretched", kStraight, R"(, "spacing": 5, "rotateMode": "chainScale")",
                 {{0, 0}, {25, 0}, {50, 0}}, {0, 0, 0}, 1.25f},
        // Chained, each bone starts at the tip of the one before as it is turned: bones
        // of 20 spaced 15 apart end up 20 apart, off the path's points.
        PathCase{"chained at the tips", kStraight, R"(, "spacingMode": "fixed", "spacing": 15, "rotateMode": "chain")",
                 {{0, 0}, {20, 0}, {40, 0}}, {0, 0, 0}},
        // Half turned, half way to the tip: the next bone is at the path point 15 on plus
        // half of what the tip adds, (20 - 15) / 2: 17.5; the one after at the point 30
        // plus half of 20 less the 12.5 from 17.5 to it: 33.75.
        PathCase{"chained at the tips, half mixed", kStraight,
                 R"(, "spacingMode": "fixed", "spacing": 15, "rotateMode": "chain", "mixRotate": 0.5)",
                 {{0, 0}, {17.5f, 0}, {33.75f, 0}}, {0, 0, 0}},
        PathCase{"chain scaled to the spacing", kStraight,
                 R"(, "spacingMode": "fixed", "spacing": 10, "rotateMode": "chainScale")", {{0, 0}, {10, 0}, {20, 0}},
                 {0, 0, 0}, 0.5f},
        PathCase{"half the translation", kStraight, R"(, "position": 0.5, "mixX": 0.5, "mixRotate": 0)",
                 {{25, 20}, {45, 20}, {65, 20}}, {0, 0, 0}},
        PathCase{"halfway round the quarter circle", kQuarter, R"(, "position": 0.5, "spacingMode": "fixed")",
                 {{70.711f, 70.711f}, {70.711f, 70.711f}, {70.711f, 70.711f}}, {135, 135, 135}},
        PathCase{"the quarter circle's start", kQuarter, R"(, "spacingMode": "fixed")",
                 {{100, 0}, {100, 0}, {100, 0}}, {90, 90, 90}}));

TEST_F(PathConstraintTest, BonesListedTipFirstAreEachPlacedAndTheirChildrenFollow) {
    // b2 is listed first, so it goes first on the path: at 10 (position 0.1), then b1 at
    // 10 + 20 + 5, b0 at 60. "hand", 20 along b2 and not constrained, follows b2.
    const auto skeleton = spine_test::SpineTest::skeletonOf(R"({"bones": [{"name": "root"},
        {"name": "b0", "parent": "root", "length": 20, "y": 40},
        {"name": "b1", "parent": "b0", "length": 20, "x": 20, "rotation": 30},
        {"name": "b2", "parent": "b1", "length": 20, "x": 20, "rotation": -50},
        {"name": "hand", "parent": "b2", "x": 20}],
        "slots": [{"name": "p", "bone": "root", "attachment": "path"}],
        "path": [{"name": "follow", "bones": ["b2", "b1", "b0"], "target": "p", "position": 0.1, "spacing": 5}],
        "skins": [{"name": "default", "attachments": {"p": {"path": {"type": "path", "vertexCount": 6,
            "vertices": [-10, 0, 0, 0, 33.33, 0, 66.67, 0, 100, 0, 110, 0]}}}}]})");
    ASSERT_TRUE(skeleton);
    const auto at = [&](const char* name) { return skeleton->findBone(name)->getWorldPosition(); };
    EXPECT_TRUE(at("b2").fuzzyEquals({10, 0}, 0.05f)) << at("b2").x << ", " << at("b2").y;
    EXPECT_TRUE(at("b1").fuzzyEquals({35, 0}, 0.05f)) << at("b1").x << ", " << at("b1").y;
    EXPECT_TRUE(at("b0").fuzzyEquals({60, 0}, 0.05f)) << at("b0").x << ", " << at("b0").y;
    EXPECT_TRUE(at("hand").fuzzyEquals({30, 0}, 0.05f)) << at("hand").x << ", " << at("hand").y;
    for (const char* name : {"b0", "b1", "b2"}) EXPECT_NEAR(skeleton->findBone(name)->getWorldRotationX(), 0, 0.05) << name;
    // Their poses hold what they were given: b1 stands 25 back along b0.
    EXPECT_NEAR(skeleton->findBone("b1")->getAppliedPose().x, -25, 0.05);
}

TEST_F(PathConstraintTest, LengthSpacingGrowsWithTheBonesScale) {
    // b0 (and so the bones below it) scaled 2: each bone 40 long in the world, and the
    // spacing of 5 grows with it: (20 + 5) * 40 / 20 = 50 from one to the next.
    const auto skeleton = spine_test::SpineTest::skeletonOf(R"({"bones": [{"name": "root"},
        {"name": "b0", "parent": "root", "length": 20, "scaleX": 2},
        {"name": "b1", "parent": "b0", "length": 20, "x": 20}],
        "slots": [{"name": "p", "bone": "root", "attachment": "path"}],
        "path": [{"name": "follow", "bones": ["b0", "b1"], "target": "p", "spacing": 5}],
        "skins": [{"name": "default", "attachments": {"p": {"path": {"type": "path", "vertexCount": 6,
            "vertices": [-10, 0, 0, 0, 33.33, 0, 66.67, 0, 100, 0, 110, 0]}}}}]})");
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->findBone("b1")->getWorldPosition().fuzzyEquals({50, 0}, 0.05f))
        << skeleton->findBone("b1")->getWorldPosition().x;
}

TEST_F(PathConstraintTest, TimelinesMoveTheBonesAlong) {
    const auto skeleton = skeletonOf(kStraight, R"(, "spacingMode": "fixed", "spacing": 10)",
                                     R"({"path": {"follow": {"position": [{"value": 0}, {"time": 1, "value": 1}],
                                         "spacing": [{"value": 10}, {"time": 1, "value": 30}],
                                         "mix": [{"mixRotate": 1, "mixX": 1}, {"time": 1, "mixRotate": 0, "mixX": 0, "mixY": 1}]}}})");
    ASSERT_TRUE(skeleton);
    skeleton->setToSetupPose();
    data_->findAnimation("move")->apply(*skeleton, 0.5f);
    skeleton->updateWorldTransform();
    const spine::PathConstraintData::Settings& settings = skeleton->getPathConstraints()[0].getSettings();
    EXPECT_FLOAT_EQ(settings.position, 0.5f);
    EXPECT_FLOAT_EQ(settings.spacing, 20);
    EXPECT_FLOAT_EQ(settings.mixRotate, 0.5f);
    EXPECT_FLOAT_EQ(settings.mixX, 0.5f);
    EXPECT_FLOAT_EQ(settings.mixY, 1);
    // The first bone: x halfway from 0 to 50, y all the way from 40 to the path.
    EXPECT_TRUE(skeleton->findBone("b0")->getWorldPosition().fuzzyEquals({25, 0}, 0.1f));
    EXPECT_EQ(data_->findAnimation("move")->getTimelineKinds(), std::vector<std::string>{"path"});
}

TEST_F(PathConstraintTest, WithoutConstantSpeedEachCurveIsWalkedEvenlyInItsParameter) {
    // A straight curve from 0 to 100 whose handles crowd its start (10 and 20): halfway
    // in its parameter the weights of the four points are 1/8, 3/8, 3/8 and 1/8, so it
    // is at 3.75 + 7.5 + 12.5 = 23.75. Halfway by length is found on the curve's ten
    // chords: 50 lies between the chord ends at u = 0.7 (45.01) and 0.8 (59.84), so at
    // u = 0.7336, which is at 49.651.
    for (const auto& [speed, x] : {std::pair<const char*, float>{"false", 23.75f}, {"true", 49.651f}}) {
        char json[1024];
        std::snprintf(json, sizeof json, R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "length": 1}],
            "slots": [{"name": "p", "bone": "root", "attachment": "line"}],
            "path": [{"name": "follow", "bones": ["b"], "target": "p", "position": 0.5}],
            "skins": [{"name": "default", "attachments": {"p": {"line": {"type": "path", "constantSpeed": %s,
                "lengths": [100], "vertexCount": 6, "vertices": [0, 0, 0, 0, 10, 0, 20, 0, 100, 0, 110, 0]}}}}]})",
                      speed);
        const auto data = readText(json);
        ASSERT_TRUE(data);
        Skeleton skeleton(data);
        EXPECT_NEAR(skeleton.findBone("b")->getWorldPosition().x, x, 1e-2) << "constant speed " << speed;
    }
}

TEST_F(PathConstraintTest, AClosedPathRunsRoundAgain) {
    const auto closed = readText(R"({"bones": [{"name": "root"}, {"name": "b", "parent": "root", "length": 1}],
        "slots": [{"name": "p", "bone": "root", "attachment": "loop"}],
        "path": [{"name": "follow", "bones": ["b"], "target": "p", "position": 1.25}],
        "skins": [{"name": "default", "attachments": {"p": {"loop": {"type": "path", "closed": true, "vertexCount": 6,
            "vertices": [0, 0, 0, 0, 33.33, 0, 100, 0, 100, 0, 66.67, 0]}}}}]})");
    ASSERT_TRUE(closed);
    // Out 100 along x and back: 200 round, so 125% is 50 along the way out.
    Skeleton loop(closed);
    EXPECT_TRUE(loop.findBone("b")->getWorldPosition().fuzzyEquals({50, 0}, 0.1f))
        << loop.findBone("b")->getWorldPosition().x;
}

} // namespace
