#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A polygon that follows the bones for the game to test points against. It draws nothing.
class BoundingBoxAttachment : public VertexAttachment {
public:
    BoundingBoxAttachment(std::string name, Geometry polygon) : VertexAttachment(std::move(name), std::move(polygon)) {}
};

} // namespace spine
