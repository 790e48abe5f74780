#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One vertex as the renderer takes it: a position in design space (already
// transformed to world coordinates), a tint and texture coordinates.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoords;
};

// Four corners of a textured rectangle.
struct Quad {
    Vertex bottomLeft;
    Vertex bottomRight;
    Vertex topLeft;
    Vertex topRight;
};

} // namespace engine
