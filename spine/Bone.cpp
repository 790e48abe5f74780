#include "spine/Bone.h"

#include "spine/Angle.h"
#include "spine/Skeleton.h"

#include <cmath>

namespace spine {

namespace {

bool reflects(const engine::AffineTransform& m) {
    return m.a * m.d - m.b * m.c < 0;
}

// The direction of the x axis, in radians.
float rotationOf(const engine::AffineTransform& m) {
    return std::atan2(m.b, m.a);
}

} // namespace

engine::AffineTransform Bone::localMatrix(const BonePose& pose) {
    const float xAxis = angle::toRadians(pose.rotation + pose.shearX);
    const float yAxis = angle::toRadians(pose.rotation + 90 + pose.shearY);
    return {std::cos(xAxis) * pose.scaleX, std::sin(xAxis) * pose.scaleX, std::cos(yAxis) * pose.scaleY,
            std::sin(yAxis) * pose.scaleY, 0, 0};
}

Bone::Bone(const BoneData& data, const Skeleton& skeleton, Bone* parent)
    : data_(data), skeleton_(skeleton), parent_(parent), pose_(data.setup), applied_(data.setup) {}

engine::AffineTransform Bone::getParentBasis() const {
    if (!parent_) return {};
    engine::AffineTransform parent = parent_->world_;
    parent.tx = 0;
    parent.ty = 0;
    switch (data_.inherit) {
    case Inherit::Normal:
        return parent;
    case Inherit::OnlyTranslation:
        return {};
    case Inherit::NoRotationOrReflection: {
        engine::AffineTransform unturned = engine::AffineTransform::rotation(-rotationOf(parent)).concat(parent);
        if (reflects(parent)) {
            unturned.b = -unturned.b;
            unturned.d = -unturned.d;
        }
        return unturned;
    }
    case Inherit::NoScale:
        return engine::AffineTransform::rotation(rotationOf(parent))
            .concat(engine::AffineTransform::scale(1, reflects(parent) ? -1.f : 1.f));
    case Inherit::NoScaleOrReflection:
        return engine::AffineTransform::rotation(rotationOf(parent));
    }
    return parent;
}

void Bone::updateWorldTransform() {
    const engine::Vec2 position = parent_ ? parent_->world_.apply(engine::Vec2(applied_.x, applied_.y))
                                          : skeleton_.getPosition() + engine::Vec2(applied_.x, applied_.y);
    world_ = getParentBasis().concat(localMatrix(applied_));
    world_.tx = position.x;
    world_.ty = position.y;
}

void Bone::setWorldTransform(const engine::AffineTransform& world) {
    world_ = world;
    const engine::Vec2 position = parent_ ? parent_->world_.inverse().apply(getWorldPosition())
                                          : getWorldPosition() - skeleton_.getPosition();
    engine::AffineTransform linear = world;
    linear.tx = 0;
    linear.ty = 0;
    const engine::AffineTransform local = getParentBasis().inverse().concat(linear);

    BonePose pose;
    pose.x = position.x;
    pose.y = position.y;
    pose.scaleX = std::hypot(local.a, local.b);
    pose.rotation = pose.scaleX > 0 ? angle::of(local.a, local.b) : 0;
    pose.scaleY = std::hypot(local.c, local.d);
    pose.shearY = angle::wrap(angle::of(local.c, local.d) - pose.rotation - 90);
    // A y axis pointing the other way is a mirror, not a half-turn shear.
    if (std::fabs(pose.shearY) > 90) {
        pose.scaleY = -pose.scaleY;
        pose.shearY = angle::wrap(pose.shearY + 180);
    }
    applied_ = pose;
}

float Bone::getWorldRotationX() const {
    return angle::of(world_.a, world_.b);
}

float Bone::getWorldScaleX() const {
    return std::hypot(world_.a, world_.b);
}

float Bone::getWorldScaleY() const {
    return std::hypot(world_.c, world_.d);
}

} // namespace spine
