/*
 * Ties a set of bones to a target bone, with mixes that animations can change while the shared
 * setup data stays constant.
 */
#pragma once

#include "spine/Constraint.h"
#include "spine/TransformConstraintData.h"

namespace spine {

class Skeleton;

class TransformConstraint : public Constraint {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);

    const TransformConstraintData& getData() const { return data_; }
    // The mixes in use: the setup's until an animation keys them.
    TransformConstraintData::Mix& getMix() { return mix_; }
    const TransformConstraintData::Mix& getMix() const { return mix_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    // Undoes what animations did to the mixes.
    void setToSetupPose() override { mix_ = data_.mix; }
    void apply() override;

private:
    void applyWorld(Bone& bone) const;
    void applyLocal(Bone& bone) const;

    // Held by reference, so the data must outlive the constraint.
    const TransformConstraintData& data_;
    TransformConstraintData::Mix mix_;
    // Bones are pointed to, not owned; they belong to the skeleton.
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
