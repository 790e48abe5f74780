#pragma once

#include "spine/Curve.h"
#include "spine/KeyedTimeline.h"

#include "engine/base/Vec2.h"

#include <vector>

namespace spine {

class VertexAttachment;

// Keys that move the vertices of a mesh, path, clipping polygon or bounding box: per key
// one offset for every vertex (unweighted) or for every bone's part of one (weighted),
// blended between keys along one curve.
class DeformTimeline : public KeyedTimeline {
public:
    DeformTimeline(int slot, const VertexAttachment& attachment, std::size_t offsetCount)
        : slot_(slot), attachment_(attachment), offsetCount_(offsetCount) {}

    // Appends a key with a linear curve to the next; missing offsets are none.
    void addFrame(float time, std::vector<engine::Vec2> offsets);
    void setCurve(std::size_t frame, const Curve& curve) { curves_[frame] = curve; }
    // Only while the slot shows this attachment, or one that takes its timelines.
    void apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    const VertexAttachment& attachment_;
    std::size_t offsetCount_;
    std::vector<std::vector<engine::Vec2>> offsets_;
    std::vector<Curve> curves_;
};

} // namespace spine
