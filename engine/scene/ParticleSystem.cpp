/*
 * Simulates short-lived particles on the CPU and draws them as textured quads. Each update first
 * ages and moves the living particles, then emits new ones from a fractional counter, and last
 * checks whether the system has finished and may remove itself. Random variation is applied once,
 * at emission, which stores rates of change that later steps only multiply by the elapsed time.
 * Positions are in node space, so moving the node carries its living particles along.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The renderer takes at most 65535 vertices in one command.
constexpr std::size_t MAX_QUADS_PER_COMMAND = 65535 / 4;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}

float clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// White, opaque in the middle and fading to nothing at the rim. Made once and kept
// for the process, so that all flowers share one texture and are drawn together.
Texture2D* softDot() {
    static Texture2D* dot = [] {
        constexpr int side = 32;
        std::vector<std::uint8_t> pixels;
        pixels.reserve(side * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // Measured from the pixel's centre, as a fraction of the half side: about 0.04 for
                // the four middle pixels, 1 at the rim, and about 1.37 in the corners, where the
                // clamp below makes alpha 0.
                const float distance = std::hypot(x + 0.5f - side / 2.f, y + 0.5f - side / 2.f) / (side / 2.f);
                const float alpha = clamp01(1 - distance);
                // Squaring alpha makes the fall-off softer than linear: halfway to the rim, 0.5 *
                // 0.5 * 255 is stored as 63.
                pixels.insert(pixels.end(), {255, 255, 255, static_cast<std::uint8_t>(alpha * alpha * 255)});
            }
        }
        Texture2D* texture = Texture2D::createWithPixels(std::move(pixels), side, side);
        // This reference is never given back, so the static pointer stays valid when every system
        // using the texture is gone.
        texture->retain();
        return texture;
    }();
    return dot;
}

} // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
    return createAutoreleased(new ParticleSystem(), &ParticleSystem::initWithTotalParticles, totalParticles);
}

ParticleSystem* ParticleSystem::createFlower() {
    ParticleSystem* flower = create(250);
    flower->setDuration(DURATION_INFINITY);
    flower->setEmitterMode(Mode::Gravity);
    flower->setGravity({0, 0});
    flower->setSpeed(80);
    flower->setSpeedVar(10);
    // Negative, so the particles are pulled back towards the node's origin as they fly out.
    flower->setRadialAccel(-60);
    flower->setTangentialAccel(15);
    flower->setAngle(90);
    flower->setAngleVar(360);
    flower->setLife(4);
    flower->setLifeVar(1);
    // 62.5 particles a second living 4 seconds on average give about 250 at once, which matches
    // the limit passed to create().
    flower->setEmissionRate(250 / 4.f);
    flower->setStartSize(30);
    flower->setStartSizeVar(10);
    flower->setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    flower->setStartColor({0.5f, 0.5f, 0.5f, 1});
    flower->setStartColorVar({0.5f, 0.5f, 0.5f, 0.5f});
    flower->setEndColor({0, 0, 0, 1});
    flower->setEndColorVar({0, 0, 0, 0});
    flower->setBlendAdditive(true);
    flower->setTexture(softDot());
    return flower;
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (!Node::init()) return false;
    // A negative count fails here, whereas setTotalParticles() turns it into 0.
    if (totalParticles < 0) {
        log("ParticleSystem: %d particles asked for", totalParticles);
        return false;
    }
    setTotalParticles(totalParticles);
    return true;
}

void ParticleSystem::setTotalParticles(int totalParticles) {
    totalParticles_ = std::max(totalParticles, 0);
    const auto total = static_cast<std::size_t>(totalParticles_);
    // Lowering the limit drops the surplus from the end of the list at once. The reservations
    // below spare update() and draw() from reallocating, as emission stops at the limit.
    if (particles_.size() > total) particles_.resize(total);
    particles_.reserve(total);
    quads_.reserve(total);
}

// Ends emission only: living particles go on moving until their time runs out.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// The particles are kept, so they stand still while the node is off the scene and carry on when it
// enters again.
void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Maps the smallest raw value to -1 and the largest to 1, both included. The division is done in
// double because a float cannot hold every 32-bit value exactly.
float ParticleSystem::random11() {
    // From the generator's raw output, which the standard fixes, rather than through a
    // distribution, whose results may differ between libraries.
    return static_cast<float>(static_cast<double>(random_() - std::mt19937::min()) /
                                  static_cast<double>(std::mt19937::max() - std::mt19937::min()) * 2 -
                              1);
}

Color4F ParticleSystem::varyColor(const Color4F& color, const Color4F& variance) {
    const float r = clamp01(vary(color.r, variance.r));
    const float g = clamp01(vary(color.g, variance.g));
    const float b = clamp01(vary(color.b, variance.b));
    const float a = clamp01(vary(color.a, variance.a));
    return {r, g, b, a};
}

void ParticleSystem::emit() {
    Particle p;
    p.timeToLive = std::max(vary(life_, lifeVar_), 0.f);
    // Turns a total change over the lifetime into a rate: red going from 0.5 to 0 in 4 seconds
    // gives -0.125 a second. A zero lifetime gives rate 0 instead of a division by zero.
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.origin = {posVar_.x * random11(), posVar_.y * random11()};
    p.position = p.origin;

    p.color = varyColor(startColor_, startColorVar_);
    const Color4F end = varyColor(endColor_, endColorVar_);
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(vary(startSize_, startSizeVar_), 0.f);
    // The constant is a marker and not a size, so it is tested before any variance is applied;
    // endSizeVar_ then plays no part.
    if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = (std::max(vary(endSize_, endSizeVar_), 0.f) - p.size) * perSecond;
    }

    const float direction = radians(vary(angle_, angleVar_));
    if (mode_ == Mode::Gravity) {
        p.velocity = Vec2(std::cos(direction), std::sin(direction)) * vary(speed_, speedVar_);
        p.radialAccel = vary(radialAccel_, radialAccelVar_);
        p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.angle = direction;
        p.radius = vary(startRadius_, startRadiusVar_);
        if (endRadius_ != START_RADIUS_EQUAL_TO_END_RADIUS) {
            p.deltaRadius = (vary(endRadius_, endRadiusVar_) - p.radius) * perSecond;
        }
        p.angularSpeed = radians(vary(rotatePerSecond_, rotatePerSecondVar_));
    }
    particles_.push_back(p);
}

// The mode is read here and not stored in the particle, while emit() fills only the motion fields
// of the mode set at that moment, so both must see the same mode for a given particle.
void ParticleSystem::advance(Particle& p, float dt) const {
    if (mode_ == Mode::Gravity) {
        const float distance = p.position.length();
        // Radial acceleration acts from the node's origin, not from the point of emission. A
        // particle exactly on the origin has no direction and gets neither radial nor tangential
        // acceleration in this step.
        const Vec2 outward = distance > 0 ? p.position / distance : Vec2();
        // The outward direction turned by 90 degrees counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 around(-outward.y, outward.x);
        p.velocity += (outward * p.radialAccel + around * p.tangentialAccel + gravity_) * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.angularSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.position = p.origin + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(p.size + p.deltaSize * dt, 0.f);
}

void ParticleSystem::update(float dt) {
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put because the particle moved in has not been aged
            // yet, and p must not be used after pop_back(), since it may have been the last.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        advance(p, dt);
        ++i;
    }

    if (active_) {
        const auto total = static_cast<std::size_t>(totalParticles_);
        // The fraction is carried over to later frames: at 62.5 a second, a step of 0.1 adds 6.25,
        // so 6 particles are emitted and 0.25 remains. Emission comes after the ageing loop, so
        // new particles are first drawn where they were emitted.
        emitCounter_ += dt * emissionRate_;
        while (emitCounter_ >= 1 && particles_.size() < total) {
            emit();
            emitCounter_ -= 1;
        }
        // No backlog builds up while the system is full.
        if (particles_.size() >= total) emitCounter_ -= std::floor(emitCounter_);
        elapsed_ += dt;
        // Checked after emission, so the frame that reaches the duration still emits.
        if (duration_ != DURATION_INFINITY && elapsed_ >= duration_) stopSystem();
    }

    // Removal waits until the last particle has died, so a stopped system fades out first.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        // Keeps this alive to the end of its own update.
        RefPtr<ParticleSystem> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    if (particles_.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.f;
    quads_.clear();
    for (const Particle& p : particles_) {
        // The clamp keeps the conversion to a byte in range, as the colour is advanced without
        // limits. The node's opacity scales alpha alone.
        const Color4B color{static_cast<std::uint8_t>(clamp01(p.color.r) * 255),
                            static_cast<std::uint8_t>(clamp01(p.color.g) * 255),
                            static_cast<std::uint8_t>(clamp01(p.color.b) * 255),
                            static_cast<std::uint8_t>(clamp01(p.color.a) * opacity * 255)};
        const float half = p.size / 2;
        const Vec2& c = p.position;
        // Texture rows run from the picture's top, so its bottom is v = 1.
        quads_.push_back({{transform.apply(c + Vec2(-half, -half)), color, {0, 1}},
                          {transform.apply(c + Vec2(half, -half)), color, {1, 1}},
                          {transform.apply(c + Vec2(-half, half)), color, {0, 0}},
                          {transform.apply(c + Vec2(half, half)), color, {1, 0}}});
    }
    // One command holds 65535 / 4 = 16383 whole quads, so 20000 quads go out as 16383 and then
    // 3617.
    for (std::size_t first = 0; first < quads_.size(); first += MAX_QUADS_PER_COMMAND) {
        const std::size_t count = std::min(MAX_QUADS_PER_COMMAND, quads_.size() - first);
        renderer->addQuads(texture_.get(), nullptr, blend_, quads_.data() + first, count, getGlobalZOrder());
    }
}

} // namespace engine
