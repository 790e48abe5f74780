#include "spine/IkConstraint.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

constexpr float kTiny = 1e-5f;

engine::Vec2 linear(const engine::AffineTransform& m, engine::Vec2 v) {
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

engine::Vec2 turned(engine::Vec2 v, float degrees) {
    const float r = angle::toRadians(degrees);
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

// Turns the bone so that its x axis points at the target, by `mix` of the way, and
// with compression or stretching scales it along its length to end there.
void aim(Bone& bone, engine::Vec2 target, float mix, bool compress, bool stretch, bool uniform) {
    // The direction as the bone's own rotation sees it, with its parent's part removed.
    const engine::Vec2 direction = bone.getParentBasis().inverse().apply(target - bone.getWorldPosition());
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

    // The parent's scale and shear (its pose unturned), the child's origin in it, and
    // the child's length along the child's own x axis.
    BonePose unturned = parentPose;
    unturned.rotation = 0;
    const engine::AffineTransform shape = Bone::localMatrix(unturned);
    const engine::Vec2 elbow = linear(shape, {childPose.x, childPose.y});
    const float shearX = angle::toRadians(childPose.shearX);
    const engine::Vec2 forearm =
        engine::Vec2(std::cos(shearX), std::sin(shearX)) * (child.getData().length * childPose.scaleX);
    // Where the tip is, in the parent's unturned frame, for a rotation of the child.
    const auto tipAt = [&](float childRotation) { return elbow + linear(shape, turned(forearm, childRotation)); };
    const auto reachAt = [&](float childRotation) { return tipAt(childRotation).length(); };
    if (elbow.length() < kTiny || forearm.length() < kTiny || target.length() < kTiny) {
        aim(child, target_->getWorldPosition(), mix, false, false, false);
        return;
    }

    // The child's rotations that hold the arm straightest and most folded: where the
    // reach stops growing or shrinking as the child turns, found from the sign of its
    // rate, which is sharp where the reach itself is flat.
    const auto rate = [&](float childRotation) {
        const engine::Vec2 tip = tipAt(childRotation);
        const engine::Vec2 along = linear(shape, turned(forearm, childRotation + 90));
        return static_cast<double>(tip.x) * along.x + static_cast<double>(tip.y) * along.y;
    };
    constexpr int kSteps = 72;
    constexpr float kStep = 360.f / kSteps;
    float straightest = 0, folded = 180;
    float best = -1, worst = -1;
    for (int i = 0; i < kSteps; ++i) {
        const float from = -180.f + kStep * static_cast<float>(i);
        const double a = rate(from), b = rate(from + kStep);
        if ((a > 0) == (b > 0) && a != 0) continue;
        float low = from, high = from + kStep;
        for (int step = 0; step < 40; ++step) {
            const float middle = (low + high) / 2;
            if ((rate(middle) > 0) == (a > 0)) low = middle;
            else high = middle;
        }
        const float found = angle::wrap((low + high) / 2);
        if (a > 0 && (best < 0 || reachAt(found) > best)) {
            straightest = found;
            best = reachAt(found);
        } else if (a <= 0 && (worst < 0 || reachAt(found) < worst)) {
            folded = found;
            worst = reachAt(found);
        }
    }
    const float full = reachAt(straightest);

    // Softness: within `softness` of full reach the target is drawn in, ever less, so
    // that the arm approaches straight smoothly (the pull is continuous and so is its
    // rate where it starts). The editor's own easing is not published; this is ours.
    float distance = target.length();
    const float wanted = distance;
    const float softness = settings_.softness * std::fabs(parentPose.scaleX);
    if (softness > kTiny && distance > full - softness) {
        distance = full - softness * std::exp(-(distance - full + softness) / softness);
        target = target * (distance / wanted);
    }

    // The child's rotation that gives the distance, found from the straight pose
    // towards the folded one on the side the bend takes.
    float childRotation = straightest;
    if (distance <= reachAt(folded)) {
        childRotation = folded;
    } else if (distance < full) {
        const float sign = static_cast<float>(settings_.bendDirection >= 0 ? 1 : -1);
        float span = angle::wrap(folded - straightest);
        if (span * sign < 0) span += 360 * sign;
        float low = 0, high = 1;
        for (int i = 0; i < 40; ++i) {
            const float middle = (low + high) / 2;
            if (reachAt(straightest + span * middle) > distance) low = middle;
            else high = middle;
        }
        childRotation = straightest + span * (low + high) / 2;
    }
    const engine::Vec2 tip = tipAt(childRotation);
    const float parentRotation = angle::of(target.x, target.y) - angle::of(tip.x, tip.y);

    parentPose.rotation += angle::wrap(parentRotation - parentPose.rotation) * mix;
    if (settings_.stretch && wanted > full && full > kTiny) {
        const float scale = (wanted / full - 1) * mix + 1;
        parentPose.scaleX *= scale;
        if (data_.uniform) parentPose.scaleY *= scale;
    }
    childPose.rotation += angle::wrap(childRotation - childPose.rotation) * mix;
    parent.setAppliedPose(parentPose);
    parent.updateWorldTransform();
    child.setAppliedPose(childPose);
    child.updateWorldTransform();
    if (child.getData().inherit != Inherit::Normal) {
        aim(child, target_->getWorldPosition(), mix, false, false, false);
    }
}

} // namespace spine
