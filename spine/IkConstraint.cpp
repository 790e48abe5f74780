#include "spine/IkConstraint.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace spine {

namespace {

constexpr float kTiny = 1e-5f;

engine::Vec2 linear(const engine::AffineTransform& m, engine::Vec2 v) {
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

// Turns the bone so that its x axis points at the target, by `mix` of the way, and
// with compression or stretching scales it along its length to end there.
void aim(Bone& bone, engine::Vec2 target, float mix, bool compress, bool stretch, bool uniform) {
    // The direction as the bone's own rotation sees it, with its parent's part removed.
    // A scale-free bone points where its rotation sent through the whole parent points.
    const Inherit inherit = bone.getInherit();
    engine::AffineTransform basis = bone.getParentBasis();
    if (bone.getParent() && (inherit == Inherit::NoScale || inherit == Inherit::NoScaleOrReflection)) {
        basis = bone.getParent()->getWorldTransform();
        basis.tx = 0;
        basis.ty = 0;
    }
    const engine::Vec2 direction = basis.inverse().apply(target - bone.getWorldPosition());
    if (direction.length() < kTiny) return;
    BonePose pose = bone.getAppliedPose();
    const float wanted = angle::of(direction.x, direction.y) - pose.shearX + (pose.scaleX < 0 ? 180.f : 0.f);
    pose.rotation += angle::wrap(wanted - pose.rotation) * mix;
    const float length = bone.getData().length * std::fabs(pose.scaleX);
    if ((compress || stretch) && length > kTiny) {
        // The length as the parent's space measures it along the new direction.
        const float reach = length * linear(bone.getParentBasis(), direction / direction.length()).length();
        const float distance = (target - bone.getWorldPosition()).length();
        if ((compress && distance < reach) || (stretch && distance > reach)) {
            const float scale = (distance / reach - 1) * mix + 1;
            pose.scaleX *= scale;
            if (uniform) pose.scaleY *= scale;
        }
    }
    bone.setAppliedPose(pose);
    bone.updateWorldTransform();
}

// A root of f between low and high, where f(low) and f(high) differ in sign: the
// false-position rule, with the Illinois halving so that neither end sticks.
template <typename F>
float rootBetween(const F& f, float low, float high, double fLow, double fHigh) {
    float x = low;
    int kept = 0;
    for (int step = 0; step < 24; ++step) {
        x = fHigh != fLow ? static_cast<float>((low * fHigh - high * fLow) / (fHigh - fLow)) : (low + high) / 2;
        const double fx = f(x);
        if (fx == 0) break;
        if ((fx > 0) == (fHigh > 0)) {
            high = x;
            fHigh = fx;
            if (kept == -1) fLow /= 2;
            kept = -1;
        } else {
            low = x;
            fLow = fx;
            if (kept == 1) fHigh /= 2;
            kept = 1;
        }
        if (std::fabs(high - low) < 1e-4f) break;
    }
    return x;
}

} // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : data_(data), settings_(data.setup), target_(&skeleton.getBones()[static_cast<std::size_t>(data.target)]) {
    for (const int bone : data.bones) bones_.push_back(&skeleton.getBones()[static_cast<std::size_t>(bone)]);
}

void IkConstraint::apply() {
    if (settings_.mix <= 0 || bones_.empty()) return;
    if (bones_.size() == 1) {
        aim(*bones_[0], target_->getWorldPosition(), settings_.mix, settings_.compress, settings_.stretch,
            data_.uniform);
        return;
    }
    applyTwo(*bones_[0], *bones_[1]);
}

// Solved in the space the parent's rotation acts in (its parent's, with whatever
// scale, reflection or shear that has taken out): there turning the parent turns the
// whole arm rigidly about the parent's origin, so the arm reaches the target in the
// world exactly when it does there. The child is taken to inherit the parent's whole
// transform; a child of another inheritance is aimed at the target afterwards.
void IkConstraint::applyTwo(Bone& parent, Bone& child) const {
    const float mix = settings_.mix;
    BonePose parentPose = parent.getAppliedPose();
    BonePose childPose = child.getAppliedPose();
    const engine::Vec2 origin = parent.getWorldPosition();
    engine::Vec2 target = parent.getParentBasis().inverse().apply(target_->getWorldPosition() - origin);

    // In the parent's unturned frame (its scale and shear), the child's origin is
    // `elbow` and, for a child rotation r, the tip is elbow + cos r · along + sin r · across.
    BonePose unturned = parentPose;
    unturned.rotation = 0;
    const engine::AffineTransform shape = Bone::localMatrix(unturned);
    const engine::Vec2 elbow = linear(shape, {childPose.x, childPose.y});
    const float shearX = angle::toRadians(childPose.shearX);
    const engine::Vec2 forearm =
        engine::Vec2(std::cos(shearX), std::sin(shearX)) * (child.getData().length * childPose.scaleX);
    const engine::Vec2 along = linear(shape, forearm);
    const engine::Vec2 across = linear(shape, {-forearm.y, forearm.x});
    const auto tipAt = [&](float childRotation) {
        const float r = angle::toRadians(childRotation);
        return elbow + along * std::cos(r) + across * std::sin(r);
    };
    const auto reachAt = [&](float childRotation) { return tipAt(childRotation).length(); };
    if (elbow.length() < kTiny || along.length() < kTiny || target.length() < kTiny) {
        aim(child, target_->getWorldPosition(), mix, false, false, false);
        return;
    }
    const float sign = static_cast<float>(settings_.bendDirection >= 0 ? 1 : -1);

    // Where the parent's shape keeps lengths and angles (an even scale, a mirror at
    // most) the tip runs round a circle and the law of cosines answers at once;
    // otherwise it runs round an ellipse, solved by search.
    const float radius = along.length();
    const float turn = along.x * across.y - along.y * across.x;
    const bool circle = std::fabs(along.x * across.x + along.y * across.y) < 1e-4f * radius * radius &&
                        std::fabs(across.length() - radius) < 1e-4f * radius;
    float straightest = 0, folded = 180;
    if (circle) {
        // The tip turns with the child (or against it, mirrored); straight when it points
        // the way the elbow lies.
        const float direction = turn >= 0 ? 1.f : -1.f;
        straightest = angle::wrap(direction * (angle::of(elbow.x, elbow.y) - angle::of(along.x, along.y)));
        folded = angle::wrap(straightest + 180);
    } else {
        // Where the reach stops growing or shrinking as the child turns, found from the
        // sign of its rate, which is sharp where the reach itself is flat.
        const auto rateAt = [&](float cosine, float sine) {
            const engine::Vec2 tip = elbow + along * cosine + across * sine;
            const engine::Vec2 moving = across * cosine - along * sine;
            return static_cast<double>(tip.x) * moving.x + static_cast<double>(tip.y) * moving.y;
        };
        const auto rate = [&](float childRotation) {
            const float r = angle::toRadians(childRotation);
            return rateAt(std::cos(r), std::sin(r));
        };
        constexpr int kSteps = 24;
        constexpr float kStep = 360.f / kSteps;
        // The scan's directions, the same every time.
        static const std::array<engine::Vec2, kSteps + 1> directions = [] {
            std::array<engine::Vec2, kSteps + 1> all{};
            for (int i = 0; i <= kSteps; ++i) {
                const float r = angle::toRadians(-180.f + kStep * static_cast<float>(i));
                all[static_cast<std::size_t>(i)] = {std::cos(r), std::sin(r)};
            }
            return all;
        }();
        std::array<float, kSteps> straightEnough{};
        std::size_t maxima = 0;
        float worst = -1;
        double next = rateAt(directions[0].x, directions[0].y);
        for (int i = 0; i < kSteps; ++i) {
            const float from = -180.f + kStep * static_cast<float>(i);
            const double a = next;
            const engine::Vec2& to = directions[static_cast<std::size_t>(i + 1)];
            next = rateAt(to.x, to.y);
            if ((a > 0) == (next > 0) && a != 0) continue;
            const float found = angle::wrap(rootBetween(rate, from, from + kStep, a, next));
            if (a > 0) {
                straightEnough[maxima++] = found;
            } else if (worst < 0 || reachAt(found) < worst) {
                folded = found;
                worst = reachAt(found);
            }
        }
        // An ellipse may hold the arm straightest at two rotations: the one the bend
        // turns from is the nearest before the folded pose on the bend's side, so that
        // the reach only shrinks on the way from it to the folded pose.
        float nearest = 361;
        for (std::size_t m = 0; m < maxima; ++m) {
            const float candidate = straightEnough[m];
            const float way = std::fmod(sign * (folded - candidate) + 720.f, 360.f);
            if (way > 0 && way < nearest) {
                nearest = way;
                straightest = candidate;
            }
        }
    }
    const float full = reachAt(straightest);
    const float least = reachAt(folded);

    // Softness, as the editor has it: within s of full reach (s the softness times the
    // parent's x scale and the mean of 1 and the child's) the target is drawn in, ever
    // less as it nears, so that the arm comes straight only once the target is s beyond
    // full reach.
    float distance = target.length();
    const float soft =
        settings_.softness * std::fabs(parentPose.scaleX) * (std::fabs(childPose.scaleX) + 1) / 2;
    if (soft > kTiny) {
        const float beyond = distance - full + soft;
        if (beyond > 0) {
            const float rest = std::min(1.f, beyond / (2 * soft)) - 1;
            const float drawnIn = beyond - soft * (1 - rest * rest);
            target = target * ((distance - drawnIn) / distance);
            distance -= drawnIn;
        }
    }

    // The child's rotation that gives the distance, turned from the straight pose
    // towards the folded one on the side the bend takes.
    float childRotation = straightest;
    if (distance <= least) {
        childRotation = folded;
    } else if (distance < full && circle) {
        const float elbowLength = elbow.length();
        const float cosine = std::clamp(
            (distance * distance - elbowLength * elbowLength - radius * radius) / (2 * elbowLength * radius), -1.f, 1.f);
        childRotation = straightest + sign * angle::toDegrees(std::acos(cosine));
    } else if (distance < full) {
        float span = angle::wrap(folded - straightest);
        if (span * sign < 0) span += 360 * sign;
        const auto overshoot = [&](float part) { return static_cast<double>(reachAt(straightest + span * part)) - distance; };
        childRotation = straightest + span * rootBetween(overshoot, 0, 1, full - distance, least - distance);
    }
    const engine::Vec2 tip = tipAt(childRotation);
    const float parentRotation = angle::of(target.x, target.y) - angle::of(tip.x, tip.y);

    parentPose.rotation += angle::wrap(parentRotation - parentPose.rotation) * mix;
    // Stretching reaches for the softened target: with softness the arm comes straight
    // before it would stretch.
    if (settings_.stretch && distance > full && full > kTiny) {
        const float scale = (distance / full - 1) * mix + 1;
        parentPose.scaleX *= scale;
        if (data_.uniform) parentPose.scaleY *= scale;
    }
    childPose.rotation += angle::wrap(childRotation - childPose.rotation) * mix;
    parent.setAppliedPose(parentPose);
    parent.updateWorldTransform();
    child.setAppliedPose(childPose);
    child.updateWorldTransform();
    if (child.getInherit() != Inherit::Normal) {
        aim(child, target_->getWorldPosition(), mix, false, false, false);
    }
}

} // namespace spine
