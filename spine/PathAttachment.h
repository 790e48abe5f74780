#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A path of cubic Bézier curves that path constraints place bones along. Its vertices
// come in threes: the handle before a point, the point, the handle after it. It draws
// nothing itself.
class PathAttachment : public VertexAttachment {
public:
    // `lengths`: how far along the path each curve ends, as the editor measured it;
    // used when the path is not walked at constant speed.
    PathAttachment(std::string name, Geometry vertices, bool closed, bool constantSpeed, std::vector<float> lengths)
        : VertexAttachment(std::move(name), std::move(vertices)), closed_(closed), constantSpeed_(constantSpeed),
          lengths_(std::move(lengths)) {}

    // The last point runs on to the first.
    bool isClosed() const { return closed_; }
    // Positions are measured by length along the path; otherwise each curve takes its
    // share of `getLengths` and is walked evenly in its own parameter.
    bool isConstantSpeed() const { return constantSpeed_; }
    const std::vector<float>& getLengths() const { return lengths_; }

private:
    bool closed_;
    bool constantSpeed_;
    std::vector<float> lengths_;
};

} // namespace spine
