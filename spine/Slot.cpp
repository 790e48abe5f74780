/*
 * Decides what a slot keeps when its attachment changes.
 */
#include "spine/Slot.h"

#include "spine/VertexAttachment.h"

namespace spine {

namespace {

// Null or a non-vertex attachment fails the cast and shares nothing.
bool sharesDeform(const Attachment* a, const Attachment* b) {
    const auto* first = dynamic_cast<const VertexAttachment*>(a);
    const auto* second = dynamic_cast<const VertexAttachment*>(b);
    return first && second && &first->getTimelineSource() == &second->getTimelineSource();
}

} // namespace

void Slot::setAttachment(const Attachment* attachment) {
    // Setting the same attachment again keeps its deform and sequence frame.
    if (attachment != attachment_) {
        if (!sharesDeform(attachment, attachment_)) deform_.clear();
        sequenceFrame_ = -1;
    }
    attachment_ = attachment;
}

} // namespace spine
