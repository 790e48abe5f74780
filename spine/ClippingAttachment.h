#pragma once

#include "spine/Attachment.h"
#include "spine/MeshAttachment.h"

namespace spine {

// A polygon that cuts what the slots from its own up to its end slot draw down to the
// part inside it. It draws nothing itself.
class ClippingAttachment : public Attachment {
public:
    // `endSlot`: the last slot clipped, -1 for all the rest of the draw order.
    ClippingAttachment(std::string name, int endSlot, MeshAttachment::Geometry polygon)
        : Attachment(std::move(name)), endSlot_(endSlot), polygon_(std::move(polygon)) {}

    int getEndSlot() const { return endSlot_; }

    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override {
        MeshAttachment::worldVertices(polygon_, skeleton, slot, {}, vertices);
    }

private:
    int endSlot_;
    MeshAttachment::Geometry polygon_;
};

} // namespace spine
