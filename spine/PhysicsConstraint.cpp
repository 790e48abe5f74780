#include "spine/PhysicsConstraint.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Steps one pose may run: time beyond them (a long pause) is dropped, not replayed.
constexpr int kMaxSteps = 600;
// Offsets are held within these, so that settings that can only run away (wind with no
// spring) still leave a drawable pose.
constexpr float kMaxRotateOffset = 2 * kPi;
constexpr float kMaxScaleOffset = 10;
// Times the skeleton's reference scale.
constexpr float kMaxTranslateOffset = 100;

// The value within [low, high]; low for what is not a number.
float within(float value, float low, float high) {
    if (!(value >= low)) return low;
    return value > high ? high : value;
}

// The same angle within [-pi, pi].
float wrapRadians(float radians) {
    return radians - std::ceil(radians / (2 * kPi) - 0.5f) * 2 * kPi;
}

void hold(float& offset, float& velocity, float most) {
    if (!std::isfinite(offset) || !std::isfinite(velocity)) {
        offset = 0;
        velocity = 0;
    } else if (std::fabs(offset) > most) {
        offset = std::copysign(most, offset);
        velocity = 0;
    }
}

// Turns the axis (x, y) by the angle.
void turn(float& x, float& y, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    const float turnedX = c * x - s * y;
    y = s * x + c * y;
    x = turnedX;
}

} // namespace

PhysicsConstraint::PhysicsConstraint(const PhysicsConstraintData& data, Skeleton& skeleton)
    : data_(data), settings_(data.setup), bones_{&skeleton.getBones()[static_cast<std::size_t>(data.bone)]},
      skeleton_(skeleton) {}

void PhysicsConstraint::reset() {
    resetPending_ = true;
    remaining_ = 0;
    lastTime_ = skeleton_.getTime();
    offset_ = velocity_ = {};
    rotateOffset_ = rotateVelocity_ = 0;
    scaleOffset_ = scaleVelocity_ = 0;
}

void PhysicsConstraint::simulateTranslation(int steps, float dampingPerStep) {
    const float t = data_.step;
    const float massInverse = within(settings_.massInverse, 0, 1e6f);
    // A spring stiffer than the step can follow would swing ever wider; held at the
    // stiffest that still settles.
    const float pull = std::min(within(settings_.strength, 0, 1e9f) * massInverse, 2 / (t * t)) * t;
    const float reference = skeleton_.getData().getReferenceScale();
    const float wind = within(settings_.wind, -1e6f, 1e6f) * reference * massInverse * t;
    const float gravity = within(settings_.gravity, -1e6f, 1e6f) * reference * massInverse * t;
    for (int i = 0; i < steps; ++i) {
        if (data_.x > 0) {
            velocity_.x += wind - offset_.x * pull;
            offset_.x += velocity_.x * t;
            velocity_.x *= dampingPerStep;
        }
        if (data_.y > 0) {
            velocity_.y -= gravity + offset_.y * pull;
            offset_.y += velocity_.y * t;
            velocity_.y *= dampingPerStep;
        }
    }
}

void PhysicsConstraint::simulateRotation(int steps, float dampingPerStep, float baseAngle, float turnMix) {
    const float t = data_.step;
    const float massInverse = within(settings_.massInverse, 0, 1e6f);
    const float pull = std::min(within(settings_.strength, 0, 1e9f) * massInverse, 2 / (t * t)) * t;
    const float wind = within(settings_.wind, -1e6f, 1e6f) * massInverse * t;
    const float gravity = within(settings_.gravity, -1e6f, 1e6f) * massInverse * t;
    // Wind and gravity turn a longer bone more, as the skeleton's reference scale measures it.
    const float lever = bones_[0]->getData().length / skeleton_.getData().getReferenceScale();
    const bool turns = data_.rotate > 0 || data_.shearX > 0;
    float direction = turns ? rotateOffset_ * turnMix + baseAngle : baseAngle;
    for (int i = 0; i < steps; ++i) {
        const float c = std::cos(direction), s = std::sin(direction);
        if (data_.scaleX > 0) {
            // Wind along the bone and gravity against it stretch it.
            scaleVelocity_ += wind * c - gravity * s - scaleOffset_ * pull;
            scaleOffset_ += scaleVelocity_ * t;
            scaleVelocity_ *= dampingPerStep;
        }
        if (turns) {
            // Wind across the bone and gravity turn it towards them.
            rotateVelocity_ -= (wind * s + gravity * c) * lever + rotateOffset_ * pull;
            rotateOffset_ += rotateVelocity_ * t;
            rotateVelocity_ *= dampingPerStep;
            direction = rotateOffset_ * turnMix + baseAngle;
        }
    }
}

void PhysicsConstraint::keepBounded() {
    const float most = kMaxTranslateOffset * skeleton_.getData().getReferenceScale();
    hold(offset_.x, velocity_.x, most);
    hold(offset_.y, velocity_.y, most);
    hold(rotateOffset_, rotateVelocity_, kMaxRotateOffset);
    hold(scaleOffset_, scaleVelocity_, kMaxScaleOffset);
    if (!std::isfinite(remaining_)) remaining_ = 0;
}

void PhysicsConstraint::apply() {
    Bone& bone = *bones_[0];
    const float mix = within(settings_.mix, 0, 1);
    if (mix <= 0 || !bone.isActive()) return;
    const bool moves = data_.x > 0 || data_.y > 0;
    const bool turns = data_.rotate > 0 || data_.shearX > 0;
    const bool stretches = data_.scaleX > 0;
    const float length = bone.getData().length;
    const float step = data_.step;

    const double now = skeleton_.getTime();
    const auto delta = static_cast<float>(std::max(now - lastTime_, 0.0));
    lastTime_ = now;
    remaining_ = std::min(remaining_ + delta, step * kMaxSteps);
    engine::AffineTransform world = bone.getWorldTransform();
    const engine::Vec2 position(world.tx, world.ty);
    if (resetPending_) {
        resetPending_ = false;
        unconstrained_ = position;
    } else {
        const float inertia = within(settings_.inertia, 0, 1);
        // The most movement that counts in this pose: a jump moves the bone only so far.
        const float reach = within(data_.limit, 0, 1e9f) * delta;
        // A frame a rounding short of a whole step still takes it.
        const int steps = static_cast<int>(remaining_ / step + 1e-3f);
        remaining_ = std::max(remaining_ - static_cast<float>(steps) * step, 0.f);
        const float dampingPerStep = std::pow(within(settings_.damping, 0, 1), 60 * step);
        if (moves) {
            // The bone stays behind by the share of its movement that inertia keeps.
            const engine::Vec2 moved = (unconstrained_ - position) * inertia;
            if (data_.x > 0) offset_.x += std::clamp(moved.x, -reach, reach);
            if (data_.y > 0) offset_.y += std::clamp(moved.y, -reach, reach);
            unconstrained_ = position;
            simulateTranslation(steps, dampingPerStep);
            keepBounded();
            if (data_.x > 0) world.tx += offset_.x * mix * data_.x;
            if (data_.y > 0) world.ty += offset_.y * mix * data_.y;
        }
        if (turns || stretches) {
            const float angle = std::atan2(world.b, world.a);
            // How far the bone's origin went since the last pose, seen from where it is now.
            const engine::Vec2 back(std::clamp(lastPosition_.x - world.tx, -reach, reach),
                                    std::clamp(lastPosition_.y - world.ty, -reach, reach));
            const float turnMix = (data_.rotate + data_.shearX) * mix;
            float direction = angle;
            if (turns) {
                // The bone turns towards where its tip was, by the share inertia keeps.
                const engine::Vec2 oldTip = back + lastTip_;
                const float change = std::atan2(oldTip.y, oldTip.x) - angle - rotateOffset_ * turnMix;
                rotateOffset_ += wrapRadians(change) * inertia;
                direction = rotateOffset_ * turnMix + angle;
            }
            if (stretches) {
                // And lengthens by how far its origin was pulled away along it.
                const float boneLength = length * bone.getWorldScaleX();
                if (boneLength > 0) {
                    scaleOffset_ += (back.x * std::cos(direction) + back.y * std::sin(direction)) * inertia / boneLength;
                }
            }
            simulateRotation(steps, dampingPerStep, angle, turnMix);
        }
    }
    keepBounded();
    lastPosition_ = {world.tx, world.ty};

    if (turns) {
        const float offset = rotateOffset_ * mix;
        if (data_.shearX > 0) {
            // The y axis turns with the rotation alone, the x axis with the shear as well.
            const float rotation = data_.rotate > 0 ? offset * data_.rotate : 0;
            turn(world.c, world.d, rotation);
            turn(world.a, world.b, rotation + offset * data_.shearX);
        } else {
            turn(world.a, world.b, offset * data_.rotate);
            turn(world.c, world.d, offset * data_.rotate);
        }
    }
    if (stretches) {
        const float scale = 1 + scaleOffset_ * mix * data_.scaleX;
        world.a *= scale;
        world.b *= scale;
    }
    lastTip_ = {world.a * length, world.b * length};
    bone.setWorldTransform(world);
}

} // namespace spine
