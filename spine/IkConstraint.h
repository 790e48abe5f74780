#pragma once

#include "spine/Constraint.h"
#include "spine/IkConstraintData.h"

namespace spine {

class Skeleton;

class IkConstraint : public Constraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);

    const IkConstraintData& getData() const { return data_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    void apply() override;

private:
    const IkConstraintData& data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

} // namespace spine
