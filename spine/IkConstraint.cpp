#include "spine/IkConstraint.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

constexpr float kTiny = 1e-5f;

// Turns the bone so that its x axis points at the target, by `mix` of the way.
void aim(Bone& bone, engine::Vec2 target, float mix) {
    // The direction as the bone's own rotation sees it, with its parent's part removed.
    const engine::Vec2 direction = bone.getParentBasis().inverse().apply(target - bone.getWorldPosition());
    if (direction.length() < kTiny) return;
    BonePose pose = bone.getAppliedPose();
    const float wanted = angle::of(direction.x, direction.y) - pose.shearX + (pose.scaleX < 0 ? 180.f : 0.f);
    pose.rotation += angle::wrap(wanted - pose.rotation) * mix;
    bone.setAppliedPose(pose);
    bone.updateWorldTransform();
}

} // namespace

IkConstraint::IkConstraint(const IkConstraintData& data, Skeleton& skeleton)
    : data_(data), target_(&skeleton.getBones()[static_cast<std::size_t>(data.target)]) {
    for (const int bone : data.bones) bones_.push_back(&skeleton.getBones()[static_cast<std::size_t>(bone)]);
}

void IkConstraint::apply() {
    const float mix = data_.mix;
    if (mix <= 0 || bones_.empty()) return;
    const engine::Vec2 target = target_->getWorldPosition();
    if (bones_.size() == 1) {
        aim(*bones_[0], target, mix);
        return;
    }

    Bone& parent = *bones_[0];
    Bone& child = *bones_[1];
    const engine::Vec2 origin = parent.getWorldPosition();
    const float upper = (child.getWorldPosition() - origin).length();
    const float lower = child.getData().length * child.getWorldScaleX();
    const float reach = (target - origin).length();
    if (upper < kTiny || reach < kTiny) {
        aim(child, target, mix);
        return;
    }
    // The elbow, by the law of cosines; out of reach the arm points straight at the target.
    const float cosine = std::clamp((upper * upper + reach * reach - lower * lower) / (2 * upper * reach), -1.f, 1.f);
    const float elbowAngle =
        angle::toRadians(angle::of(target.x - origin.x, target.y - origin.y) -
                         static_cast<float>(data_.bendDirection) * angle::toDegrees(std::acos(cosine)));
    const engine::Vec2 elbow = origin + engine::Vec2(std::cos(elbowAngle), std::sin(elbowAngle)) * upper;

    // Turn the parent so that the child's origin swings onto the elbow.
    const engine::AffineTransform toLocal = parent.getParentBasis().inverse();
    const engine::Vec2 now = toLocal.apply(child.getWorldPosition() - origin);
    const engine::Vec2 wanted = toLocal.apply(elbow - origin);
    BonePose pose = parent.getAppliedPose();
    pose.rotation += angle::wrap(angle::of(wanted.x, wanted.y) - angle::of(now.x, now.y)) * mix;
    parent.setAppliedPose(pose);
    parent.updateWorldTransform();
    child.updateWorldTransform();
    aim(child, target, mix);
}

} // namespace spine
