#pragma once

#include "spine/Color.h"
#include "spine/SlotData.h"

#include "engine/base/Vec2.h"

#include <vector>

namespace spine {

class Attachment;
class Bone;

// A slot of a posed skeleton: its bone, its tint and the attachment it shows.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone)
        : data_(data), bone_(bone), color_(data.color), darkColor_(data.darkColor.value_or(Color{0, 0, 0, 1})) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    const SlotData& getData() const { return data_; }
    Bone& getBone() const { return bone_; }
    Color& getColor() { return color_; }
    const Color& getColor() const { return color_; }
    // What black is tinted to; black, and unused, unless the slot's data has a dark colour.
    Color& getDarkColor() { return darkColor_; }
    const Color& getDarkColor() const { return darkColor_; }
    // Null when the slot shows nothing.
    const Attachment* getAttachment() const { return attachment_; }
    // Another attachment drops the vertex offsets of the last one, unless both take
    // the same deform timelines (a mesh and the meshes linked to it).
    void setAttachment(const Attachment* attachment);
    // The frame of a picture sequence a timeline keyed; -1 for the setup frame.
    int getSequenceFrame() const { return sequenceFrame_; }
    void setSequenceFrame(int frame) { sequenceFrame_ = frame; }
    // Offsets of a mesh's vertices (or of their bones' parts, when weighted) that a
    // deform timeline keyed; empty when none did.
    std::vector<engine::Vec2>& getDeform() { return deform_; }
    const std::vector<engine::Vec2>& getDeform() const { return deform_; }

private:
    const SlotData& data_;
    Bone& bone_;
    Color color_;
    Color darkColor_;
    const Attachment* attachment_ = nullptr;
    std::vector<engine::Vec2> deform_;
    int sequenceFrame_ = -1;
};

} // namespace spine
