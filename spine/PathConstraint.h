#pragma once

#include "spine/Constraint.h"
#include "spine/PathConstraintData.h"

#include "engine/base/Vec2.h"

#include <array>

namespace spine {

class PathAttachment;
class Skeleton;
class Slot;

// Places bones along the path a slot shows, measured as the editor measures it: each
// curve's length estimated from four chords to find the curve a distance falls on, and
// within it ten chords to find the point. A path not walked at constant speed takes
// the curve lengths the editor wrote and is walked evenly in each curve's parameter.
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
    // A point on the path and the path's direction there, in radians.
    struct Position {
        engine::Vec2 point;
        float direction = 0;
    };

    // The path's curves in the skeleton's space, each from a point by its out-handle
    // and the next point's in-handle to that point; false when there is none.
    bool collectCurves(const PathAttachment& path);
    // One position for each space, the spaces added up one after another from the
    // constraint's position on.
    void computePositions(const PathAttachment& path, bool tangents);
    // The curve and the fraction of it (by the curve lengths in use) at a distance
    // within the path.
    std::pair<std::size_t, float> curveAt(float distance) const;
    // The point at parameter u of a curve, with its direction.
    Position onCurve(std::size_t curve, float u) const;

    const PathConstraintData& data_;
    PathConstraintData::Settings settings_;
    std::vector<Bone*> bones_;
    // The bones in parent-first order, when they are listed otherwise.
    std::vector<Bone*> parentsFirst_;
    Slot* slot_;
    const Skeleton& skeleton_;
    // Scratch, kept between frames.
    std::vector<engine::Vec2> vertices_;
    std::vector<std::array<engine::Vec2, 4>> curves_;
    // How far along the path each curve ends.
    std::vector<float> curveEnds_;
    std::vector<float> spaces_;
    // The bones' lengths in the skeleton's space.
    std::vector<float> lengths_;
    std::vector<Position> positions_;
    bool closed_ = false;
};

} // namespace spine
