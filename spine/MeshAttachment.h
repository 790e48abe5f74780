#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A picture cut into triangles whose vertices follow the slot's bone or, weighted,
// several bones.
class MeshAttachment : public VertexAttachment {
public:
    MeshAttachment(std::string name, const AtlasRegion& region, Color color, Geometry geometry);
};

} // namespace spine
