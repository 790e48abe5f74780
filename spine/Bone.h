#pragma once

#include "spine/BoneData.h"
#include "spine/BonePose.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Vec2.h"

namespace spine {

class Skeleton;

// A bone of a posed skeleton. Animations set its pose; constraints adjust what is
// applied; the world transform maps bone space to skeleton space.
class Bone {
public:
    Bone(const BoneData& data, const Skeleton& skeleton, Bone* parent);
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    const BoneData& getData() const { return data_; }
    Bone* getParent() const { return parent_; }
    // False while the bone belongs to a skin that is not shown (or its parent does):
    // it is not posed and its slots are not drawn.
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }

    // What animations set; the setup pose until they do.
    BonePose& getPose() { return pose_; }
    const BonePose& getPose() const { return pose_; }
    // The pose the world transform was computed from.
    const BonePose& getAppliedPose() const { return applied_; }
    void setAppliedPose(const BonePose& pose) { applied_ = pose; }
    void setToSetupPose() {
        pose_ = data_.setup;
        inherit_ = data_.inherit;
    }
    // What the bone takes from its parent: the data's until an animation keys it.
    Inherit getInherit() const { return inherit_; }
    void setInherit(Inherit inherit) { inherit_ = inherit; }

    // From the applied pose and the parent's world transform (the skeleton's position
    // for the root).
    void updateWorldTransform();
    // Sets the world transform directly, and the applied pose to one that gives it.
    void setWorldTransform(const engine::AffineTransform& world);

    const engine::AffineTransform& getWorldTransform() const { return world_; }
    engine::Vec2 getWorldPosition() const { return {world_.tx, world_.ty}; }
    // Direction of the bone's x axis in skeleton space, in degrees.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    // The linear part of a pose: its rotation applied after its scale and shear.
    static engine::AffineTransform localMatrix(const BonePose& pose);
    // The part of the parent's world transform that this bone's inheritance keeps,
    // without translation, as a matrix its local pose is applied after; the identity for
    // the root. The scale-free modes send the bone's applied rotation through the
    // parent, so for them it holds for that rotation.
    engine::AffineTransform getParentBasis() const;

private:
    const BoneData& data_;
    const Skeleton& skeleton_;
    Bone* parent_;
    BonePose pose_;
    BonePose applied_;
    engine::AffineTransform world_;
    Inherit inherit_;
    bool active_ = true;
};

} // namespace spine
