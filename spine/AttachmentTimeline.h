#pragma once

#include "spine/Timeline.h"

#include <optional>
#include <string>
#include <vector>

namespace spine {

// Keys that change what a slot shows; a key without a name empties the slot.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}

    // A key earlier than the last one counts as at the same time.
    void addFrame(float time, std::optional<std::string> attachment);
    void apply(Skeleton& skeleton, float time) const override;
    float getDuration() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::optional<std::string>> attachments_;
};

} // namespace spine
