/*
 * Sets the bone's mode from the last key reached; before the first key it stays untouched.
 */
#include "spine/InheritTimeline.h"

#include "spine/Skeleton.h"

namespace spine {

void InheritTimeline::apply(Skeleton& skeleton, float time) const {
    if (const std::optional<std::size_t> frame = frameAt(time)) {
        skeleton.getBones()[static_cast<std::size_t>(bone_)].setInherit(inherits_[*frame]);
    }
}

} // namespace spine
