#pragma once

#include "spine/Attachment.h"
#include "spine/MeshAttachment.h"

namespace spine {

// A path of cubic Bézier curves that path constraints place bones along. Its vertices
// come in threes: the handle before a point, the point, the handle after it. It draws
// nothing itself.
class PathAttachment : public Attachment {
public:
    PathAttachment(std::string name, MeshAttachment::Geometry vertices, bool closed)
        : Attachment(std::move(name)), vertices_(std::move(vertices)), closed_(closed) {}

    // The last point runs on to the first.
    bool isClosed() const { return closed_; }

    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override {
        MeshAttachment::worldVertices(vertices_, skeleton, slot, {}, vertices);
    }

private:
    MeshAttachment::Geometry vertices_;
    bool closed_;
};

} // namespace spine
