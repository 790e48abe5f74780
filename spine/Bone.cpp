#include "spine/Bone.h"

#include "spine/Angle.h"
#include "spine/Skeleton.h"

#include <cmath>
#include <numbers>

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
    : data_(data), skeleton_(skeleton), parent_(parent), pose_(data.setup), applied_(data.setup),
      inherit_(data.inherit) {}

engine::AffineTransform Bone::getParentBasis() const {
    if (!parent_) return {};
    const engine::AffineTransform& parent = parent_->world_;
    switch (inherit_) {
    case Inherit::Normal:
        return {parent.a, parent.b, parent.c, parent.d, 0, 0};
    case Inherit::OnlyTranslation:
        return {};
    case Inherit::NoRotationOrReflection: {
        // The parent's scale along its own axes, without its turn or mirror: its x axis,
        // and square to it a y axis as long as keeps the parent's area; the bone's own
        // rotation counts from the parent's x axis.
        const float lengthSquared = parent.a * parent.a + parent.b * parent.b;
        engine::AffineTransform basis;
        float turned = 0;
        if (lengthSquared > 1e-4f) {
            const float across = std::fabs(parent.a * parent.d - parent.c * parent.b) / lengthSquared;
            basis = {parent.a, parent.b, -parent.b * across, parent.a * across, 0, 0};
            turned = rotationOf(parent);
        } else {
            // No x axis to measure from: the y axis alone, pointing up.
            basis = {0, 0, -parent.c, parent.d, 0, 0};
            turned = std::numbers::pi_v<float> / 2 - std::atan2(parent.d, parent.c);
        }
        return basis.concat(engine::AffineTransform::rotation(-turned));
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
        // The bone's own direction sent through the parent, made unit length, with an
        // axis square to it: the parent's turn (and mirror) as that direction sees it,
        // without its scale.
        const float rotation = angle::toRadians(applied_.rotation);
        const float c = std::cos(rotation), s = std::sin(rotation);
        engine::Vec2 axis(parent.a * c + parent.c * s, parent.b * c + parent.d * s);
        if (axis.length() > 1e-5f) axis = axis / axis.length();
        const float side = inherit_ == Inherit::NoScale && reflects(parent) ? -1.f : 1.f;
        const engine::AffineTransform turn{axis.x, axis.y, -axis.y * side, axis.x * side, 0, 0};
        return turn.concat(engine::AffineTransform::rotation(-rotation));
    }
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
