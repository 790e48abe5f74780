#pragma once

#include "spine/Attachment.h"

namespace spine {

// An attachment made of vertices that sit in the slot's bone space or, when weighted,
// are pulled by several bones at once: meshes, paths, clipping polygons and bounding
// boxes. Deform timelines move its vertices through the slot's offsets.
class VertexAttachment : public Attachment {
public:
    // A weighted vertex's position as one bone sees it, and how much that bone counts.
    struct Influence {
        int bone = 0;
        engine::Vec2 position;
        float weight = 0;
    };

    struct Geometry {
        // Per vertex, fractions of the picture from its top-left (meshes only).
        std::vector<engine::Vec2> uvs;
        std::vector<std::uint16_t> triangles;
        // Unweighted: per vertex, its position in the slot's bone space.
        std::vector<engine::Vec2> positions;
        // Weighted: per vertex the number of its influences, which follow one another
        // in `influences`.
        std::vector<int> influenceCounts;
        std::vector<Influence> influences;
    };

    const Geometry& getGeometry() const { return geometry_; }
    bool isWeighted() const { return !geometry_.influenceCounts.empty(); }
    // How many offsets a deform key holds: one per position, or per influence when weighted.
    std::size_t getOffsetCount() const {
        return isWeighted() ? geometry_.influences.size() : geometry_.positions.size();
    }
    // The attachment whose deform timelines move this one: itself, or the mesh a
    // linked mesh shares them with.
    const VertexAttachment& getTimelineSource() const { return timelineSource_ ? *timelineSource_ : *this; }
    void setTimelineSource(const VertexAttachment& source) { timelineSource_ = &source.getTimelineSource(); }

    // Moved by the slot's deform offsets when they fit.
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override;
    // The vertices of a geometry on a slot (its uvs unused), moved by `deform` when it
    // holds an offset for each position or influence.
    static void worldVertices(const Geometry& geometry, const Skeleton& skeleton, const Slot& slot,
                              const std::vector<engine::Vec2>& deform, std::vector<engine::Vec2>& vertices);

protected:
    VertexAttachment(std::string name, const AtlasRegion& region, Color color, Geometry geometry)
        : Attachment(std::move(name), region, color), geometry_(std::move(geometry)) {}
    VertexAttachment(std::string name, Geometry geometry)
        : Attachment(std::move(name)), geometry_(std::move(geometry)) {}

private:
    Geometry geometry_;
    const VertexAttachment* timelineSource_ = nullptr;
};

} // namespace spine
