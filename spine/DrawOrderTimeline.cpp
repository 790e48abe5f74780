/*
 * Points each place of the skeleton's draw order at a slot, as the last key reached has it.
 */
#include "spine/DrawOrderTimeline.h"

#include "spine/Skeleton.h"

namespace spine {

void DrawOrderTimeline::addFrame(float time, std::vector<int> order) {
    addTime(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float time) const {
    const std::optional<std::size_t> frame = frameAt(time);
    if (!frame) return;
    auto& slots = skeleton.getSlots();
    auto& drawOrder = skeleton.getDrawOrder();
    const std::vector<int>& order = orders_[*frame];
    for (std::size_t i = 0; i < drawOrder.size(); ++i) {
        // A non-empty order needs a valid index for each place: {2, 0, 1} puts slot 2 at the back.
        drawOrder[i] = &slots[order.empty() ? i : static_cast<std::size_t>(order[i])];
    }
}

} // namespace spine
