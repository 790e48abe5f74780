#pragma once

#include "spine/CurveTimeline.h"

namespace spine {

// Keys of one setting of a physics constraint, or of every constraint that takes that
// setting from the timelines for all of them.
class PhysicsConstraintTimeline : public CurveTimeline {
public:
    enum class Setting { Inertia, Strength, Damping, Mass, Wind, Gravity, Mix };

    // `constraint`: -1 for every constraint whose data marks the setting global.
    PhysicsConstraintTimeline(int constraint, Setting setting)
        : CurveTimeline(1), constraint_(constraint), setting_(setting) {}

    void apply(Skeleton& skeleton, float time) const override;

private:
    int constraint_;
    Setting setting_;
};

} // namespace spine
