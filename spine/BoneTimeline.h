#pragma once

#include "spine/CurveTimeline.h"

#include <vector>

namespace spine {

// Keys of a bone's pose: each channel drives one property. Keyed translation,
// rotation and shear add to the setup pose; keyed scale multiplies it.
class BoneTimeline : public CurveTimeline {
public:
    enum class Property { Rotation, X, Y, ScaleX, ScaleY, ShearX, ShearY };

    BoneTimeline(int bone, std::vector<Property> properties)
        : CurveTimeline(properties.size()), bone_(bone), properties_(std::move(properties)) {}

    int getBone() const { return bone_; }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int bone_;
    std::vector<Property> properties_;
};

} // namespace spine
