#include "SpineTest.h"

#include "spine/AnimationState.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using spine::Bone;
using spine::Skeleton;

namespace {

constexpr float kFrame = 1.f / 60;

class PhysicsTest : public spine_test::SpineTest {
protected:
    // "mover" carries "weight" (100 long); the physics constraint "p" on the weight has
    // the settings given, the rest at the format's defaults (inertia 1, strength 100,
    // damping 1, mass 1, 60 steps a second, reference scale 100).
    std::unique_ptr<Skeleton> rig(const char* settings, const char* weight = "", const char* animations = "{}") {
        char json[2048];
        std::snprintf(json, sizeof json, R"({"skeleton": {"spine": "4.2.22"}, "bones": [{"name": "root"},
            {"name": "mover", "parent": "root"}, {"name": "weight", "parent": "mover", "length": 100 %s}],
            "physics": [{"name": "p", "bone": "weight", %s}], "animations": %s})",
                      weight, settings, animations);
        return skeletonOf(json);
    }
    static void frame(Skeleton& skeleton, float dt = kFrame) {
        skeleton.update(dt);
        skeleton.updateWorldTransform();
    }
};

TEST_F(PhysicsTest, AMovedBoneLagsBehindAndSpringsBackStepByStep) {
    const auto skeleton = rig(R"("x": 1, "damping": 0.9)");
    ASSERT_TRUE(skeleton);
    const Bone& weight = *skeleton->findBone("weight");
    // The first pose is where the swing starts from, wherever the setup pose was.
    skeleton->findBone("mover")->getPose().x = 30;
    frame(*skeleton);
    EXPECT_FLOAT_EQ(weight.getWorldPosition().x, 30);
    skeleton->findBone("mover")->getPose().x = 0;
    skeleton->resetPhysics();
    frame(*skeleton, 0);
    // The carrier jumps 10 to the left; with inertia 1 the weight stays behind: offset
    // 10. One step of 1/60 s: v = -10 * 100 / 60 = -16.667, x = 10 + v / 60 = 9.72222,
    // then v is damped to -15. The next: v = -15 - 9.72222 * 100 / 60 = -31.2037,
    // x = 9.72222 - 31.2037 / 60 = 9.20216.
    skeleton->findBone("mover")->getPose().x = -10;
    frame(*skeleton);
    EXPECT_NEAR(weight.getWorldPosition().x, -10 + 9.72222f, 1e-4);
    frame(*skeleton);
    EXPECT_NEAR(weight.getWorldPosition().x, -10 + 9.20216f, 1e-4);
    EXPECT_FLOAT_EQ(weight.getWorldPosition().y, 0) << "only x takes the simulation";
    // Posing again without time passing shows the same.
    skeleton->updateWorldTransform();
    EXPECT_NEAR(weight.getWorldPosition().x, -10 + 9.20216f, 1e-4);
}

TEST_F(PhysicsTest, APendulumSettlesAtTheRateItsDampingSets) {
    // A bone lying flat, turned by gravity alone (no spring): it swings down and comes
    // to rest hanging straight down. Each step maps (angle, speed) linearly near rest
    // with determinant d = damping^(60 * step), so a swing shrinks by sqrt(d) a step:
    // from one peak to the next, n steps apart, by 0.99^(n / 2).
    const auto skeleton = rig(R"("rotate": 1, "strength": 0, "gravity": 10, "damping": 0.99)");
    ASSERT_TRUE(skeleton);
    const Bone& weight = *skeleton->findBone("weight");
    std::vector<float> swing;
    for (int i = 0; i < 30 * 60; ++i) {
        frame(*skeleton);
        swing.push_back(weight.getWorldRotationX() + 90);
    }
    std::vector<std::size_t> peaks;
    for (std::size_t i = 1; i + 1 < swing.size(); ++i) {
        if (swing[i] > swing[i - 1] && swing[i] >= swing[i + 1] && swing[i] > 1e-3f) peaks.push_back(i);
    }
    ASSERT_GE(peaks.size(), 6u);
    // The first swings are too wide to be near rest.
    for (std::size_t p = 3; p < 6; ++p) {
        const double expected = std::pow(0.99, static_cast<double>(peaks[p] - peaks[p - 1]) / 2);
        EXPECT_NEAR(swing[peaks[p]] / swing[peaks[p - 1]], expected, 0.015 * expected) << "peak " << p;
    }
    EXPECT_NEAR(swing.back(), 0, 0.05) << "it hangs straight down";
    EXPECT_NEAR(weight.getWorldPosition().x, 0, 1e-4) << "only rotation takes the simulation";
}

// Wind pushes along x and gravity down, against the spring: at rest the offset is
// force * reference scale / strength, here 2 * 100 / 100 = 2 px.
struct ForceCase {
    const char* name;
    const char* settings;
    float x, y;
};

class PhysicsForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceTest, ComesToRestWhereTheSpringHoldsTheForce) {
    const ForceCase& c = GetParam();
    const auto skeleton = rig(c.settings);
    ASSERT_TRUE(skeleton);
    for (int i = 0; i < 10 * 60; ++i) frame(*skeleton);
    const engine::Vec2 at = skeleton->findBone("weight")->getWorldPosition();
    EXPECT_NEAR(at.x, c.x, 1e-3) << c.name;
    EXPECT_NEAR(at.y, c.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Forces, PhysicsForceTest,
    ::testing::Values(ForceCase{"wind", R"("x": 1, "y": 1, "wind": 2, "damping": 0.5)", 2, 0},
                      ForceCase{"gravity", R"("x": 1, "y": 1, "gravity": 2, "damping": 0.5)", 0, -2},
                      ForceCase{"both, half mixed", R"("x": 1, "y": 1, "wind": 2, "gravity": 2, "damping": 0.5, "mix": 0.5)",
                                1, -1},
                      ForceCase{"heavier bends no further", R"("x": 1, "wind": 2, "mass": 4, "damping": 0.5)", 2, 0},
                      ForceCase{"x only", R"("x": 1, "wind": 2, "gravity": 2, "damping": 0.5)", 2, 0}));

TEST_F(PhysicsTest, WindTurnsAnUprightBoneTowardsPlusX) {
    // Upright (90°), wind 1: at rest the spring's pull r * 100 meets the wind's turn
    // 1 * sin(90° + r) * length / reference scale = cos r, so r = -cos(r) / 100:
    // -0.0099995 rad, the tip leaning 0.573° towards +x.
    const auto skeleton = rig(R"("rotate": 1, "wind": 1, "damping": 0.5)", R"(, "rotation": 90)");
    ASSERT_TRUE(skeleton);
    for (int i = 0; i < 10 * 60; ++i) frame(*skeleton);
    EXPECT_NEAR(skeleton->findBone("weight")->getWorldRotationX(), 90 - 0.57293, 1e-3);
}

TEST_F(PhysicsTest, AResetKeyLeavesTheBoneAtRestInItsPose) {
    // The carrier jumps to x = -10 at 0.05 s and stays; the weight swings after it until
    // the reset key at 0.5 s, from which it stands still where the carrier put it.
    const auto skeleton = rig(R"("x": 1, "damping": 0.99)", "",
                              R"({"jump": {"bones": {"mover": {"translate": [{"curve": "stepped"}, {"time": 0.05, "x": -10}]}},
                                           "physics": {"p": {"reset": [{"time": 0.5}]}}}})");
    ASSERT_TRUE(skeleton);
    spine::AnimationState state(data_);
    ASSERT_TRUE(state.setAnimation(0, "jump", false));
    const Bone& weight = *skeleton->findBone("weight");
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            state.update(kFrame);
            skeleton->update(kFrame);
            state.apply(*skeleton);
            skeleton->updateWorldTransform();
        }
    };
    play(29);
    EXPECT_GT(std::fabs(weight.getWorldPosition().x + 10), 1) << "still swinging just before the key";
    play(1);
    EXPECT_FLOAT_EQ(weight.getWorldPosition().x, -10);
    play(30);
    EXPECT_FLOAT_EQ(weight.getWorldPosition().x, -10) << "and at rest after it";

    // Moved again, it swings; the skeleton's own reset stops that too.
    skeleton->findBone("mover")->getPose().x = 0;
    state.clearTracks();
    play(5);
    EXPECT_GT(std::fabs(weight.getWorldPosition().x), 1);
    skeleton->resetPhysics();
    play(5);
    EXPECT_FLOAT_EQ(weight.getWorldPosition().x, 0);
}

TEST_F(PhysicsTest, TimelinesKeyTheSettingsOfOneOrEveryGlobalConstraint) {
    const auto skeleton = skeletonOf(R"({"skeleton": {"spine": "4.2.22"}, "bones": [{"name": "root"},
        {"name": "a", "parent": "root"}, {"name": "b", "parent": "root"}],
        "physics": [{"name": "pa", "bone": "a", "x": 1, "windGlobal": true}, {"name": "pb", "bone": "b", "x": 1}],
        "animations": {"keys": {"physics": {"": {"wind": [{"value": 4}]},
                                             "pb": {"mass": [{"value": 2}, {"time": 1, "value": 4}],
                                                    "strength": [{"value": 50}]}}}}})");
    ASSERT_TRUE(skeleton);
    data_->findAnimation("keys")->apply(*skeleton, 0.5f);
    const auto& pa = skeleton->getPhysicsConstraints()[0].getSettings();
    const auto& pb = skeleton->getPhysicsConstraints()[1].getSettings();
    EXPECT_FLOAT_EQ(pa.wind, 4) << "global wind";
    EXPECT_FLOAT_EQ(pb.wind, 0) << "not global";
    EXPECT_FLOAT_EQ(pb.massInverse, 1 / 3.f) << "a mass keyed, halfway from 2 to 4";
    EXPECT_FLOAT_EQ(pb.strength, 50);
    skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(pa.wind, 0);
}

// Settings far outside what an editor writes, on a carrier that jumps about.
class PhysicsBoundsTest : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PhysicsBoundsTest, StaysFiniteAndNearAndRepeatsExactly) {
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        const auto skeleton = rig(GetParam());
        ASSERT_TRUE(skeleton);
        std::vector<float> seen;
        for (int i = 0; i < 600; ++i) {
            skeleton->findBone("mover")->getPose().x = (i % 7) * 300.f - 900;
            skeleton->findBone("mover")->getPose().rotation = static_cast<float>(i * 37 % 360);
            frame(*skeleton, i % 50 == 0 ? 3.f : kFrame);
            const engine::AffineTransform& world = skeleton->findBone("weight")->getWorldTransform();
            for (const float value : {world.a, world.b, world.c, world.d, world.tx, world.ty}) {
                ASSERT_TRUE(std::isfinite(value)) << GetParam() << " frame " << i;
                ASSERT_LT(std::fabs(value), 1e6f) << GetParam() << " frame " << i;
                seen.push_back(value);
            }
        }
        runs.push_back(std::move(seen));
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same frames give the same poses";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PhysicsBoundsTest,
    ::testing::Values(R"("x": 1, "y": 1, "rotate": 1, "scaleX": 1, "shearX": 1)",
                      R"("x": 1, "y": 1, "rotate": 1, "scaleX": 1, "strength": 1e12, "mass": 1e-9, "damping": 1)",
                      R"("x": 1, "y": 1, "rotate": 1, "scaleX": 1, "strength": 0, "wind": 1e30, "gravity": -1e30)",
                      R"("x": 5, "y": -3, "rotate": 9, "shearX": 4, "scaleX": 7, "inertia": 50, "mix": 1e9,
                         "damping": 7, "fps": 1e9, "limit": 1e30)",
                      R"("x": 1, "rotate": 1, "fps": 0, "mass": 0, "damping": -1, "inertia": -2)"));

} // namespace
