/*
 * Turns stored vertices into world positions, through one bone's transform or as a weighted sum
 * over several. The member function hands its own geometry and the slot's deform to the static
 * one. That one works from its arguments alone, so it also serves a geometry no attachment holds.
 */
#include "spine/VertexAttachment.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"

namespace spine {

void VertexAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                                            std::vector<engine::Vec2>& vertices) const {
    worldVertices(geometry_, skeleton, slot, slot.getDeform(), vertices);
}

void VertexAttachment::worldVertices(const Geometry& geometry, const Skeleton& skeleton, const Slot& slot,
                                     const std::vector<engine::Vec2>& deform, std::vector<engine::Vec2>& vertices) {
    vertices.clear();
    if (geometry.influenceCounts.empty()) {
        const engine::AffineTransform& world = slot.getBone().getWorldTransform();
        // Offsets apply only when there is exactly one per position, which also keeps deform[i] in
        // range; otherwise the stored positions are used.
        const bool deformed = deform.size() == geometry.positions.size();
        for (std::size_t i = 0; i < geometry.positions.size(); ++i) {
            vertices.push_back(world.apply(deformed ? geometry.positions[i] + deform[i] : geometry.positions[i]));
        }
        return;
    }
    const auto& bones = skeleton.getBones();
    const bool deformed = deform.size() == geometry.influences.size();
    // Runs on across vertices, because the influences lie in one flat list: counts {2, 1} give
    // vertex 0 influences 0 and 1, and vertex 1 influence 2.
    std::size_t next = 0;
    for (const int count : geometry.influenceCounts) {
        engine::Vec2 sum;
        for (int i = 0; i < count; ++i, ++next) {
            const Influence& influence = geometry.influences[next];
            const engine::Vec2 position = deformed ? influence.position + deform[next] : influence.position;
            sum += bones[static_cast<std::size_t>(influence.bone)].getWorldTransform().apply(position) *
                   influence.weight;
        }
        vertices.push_back(sum);
    }
}

} // namespace spine
