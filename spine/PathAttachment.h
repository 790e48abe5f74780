#pragma once

#include "spine/Attachment.h"
#include "spine/MeshAttachment.h"

namespace spine {

// A path of cubic Bézier curves that path constraints place bones along. Its vertices
// come in threes: the handle before a point, the point, the handle after it. It draws
// nothing itself.
class PathAttachment : public Attachment {
public:
    // `lengths`: how far along the path each curve ends, as the editor measured it;
    // used when the path is not walked at constant speed.
    PathAttachment(std::string name, MeshAttachment::Geometry vertices, bool closed, bool constantSpeed,
                   std::vector<float> lengths)
        : Attachment(std::move(name)), vertices_(std::move(vertices)), closed_(closed), constantSpeed_(constantSpeed),
          lengths_(std::move(lengths)) {}

    // The last point runs on to the first.
    bool isClosed() const { return closed_; }
    // Positions are measured by length along the path; otherwise each curve takes its
    // share of `getLengths` and is walked evenly in its own parameter.
    bool isConstantSpeed() const { return constantSpeed_; }
    const std::vector<float>& getLengths() const { return lengths_; }

    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override {
        MeshAttachment::worldVertices(vertices_, skeleton, slot, {}, vertices);
    }

private:
    MeshAttachment::Geometry vertices_;
    bool closed_;
    bool constantSpeed_;
    std::vector<float> lengths_;
};

} // namespace spine
