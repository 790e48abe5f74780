#pragma once

#include "spine/Timeline.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace spine {

// A timeline whose keys come in time order; a key earlier than the last one counts as
// at the same time.
class KeyedTimeline : public Timeline {
public:
    std::size_t getFrameCount() const { return times_.size(); }
    float getFrameTime(std::size_t frame) const { return times_[frame]; }
    float getDuration() const override { return times_.empty() ? 0 : times_.back(); }

protected:
    // Appends the time of a new key.
    void addTime(float time);
    // The last key at or before the time; none before the first key.
    std::optional<std::size_t> frameAt(float time) const;

private:
    std::vector<float> times_;
};

} // namespace spine
