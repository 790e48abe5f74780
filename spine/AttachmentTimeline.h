#pragma once

#include "spine/KeyedTimeline.h"

#include <optional>
#include <string>
#include <vector>

namespace spine {

// Keys that change what a slot shows; a key without a name empties the slot.
class AttachmentTimeline : public KeyedTimeline {
public:
    explicit AttachmentTimeline(int slot) : slot_(slot) {}

    void addFrame(float time, std::optional<std::string> attachment);
    void apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    std::vector<std::optional<std::string>> attachments_;
};

} // namespace spine
