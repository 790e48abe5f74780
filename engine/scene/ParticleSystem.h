#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// A point emitter of textured, tinted square particles that live in the emitter's own
// space (they follow it when it moves). Each value with a variance is drawn, per
// particle, uniformly from value ± variance. Angles are in degrees, counter-clockwise
// from the x axis (y up). Random draws come from the system's own generator, seeded
// the same way each time unless told otherwise, so that a run repeats exactly.
class ParticleSystem : public Node {
public:
    enum class Mode {
        // Particles fly off at a speed and are pulled by gravity and by accelerations
        // away from (radial) and around (tangential) the emitter.
        Gravity,
        // Particles turn about the emitter while their distance from it goes from the
        // start radius to the end radius over their life.
        Radius,
    };
    static constexpr float DURATION_INFINITY = -1;
    // As end size or end radius: keep the start value.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    // Room for that many particles alive at once; emits nothing until given a rate.
    static ParticleSystem* create(int totalParticles);
    // The classic "flower": 250 particles, endless, gravity mode without gravity,
    // speed 80 ± 10, radial acceleration −60, tangential 15, angle 90 ± 360, life
    // 4 ± 1 s, emission rate 62.5 (particles / life), size 30 ± 10 throughout, colour
    // from (0.5, 0.5, 0.5, 1) ± (0.5, 0.5, 0.5, 0.5) to (0, 0, 0, 1), additive, a soft
    // round dot as texture.
    static ParticleSystem* createFlower();

    bool initWithTotalParticles(int totalParticles);

    // Particles alive at once; lowering it drops the particles beyond.
    void setTotalParticles(int totalParticles);
    int getTotalParticles() const { return totalParticles_; }
    // Particles a second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    // Seconds of emission, or DURATION_INFINITY.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Once emission has stopped and the last particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }
    // Birth place: the emitter ± this, on each axis.
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }

    // Side of the square, in points.
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }

    // Channels are clamped to 0..1 after the variance is applied.
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // Gravity mode, in points per second (squared for accelerations).
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // Radius mode; the rotation is in degrees a second, counter-clockwise.
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVar_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float radius) { endRadiusVar_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // Null draws plain squares.
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA; }
    bool isBlendAdditive() const { return blend_ == BlendFunc::ADDITIVE; }

    void setSeed(std::uint32_t seed) { random_.seed(seed); }

    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Emitting: from creation or reset until the duration has passed or it is stopped.
    bool isActive() const { return active_; }
    // Ends emission; the living particles play out.
    void stopSystem();
    // Drops every particle and starts emitting again from time 0.
    void resetSystem();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ~ParticleSystem() override = default;

private:
    struct Particle {
        Vec2 position;
        // Birth place, about which radius mode turns.
        Vec2 origin;
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // Radius mode, angles in radians.
        float angle = 0;
        float angularSpeed = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    // Uniform in −1 .. 1.
    float random11();
    float vary(float value, float variance) { return value + variance * random11(); }
    Color4F varyColor(const Color4F& color, const Color4F& variance);
    void emit();
    void advance(Particle& particle, float dt) const;

    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float duration_ = DURATION_INFINITY;
    bool autoRemoveOnFinish_ = false;
    Mode mode_ = Mode::Gravity;
    Vec2 posVar_;
    float angle_ = 0;
    float angleVar_ = 0;
    float life_ = 0;
    float lifeVar_ = 0;
    float startSize_ = 0;
    float startSizeVar_ = 0;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    float endSizeVar_ = 0;
    Color4F startColor_;
    Color4F startColorVar_{0, 0, 0, 0};
    Color4F endColor_;
    Color4F endColorVar_{0, 0, 0, 0};
    Vec2 gravity_;
    float speed_ = 0;
    float speedVar_ = 0;
    float radialAccel_ = 0;
    float radialAccelVar_ = 0;
    float tangentialAccel_ = 0;
    float tangentialAccelVar_ = 0;
    float startRadius_ = 0;
    float startRadiusVar_ = 0;
    float endRadius_ = START_RADIUS_EQUAL_TO_END_RADIUS;
    float endRadiusVar_ = 0;
    float rotatePerSecond_ = 0;
    float rotatePerSecondVar_ = 0;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA;

    std::mt19937 random_;
    std::vector<Particle> particles_;
    // Kept between frames so that drawing allocates nothing once it has warmed up.
    std::vector<Quad> quads_;
    bool active_ = true;
    float elapsed_ = 0;
    // Particles owed by the emission rate and not yet emitted.
    float emitCounter_ = 0;
};

} // namespace engine
