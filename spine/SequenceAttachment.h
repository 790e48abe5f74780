#pragma once

#include "spine/Attachment.h"

#include <memory>
#include <vector>

namespace spine {

// A picture sequence: one region or mesh per frame, all placed alike, of which a slot
// shows the frame its sequence timeline keyed, or the setup frame.
class SequenceAttachment : public Attachment {
public:
    // `frames` is not empty.
    SequenceAttachment(std::string name, const AtlasRegion& first, Color color,
                       std::vector<std::unique_ptr<Attachment>> frames, int setupFrame);

    std::size_t getFrameCount() const { return frames_.size(); }
    int getSetupFrame() const { return setupFrame_; }

    const Attachment& shownFor(const Slot& slot) const override;
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override;

private:
    std::vector<std::unique_ptr<Attachment>> frames_;
    int setupFrame_;
};

} // namespace spine
