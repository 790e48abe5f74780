#include "spine/DrawOrderTimeline.h"

#include "spine/Skeleton.h"

#include <algorithm>

namespace spine {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    times_.push_back(times_.empty() ? time : std::max(time, times_.back()));
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time) const {
    if (times_.empty() || time < times_.front()) return;
    const auto frame =
        static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    auto& slots = skeleton.getSlots();
    auto& drawOrder = skeleton.getDrawOrder();
    const std::vector<int>& order = orders_[frame];
    for (std::size_t i = 0; i < drawOrder.size(); ++i) {
        drawOrder[i] = &slots[order.empty() ? i : static_cast<std::size_t>(order[i])];
    }
}

} // namespace spine
