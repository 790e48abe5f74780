#pragma once

#include "spine/Constraint.h"
#include "spine/TransformConstraintData.h"

namespace spine {

class Skeleton;

class TransformConstraint : public Constraint {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);

    const TransformConstraintData& getData() const { return data_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    void apply() override;

private:
    void applyWorld(Bone& bone) const;
    void applyLocal(Bone& bone) const;

    const TransformConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
