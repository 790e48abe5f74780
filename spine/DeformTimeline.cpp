/*
 * Writes a slot's deform by copying the offsets of the key reached and moving them towards the
 * next key's.
 */
#include "spine/DeformTimeline.h"

#include "spine/VertexAttachment.h"
#include "spine/Skeleton.h"

namespace spine {

void DeformTimeline::addFrame(float time, std::vector<engine::Vec2> offsets) {
    addTime(time);
    // All keys get the same size, so apply can index the next key by this one's length.
    offsets.resize(offsetCount_);
    offsets_.push_back(std::move(offsets));
    curves_.push_back(Curve::linear());
}

void DeformTimeline::apply(Skeleton& skeleton, float time) const {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(slot_)];
    const auto* shown = dynamic_cast<const VertexAttachment*>(slot.getAttachment());
    if (!shown || &shown->getTimelineSource() != &attachment_) return;
    const std::optional<std::size_t> found = frameAt(time);
    if (!found) return;
    const std::size_t frame = *found;
    std::vector<engine::Vec2>& deform = slot.getDeform();
    deform = offsets_[frame];
    if (frame + 1 == getFrameCount()) return;
    // Run from 0 to 1, the curve gives a share of the way: at 0.25, offsets 2 and 6 give 3.
    const float u = curves_[frame].value(time, getFrameTime(frame), 0, getFrameTime(frame + 1), 1);
    const std::vector<engine::Vec2>& next = offsets_[frame + 1];
    for (std::size_t i = 0; i < deform.size(); ++i) deform[i] += (next[i] - deform[i]) * u;
}

} // namespace spine
