/*
 * Keeps a constraint's changeable settings apart from its constant data, so that apply works on
 * the former and the setup pose can be restored from the latter.
 */
#pragma once

#include "spine/Constraint.h"
#include "spine/IkConstraintData.h"

namespace spine {

class Skeleton;

class IkConstraint : public Constraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& getData() const { return data_; }
    // The settings in use: the setup's until an animation keys them.
    IkConstraintData::Settings& getSettings() { return settings_; }
    const IkConstraintData::Settings& getSettings() const { return settings_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    void setToSetupPose() override { settings_ = data_.setup; }
    void apply() override;

private:
    void applyTwo(Bone& parent, Bone& child) const;

    // Held by reference: the data must outlive the constraint.
    const IkConstraintData& data_;
    IkConstraintData::Settings settings_;
    // These point into the skeleton's own bones, which must stay where they are in memory.
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
