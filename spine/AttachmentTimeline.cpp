#include "spine/AttachmentTimeline.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"

#include <algorithm>

namespace spine {

void AttachmentTimeline::addFrame(float time, std::optional<std::string> attachment) {
    times_.push_back(times_.empty() ? time : std::max(time, times_.back()));
    attachments_.push_back(std::move(attachment));
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time) const {
    if (times_.empty() || time < times_.front()) return;
    const auto frame =
        static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
    const auto& name = attachments_[frame];
    skeleton.getSlots()[static_cast<std::size_t>(slot_)].setAttachment(name ? skeleton.getAttachment(slot_, *name)
                                                                            : nullptr);
}

} // namespace spine
