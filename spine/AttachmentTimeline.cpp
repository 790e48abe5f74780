/*
 * Switches a slot's attachment by key: addFrame grows the times and names in step, so the index
 * frameAt finds also picks the name.
 */
#include "spine/AttachmentTimeline.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"

namespace spine {

void AttachmentTimeline::addFrame(float time, std::optional<std::string> attachment) {
    addTime(time);
    attachments_.push_back(std::move(attachment));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    const std::optional<std::size_t> frame = frameAt(time);
    // Without a frame the slot keeps what it shows.
    if (!frame) return;
    const auto& name = attachments_[*frame];
    skeleton.getSlots()[static_cast<std::size_t>(slot_)].setAttachment(name ? skeleton.getAttachment(slot_, *name)
                                                                            : nullptr);
}

} // namespace spine
