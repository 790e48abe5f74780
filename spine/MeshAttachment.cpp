/*
 * Maps the mesh's own texture coordinates into its atlas region once, at construction.
 */
#include "spine/MeshAttachment.h"

namespace spine {

MeshAttachment::MeshAttachment(std::string name, const AtlasRegion& region, Color color, Geometry geometry)
    : VertexAttachment(std::move(name), region, color, std::move(geometry)) {
    // Read back from the base, since the parameter has been moved from.
    for (const engine::Vec2& uv : getGeometry().uvs) textureCoords_.push_back(region.textureCoords(uv.x, uv.y));
    triangles_ = getGeometry().triangles;
}

} // namespace spine
