#pragma once

#include "spine/Timeline.h"

#include <vector>

namespace spine {

// Keys that reorder the slots for drawing.
class DrawOrderTimeline : public Timeline {
public:
    // `order` lists slot indices from back to front; empty means the setup order. A key
    // earlier than the last one counts as at the same time.
    void addFrame(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time) const override;
    float getDuration() const override { return times_.empty() ? 0 : times_.back(); }

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;
};

} // namespace spine
