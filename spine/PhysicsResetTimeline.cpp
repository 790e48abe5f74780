/*
 * Resets one physics constraint, or all through the skeleton for a negative index, when playback
 * passes a key.
 */
#include "spine/PhysicsResetTimeline.h"

#include "spine/Skeleton.h"

namespace spine {

void PhysicsResetTimeline::applyPassed(Skeleton& skeleton, float from, float to) const {
    bool passed = false;
    for (std::size_t frame = 0; frame < getFrameCount() && !passed; ++frame) {
        // Excluding `from` keeps a key at 1.0 from counting twice over the spans 0.9 to 1.0 and
        // 1.0 to 1.1.
        passed = getFrameTime(frame) > from && getFrameTime(frame) <= to;
    }
    if (!passed) return;
    if (constraint_ < 0) {
        skeleton.resetPhysics();
        return;
    }
    skeleton.getPhysicsConstraints()[static_cast<std::size_t>(constraint_)].reset();
}

} // namespace spine
