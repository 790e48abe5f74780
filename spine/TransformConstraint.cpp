/*
 * Moves each constrained bone towards the target bone, or adds the target's transform to it, by a
 * separate mix for each part. apply() sends every bone down one of two paths: applyWorld() edits a
 * copy of the world matrix and writes it back, while applyLocal() edits the applied pose and
 * recomputes the world transform from it. The target has to be posed beforehand, since both paths
 * read its current values.
 */
#include "spine/TransformConstraint.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <cmath>

namespace spine {

namespace {

constexpr float kTiny = 1e-5f;

// Scales one axis (a column of the matrix) towards a length.
void scaleAxis(float& x, float& y, float length) {
    const float now = std::hypot(x, y);
    // An axis of almost no length has no direction to stretch, and dividing by it would blow up.
    if (now < kTiny) return;
    x *= length / now;
    y *= length / now;
}

} // namespace

// Keeps pointers into the skeleton's bone list, so that list must not move its elements while the
// constraint lives. The indices are used unchecked and must be in range.
TransformConstraint::TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton)
    : data_(data), mix_(data.mix), target_(&skeleton.getBones()[static_cast<std::size_t>(data.target)]) {
    for (const int bone : data.bones) bones_.push_back(&skeleton.getBones()[static_cast<std::size_t>(bone)]);
}

void TransformConstraint::apply() {
    for (Bone* bone : bones_) {
        if (data_.local) applyLocal(*bone);
        else applyWorld(*bone);
    }
}

void TransformConstraint::applyWorld(Bone& bone) const {
    const engine::AffineTransform& target = target_->getWorldTransform();
    engine::AffineTransform world = bone.getWorldTransform();
    const bool relative = data_.relative;
    const TransformConstraintData::Mix& mix = mix_;
    // A mirrored target turns and shears the other way.
    const bool mirrored = target.a * target.d - target.b * target.c < 0;
    const float offsetRotation = mirrored ? -data_.offsetRotation : data_.offsetRotation;
    const float offsetShearY = mirrored ? -data_.offsetShearY : data_.offsetShearY;

    if (mix.rotate != 0) {
        const float targetAngle = angle::of(target.a, target.b) + offsetRotation;
        // Wrapped before the mix is applied, because half of 350 degrees is a different turn from
        // half of -10.
        const float turn =
            angle::wrap(relative ? targetAngle : targetAngle - angle::of(world.a, world.b)) * mix.rotate;
        const engine::AffineTransform turned = engine::AffineTransform::rotation(angle::toRadians(turn)).concat(world);
        // Only the axes take the turn; the old translation is put back so the bone rotates in
        // place.
        world = {turned.a, turned.b, turned.c, turned.d, world.tx, world.ty};
    }
    if (mix.x != 0 || mix.y != 0) {
        // The offset passes through the target's matrix, so it turns and scales with the target.
        const engine::Vec2 point = target.apply(engine::Vec2(data_.offsetX, data_.offsetY));
        world.tx += (relative ? point.x : point.x - world.tx) * mix.x;
        world.ty += (relative ? point.y : point.y - world.ty) * mix.y;
    }
    if (mix.scaleX != 0) {
        const float now = std::hypot(world.a, world.b);
        const float taken = std::hypot(target.a, target.b) + data_.offsetScaleX;
        // With a length of 2, 1.5 taken and a mix of 0.5, relative gives 2 * 1.25 = 2.5, and
        // absolute gives 2 - 0.25 = 1.75.
        scaleAxis(world.a, world.b,
                  relative ? now * ((taken - 1) * mix.scaleX + 1) : now + (taken - now) * mix.scaleX);
    }
    if (mix.scaleY != 0) {
        const float now = std::hypot(world.c, world.d);
        const float taken = std::hypot(target.c, target.d) + data_.offsetScaleY;
        scaleAxis(world.c, world.d,
                  relative ? now * ((taken - 1) * mix.scaleY + 1) : now + (taken - now) * mix.scaleY);
    }
    if (mix.shearY != 0) {
        // Shear is the angle between the axes, 90° when there is none.
        const float xAxis = angle::of(world.a, world.b);
        // Read after the rotation and scale steps, so the shear builds on their result. Only the y
        // axis turns, keeping its length: from 90 degrees between the axes towards 100 at mix 0.5,
        // it turns by 5.
        const float yAxis = angle::of(world.c, world.d);
        const float targetShear = angle::of(target.c, target.d) - angle::of(target.a, target.b) + offsetShearY;
        const float turn =
            angle::wrap(relative ? targetShear - 90 : targetShear - (yAxis - xAxis)) * mix.shearY;
        const float length = std::hypot(world.c, world.d);
        const float radians = angle::toRadians(yAxis + turn);
        world.c = std::cos(radians) * length;
        world.d = std::sin(radians) * length;
    }
    bone.setWorldTransform(world);
}

void TransformConstraint::applyLocal(Bone& bone) const {
    const BonePose& target = target_->getAppliedPose();
    const TransformConstraintData::Mix& mix = mix_;
    BonePose pose = bone.getAppliedPose();
    if (data_.relative) {
        pose.rotation += (target.rotation + data_.offsetRotation) * mix.rotate;
        pose.x += (target.x + data_.offsetX) * mix.x;
        pose.y += (target.y + data_.offsetY) * mix.y;
        // Scale is mixed as a factor around 1: a target scale of 1.5 at mix 0.5 multiplies by
        // 1.25, and mix 0 changes nothing.
        pose.scaleX *= (target.scaleX - 1 + data_.offsetScaleX) * mix.scaleX + 1;
        pose.scaleY *= (target.scaleY - 1 + data_.offsetScaleY) * mix.scaleY + 1;
        pose.shearY += (target.shearY + data_.offsetShearY) * mix.shearY;
    } else {
        pose.rotation += angle::wrap(target.rotation + data_.offsetRotation - pose.rotation) * mix.rotate;
        pose.x += (target.x + data_.offsetX - pose.x) * mix.x;
        pose.y += (target.y + data_.offsetY - pose.y) * mix.y;
        pose.scaleX += (target.scaleX + data_.offsetScaleX - pose.scaleX) * mix.scaleX;
        pose.scaleY += (target.scaleY + data_.offsetScaleY - pose.scaleY) * mix.scaleY;
        pose.shearY += angle::wrap(target.shearY + data_.offsetShearY - pose.shearY) * mix.shearY;
    }
    bone.setAppliedPose(pose);
    bone.updateWorldTransform();
}

} // namespace spine
