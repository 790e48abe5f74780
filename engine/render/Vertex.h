#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {

// One vertex as the renderer takes it: a position in design space (already
// transformed to world coordinates), a tint and texture coordinates. `dark` is read
// only by the tint-black program (GLProgramCache::POSITION_TEXTURE_COLOR_TINT_BLACK_NO_MVP):
// the colour the picture's black is tinted to, its alpha 255 when the picture's
// colours are premultiplied by alpha.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoords;
    Color4B dark{0, 0, 0, 0};
};

// Four corners of a textured rectangle.
struct Quad {
    Vertex bottomLeft;
    Vertex bottomRight;
    Vertex topLeft;
    Vertex topRight;
};

} // namespace engine
