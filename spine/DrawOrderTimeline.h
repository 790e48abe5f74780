#pragma once

#include "spine/KeyedTimeline.h"

#include <vector>

namespace spine {

// Keys that reorder the slots for drawing.
class DrawOrderTimeline : public KeyedTimeline {
public:
    // `order` lists slot indices from back to front; empty means the setup order.
    void addFrame(float time, std::vector<int> order);
    void apply(Skeleton& skeleton, float time) const override;

private:
    std::vector<std::vector<int>> orders_;
};

} // namespace spine
