#pragma once

#include "spine/Constraint.h"
#include "spine/PathConstraintData.h"

#include "engine/base/Vec2.h"

namespace spine {

class Skeleton;
class Slot;

// Positions along a path are measured by its length, sampled when it is applied, or,
// for a path not walked at constant speed, by the curve lengths the editor wrote.
class PathConstraint : public Constraint {
public:
    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);

    const PathConstraintData& getData() const { return data_; }
    PathConstraintData::Settings& getSettings() { return settings_; }
    const PathConstraintData::Settings& getSettings() const { return settings_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    void setToSetupPose() override { settings_ = data_.setup; }
    void apply() override;

private:
    // The point and the direction (degrees) `distance` along the sampled path; beyond
    // an open path's ends it runs straight on.
    void pointAt(float distance, engine::Vec2& point, float& direction) const;

    const PathConstraintData& data_;
    PathConstraintData::Settings settings_;
    std::vector<Bone*> bones_;
    Slot* slot_;
    const Skeleton& skeleton_;
    // Scratch, kept between frames: the path's world vertices, sampled points, the
    // curve's direction at each, the length up to each, and the bones' distances along.
    std::vector<engine::Vec2> vertices_;
    std::vector<engine::Vec2> samples_;
    std::vector<engine::Vec2> tangents_;
    std::vector<float> lengths_;
    std::vector<float> distances_;
    bool closed_ = false;
};

} // namespace spine
