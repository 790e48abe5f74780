/*
 * Keeps key times from ever decreasing, which the binary search relies on.
 */
#include "spine/KeyedTimeline.h"

#include <algorithm>

namespace spine {

void KeyedTimeline::addTime(float time) {
    times_.push_back(times_.empty() ? time : std::max(time, times_.back()));
}

std::optional<std::size_t> KeyedTimeline::frameAt(float time) const {
    if (times_.empty() || time < times_.front()) return std::nullopt;
    // One before the first later key: among times 0, 1, 1, 2, time 1 gives index 2.
    return static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
}

} // namespace spine
