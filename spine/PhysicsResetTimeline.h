#pragma once

#include "spine/KeyedTimeline.h"

namespace spine {

// Keys at which a physics constraint, or every one, forgets its swing, as play passes them.
class PhysicsResetTimeline : public KeyedTimeline {
public:
    // `constraint`: -1 for every physics constraint.
    explicit PhysicsResetTimeline(int constraint) : constraint_(constraint) {}

    void addFrame(float time) { addTime(time); }
    void apply(Skeleton&, float) const override {}
    void applyPassed(Skeleton& skeleton, float from, float to) const override;

private:
    int constraint_;
};

} // namespace spine
