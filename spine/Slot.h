#pragma once

#include "spine/Color.h"
#include "spine/SlotData.h"

namespace spine {

class Attachment;
class Bone;

// A slot of a posed skeleton: its bone, its tint and the attachment it shows.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(data), bone_(bone), color_(data.color) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const SlotData& getData() const { return data_; }
    Bone& getBone() const { return bone_; }
    Color& getColor() { return color_; }
    const Color& getColor() const { return color_; }
    // Null when the slot shows nothing.
    const Attachment* getAttachment() const { return attachment_; }
    void setAttachment(const Attachment* attachment) { attachment_ = attachment; }

private:
    const SlotData& data_;
    Bone& bone_;
    Color color_;
    const Attachment* attachment_ = nullptr;
};

} // namespace spine
