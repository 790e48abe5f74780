/*
 * Maps track time into the animation; zero duration returns early, as fmod would give NaN.
 */
#include "spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace spine {

float TrackEntry::getAnimationTime() const {
    const float duration = getDuration();
    if (duration <= 0) return 0;
    return loop_ ? std::fmod(trackTime_, duration) : std::min(trackTime_, duration);
}

} // namespace spine
