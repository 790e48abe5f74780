#pragma once

#include "spine/Constraint.h"
#include "spine/PhysicsConstraintData.h"

#include "engine/base/Vec2.h"

namespace spine {

class Skeleton;

// Simulates a physics constraint at its fixed step as the skeleton's time advances
// (Skeleton::update); posing again without time passing shows the same swing.
class PhysicsConstraint : public Constraint {
public:
    PhysicsConstraint(const PhysicsConstraintData& data, Skeleton& skeleton);

    const PhysicsConstraintData& getData() const { return data_; }
    PhysicsConstraintData::Settings& getSettings() { return settings_; }
    const PhysicsConstraintData::Settings& getSettings() const { return settings_; }

    int getOrder() const override { return data_.order; }
    const std::vector<Bone*>& getBones() const override { return bones_; }
    void setToSetupPose() override { settings_ = data_.setup; }
    void apply() override;
    // Forgets the swing: from the next pose on the bone starts at rest where it stands,
    // as after a teleport.
    void reset();

private:
    // Runs the spring on the position offsets, then on the rotation and length ones.
    void simulateTranslation(int steps, float dampingPerStep);
    void simulateRotation(int steps, float dampingPerStep, float baseAngle, float turnMix);
    // Brings every offset back within reach and restarts what went out of bounds.
    void keepBounded();

    const PhysicsConstraintData& data_;
    PhysicsConstraintData::Settings settings_;
    std::vector<Bone*> bones_;
    const Skeleton& skeleton_;

    bool resetPending_ = true;
    // Simulated time not yet stepped, and the skeleton's time at the last pose.
    float remaining_ = 0;
    double lastTime_ = 0;
    // The bone's position without the simulation at the last pose.
    engine::Vec2 unconstrained_;
    // Where the bone stood, and its tip relative to it, once simulated at the last pose.
    engine::Vec2 lastPosition_;
    engine::Vec2 lastTip_;
    engine::Vec2 offset_;
    engine::Vec2 velocity_;
    // Radians.
    float rotateOffset_ = 0;
    float rotateVelocity_ = 0;
    // A fraction of the bone's length.
    float scaleOffset_ = 0;
    float scaleVelocity_ = 0;
};

} // namespace spine
