/*
 * Checks particle systems in two ways: by the number of live particles after a known time, and by
 * the pixels they leave on screen. The emitter helper gives a plain system with a long life, which
 * each test then adjusts before adding it to the scene. Counting tests step time and read
 * getParticleCount, while drawing tests also call capture before they sample pixels. Loops remove
 * their system at the end of a round so that it cannot affect the next one.
 */
#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <cmath>

using namespace engine;
using testing_support::near;

namespace {

// Square white particles that stay a long time unless told otherwise.
ParticleSystem* emitter(int total, float rate) {
    // Nothing set here outlives the caller's changes, so a test may override the life or size
    // afterwards. At 100 s no particle dies within the counting test's two seconds, and the count
    // equals the number emitted.
    ParticleSystem* system = ParticleSystem::create(total);
    system->setEmissionRate(rate);
    system->setLife(100);
    system->setStartSize(6);
    return system;
}

using ParticleSystemTest = testing_support::WithEmptyScene<testing_support::EngineTest>;

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotalForItsDuration) {
    struct Case {
        const char* what;
        int total;
        float rate;
        float duration;
        int frames;
        int expected;
        bool activeAfter;
    };
    // Whole particles count: 61 frames at 30 a second make 30.5, so 30, and 0.51 s makes 15.3, so
    // 15. The odd half keeps the result away from a rounding edge. A system that is full or has no
    // rate stays active; running out of duration is what ends it.
    const Case cases[] = {
        {"30 a second for 61 frames", 100, 30, ParticleSystem::DURATION_INFINITY, 61, 30, true},
        {"capped by the total", 10, 30, ParticleSystem::DURATION_INFINITY, 120, 10, true},
        {"for 0.51 s only", 100, 30, 0.51f, 120, 15, false},
        {"no rate, nothing", 100, 0, ParticleSystem::DURATION_INFINITY, 60, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem* system = emitter(c.total, c.rate);
        system->setDuration(c.duration);
        scene->addChild(system);
        frames(c.frames);
        EXPECT_EQ(system->getParticleCount(), c.expected);
        EXPECT_EQ(system->isActive(), c.activeAfter);
        scene->removeChild(system);
    }
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndTheFinishedSystemMayRemoveItself) {
    for (const bool autoRemove : {false, true}) {
        SCOPED_TRACE(autoRemove ? "auto-removed" : "kept");
        ParticleSystem* system = emitter(100, 30);
        system->setLife(0.5f);
        system->setLifeVar(0.2f);
        system->setDuration(0.26f);
        system->setAutoRemoveOnFinish(autoRemove);
        // When the system removes itself the scene's reference goes, yet the count and parent are
        // still read below.
        system->retain();
        scene->addChild(system);
        wait(0.3f);
        // Frame 16 ends at 0.267 s, just past the duration, and still emits: 16 / 60 · 30 = 8. The
        // shortest life is 0.3 s, so none has died yet.
        EXPECT_EQ(system->getParticleCount(), 8);
        // The last one, born at 0.27 s with at least 0.3 s to live, is still there at
        // 0.5 s; by 0.7 s after its birth all are gone.
        wait(0.2f);
        EXPECT_GT(system->getParticleCount(), 0);
        wait(0.5f);
        EXPECT_EQ(system->getParticleCount(), 0);
        // One comparison serves both rounds: the kept system must still hang in the scene, the
        // auto-removed one must not.
        EXPECT_EQ(system->getParent() == scene, !autoRemove);
        system->removeFromParent();
        system->release();
    }
}

TEST_F(ParticleSystemTest, TheFlowerEmitsForEver) {
    ParticleSystem* flower = ParticleSystem::createFlower();
    scene->addChild(flower);
    // Ten seconds is at least twice the longest life, so the count has settled into births
    // balancing deaths.
    wait(10);
    EXPECT_TRUE(flower->isActive());
    // 62.5 a second living 4 ± 1 s: about 250, the total.
    EXPECT_GT(flower->getParticleCount(), 200);
    EXPECT_LE(flower->getParticleCount(), 250);
}

class ParticleDrawingTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    // A channel must exceed 40 to count, so faint traces pass as dark. Call capture() first, since
    // this reads the captured picture.
    bool lit(float x, float y) const {
        const Color4B c = pixel(x, y);
        return c.r > 40 || c.g > 40 || c.b > 40;
    }
};

TEST_F(ParticleDrawingTest, ParticlesAreDrawnWhereTheirModeTakesThem) {
    struct Case {
        const char* what;
        ParticleSystem::Mode mode;
        Vec2 lit;
        Vec2 dark;
    };
    // For 0.5 s at angle 90 (straight up): 100 points a second, or a radius growing
    // from 0 to 100 over a life of 1 s.
    const Case cases[] = {
        {"gravity", ParticleSystem::Mode::Gravity, {640, 400}, {640, 320}},
        {"radius", ParticleSystem::Mode::Radius, {640, 400}, {640, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 60 a second moving at 100 points a second lie under 2 points apart, and each is 6 wide,
        // so the trail has no gaps where a sampled pixel could fall.
        ParticleSystem* system = emitter(200, 60);
        system->setEmitterMode(c.mode);
        system->setAngle(90);
        // Speed drives the gravity case and the radii drive the radius case. Both cover 50 points
        // in 0.5 s, so the same pixels serve for either mode.
        system->setSpeed(100);
        system->setStartRadius(0);
        system->setEndRadius(100);
        system->setLife(1);
        system->setPosition(640, 360);
        scene->addChild(system);
        wait(0.5f);
        capture();
        EXPECT_TRUE(lit(640, 365));
        EXPECT_TRUE(lit(c.lit.x, c.lit.y));
        // The dark points catch a wrong direction (40 below the emitter) and a sideways spread.
        // The trail ends near y = 410, well short of 440.
        EXPECT_FALSE(lit(c.dark.x, c.dark.y));
        EXPECT_FALSE(lit(680, 380));
        EXPECT_FALSE(lit(640, 440)) << "beyond 0.5 s of travel";
        scene->removeChild(system);
    }
}

TEST_F(ParticleDrawingTest, AdditiveParticlesAddTheirLight) {
    scene->addChild(LayerColor::create({100, 0, 0, 255}));
    for (const bool additive : {true, false}) {
        SCOPED_TRACE(additive ? "additive" : "alpha");
        // One particle: more would add up on each other too.
        ParticleSystem* system = emitter(1, 60);
        system->setStartSize(40);
        // Green 0.4 becomes 0.4 · 255 = 102. At full alpha the normal blend replaces the red
        // background, while the additive one keeps its 100.
        system->setStartColor({0, 0.4f, 0, 1});
        system->setEndColor({0, 0.4f, 0, 1});
        system->setBlendAdditive(additive);
        system->setPosition(640, 360);
        scene->addChild(system);
        frames(3);
        capture();
        EXPECT_TRUE(near(pixel(640, 360), additive ? Color4B{100, 102, 0, 255} : Color4B{0, 102, 0, 255}))
            << int(pixel(640, 360).r) << "," << int(pixel(640, 360).g);
        scene->removeChild(system);
    }
}

TEST_F(ParticleDrawingTest, TheSameSeedDrawsTheSameParticles) {
    // Three sparkles as the gems have them, the flower with a growing radius.
    const float places[] = {213, 640, 1067};
    // The first two share a seed and must match; the third differs, which shows that the seed
    // really has an effect.
    const std::uint32_t seeds[] = {7, 7, 8};
    for (int i = 0; i < 3; ++i) {
        ParticleSystem* sparkle = ParticleSystem::createFlower();
        sparkle->setSeed(seeds[i]);
        sparkle->setAngle(90);
        sparkle->setAngleVar(90);
        sparkle->setTotalParticles(70);
        sparkle->setLife(0.5f);
        sparkle->setLifeVar(0);
        sparkle->setStartColor({1, 1, 1, 1});
        sparkle->setStartColorVar({0, 0, 0, 1});
        sparkle->setEndColor({1, 1, 1, 1});
        sparkle->setEndColorVar({0, 0, 0, 1});
        sparkle->setEmitterMode(ParticleSystem::Mode::Radius);
        sparkle->setStartRadius(0);
        sparkle->setEndRadius(50);
        sparkle->setEndSize(5);
        sparkle->setPosition(places[i], 360);
        scene->addChild(sparkle);
    }
    // Two full lives pass, so the particles on screen are later generations and the match covers
    // more than the first draws.
    wait(1);
    capture();

    int litNear = 0, sameAsTwin = 0, sameAsOther = 0, litFar = 0, compared = 0;
    // Samples a 61 by 61 grid around each emitter. The emitters stand 427 apart, so neighbouring
    // grids and sparkles do not overlap.
    for (int dy = -90; dy <= 90; dy += 3) {
        for (int dx = -90; dx <= 90; dx += 3) {
            const float distance = std::hypot(float(dx), float(dy));
            const Color4B a = pixel(places[0] + dx, 360 + dy);
            // Lit points between 70 and 80 away go into neither counter, so the edge of a particle
            // does not decide the result.
            if (distance > 80 && lit(places[0] + dx, 360 + dy)) ++litFar;
            if (distance <= 70 && lit(places[0] + dx, 360 + dy)) ++litNear;
            ++compared;
            // Compared exactly, without tolerance: equal seeds must give the same colour at each
            // sampled point.
            if (a == pixel(places[1] + dx, 360 + dy)) ++sameAsTwin;
            if (a == pixel(places[2] + dx, 360 + dy)) ++sameAsOther;
        }
    }
    EXPECT_GT(litNear, 20) << "sparkles about the emitter";
    EXPECT_EQ(litFar, 0) << "radius 50 and size at most 40 reach no further than 70";
    EXPECT_EQ(sameAsTwin, compared);
    // One differing point is enough. Much of the grid may be background in both pictures, so a
    // stricter bound would say little.
    EXPECT_LT(sameAsOther, compared);
}

} // namespace
