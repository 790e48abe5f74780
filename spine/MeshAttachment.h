#pragma once

#include "spine/Attachment.h"

namespace spine {

// A picture cut into triangles whose vertices sit in the slot's bone space or, when
// weighted, are pulled by several bones at once.
class MeshAttachment : public Attachment {
public:
    // A weighted vertex's position as one bone sees it, and how much that bone counts.
    struct Influence {
        int bone = 0;
        engine::Vec2 position;
        float weight = 0;
    };

    struct Geometry {
        // Per vertex, fractions of the picture from its top-left.
        std::vector<engine::Vec2> uvs;
        std::vector<std::uint16_t> triangles;
        // Unweighted meshes: per vertex, its position in the slot's bone space.
        std::vector<engine::Vec2> positions;
        // Weighted meshes: per vertex the number of its influences, which follow one
        // another in `influences`.
        std::vector<int> influenceCounts;
        std::vector<Influence> influences;
    };

    MeshAttachment(std::string name, const AtlasRegion& region, Color color, Geometry geometry);

    const Geometry& getGeometry() const { return geometry_; }
    bool isWeighted() const { return !geometry_.influenceCounts.empty(); }

    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                              std::vector<engine::Vec2>& vertices) const override;
    // The vertices of a geometry on a slot (its uvs unused), moved by `deform` when it
    // holds an offset for each position or influence.
    static void worldVertices(const Geometry& geometry, const Skeleton& skeleton, const Slot& slot,
                              const std::vector<engine::Vec2>& deform, std::vector<engine::Vec2>& vertices);

private:
    Geometry geometry_;
};

} // namespace spine
