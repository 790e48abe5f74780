#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A polygon that cuts what the slots from its own up to its end slot draw down to the
// part inside it. It draws nothing itself.
class ClippingAttachment : public VertexAttachment {
public:
    // `endSlot`: the last slot clipped, -1 for all the rest of the draw order.
    ClippingAttachment(std::string name, int endSlot, Geometry polygon)
        : VertexAttachment(std::move(name), std::move(polygon)), endSlot_(endSlot) {}

    int getEndSlot() const { return endSlot_; }

private:
    int endSlot_;
};

} // namespace spine
