/*
 * Holds one attachment per frame and passes the work of placing vertices on to the frame the
 * slot's keyed number picks, or to the setup frame.
 */
#include "spine/SequenceAttachment.h"

#include "spine/Slot.h"

#include <algorithm>

namespace spine {

// frames_ is declared before setupFrame_, so the clamp already sees the moved-in list.
SequenceAttachment::SequenceAttachment(std::string name, const AtlasRegion& first, Color color,
                                       std::vector<std::unique_ptr<Attachment>> frames, int setupFrame)
    : Attachment(std::move(name), first, color), frames_(std::move(frames)),
      setupFrame_(std::clamp(setupFrame, 0, static_cast<int>(frames_.size()) - 1)) {
    textureCoords_ = frames_.front()->getTextureCoords();
    triangles_ = frames_.front()->getTriangles();
}

const Attachment& SequenceAttachment::shownFor(const Slot& slot) const {
    const int keyed = slot.getSequenceFrame();
    // Skeleton's setup pose stores -1, which lands on the setup frame, as does a number past the
    // end.
    const int frame = keyed >= 0 && keyed < static_cast<int>(frames_.size()) ? keyed : setupFrame_;
    return *frames_[static_cast<std::size_t>(frame)];
}

void SequenceAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                                              std::vector<engine::Vec2>& vertices) const {
    shownFor(slot).computeWorldVertices(skeleton, slot, vertices);
}

} // namespace spine
