#pragma once

#include "spine/CurveTimeline.h"

#include <vector>

namespace spine {

// Keys of an IK constraint's settings: the mix and the softness along curves, the bend
// direction, compression and stretching held from one key to the next.
class IkConstraintTimeline : public CurveTimeline {
public:
    struct Flags {
        int bendDirection = 1;
        bool compress = false;
        bool stretch = false;
    };

    // Keyed softness is in the file's units; the skeleton's are `scale` times those.
    IkConstraintTimeline(int constraint, float scale) : CurveTimeline(2), constraint_(constraint), scale_(scale) {}

    int getConstraint() const { return constraint_; }
    // Appends the flags of the key last added with addFrame.
    void addFlags(const Flags& flags) { flags_.push_back(flags); }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int constraint_;
    float scale_;
    std::vector<Flags> flags_;
};

// Keys of a transform constraint's six mixes (rotation, x, y, scale x, scale y, shear y).
class TransformConstraintTimeline : public CurveTimeline {
public:
    explicit TransformConstraintTimeline(int constraint) : CurveTimeline(6), constraint_(constraint) {}

    int getConstraint() const { return constraint_; }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int constraint_;
};

// Keys of a path constraint's position, its spacing, or its three mixes (rotation, x, y).
class PathConstraintTimeline : public CurveTimeline {
public:
    enum class Part { Position, Spacing, Mix };

    PathConstraintTimeline(int constraint, Part part)
        : CurveTimeline(part == Part::Mix ? 3 : 1), constraint_(constraint), part_(part) {}

    void apply(Skeleton& skeleton, float time) const override;

private:
    int constraint_;
    Part part_;
};

} // namespace spine
