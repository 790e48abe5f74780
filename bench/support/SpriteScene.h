#pragma once

#include "engine/base/Vec2.h"

#include <cstddef>
#include <vector>

namespace engine {
class Scene;
class Texture2D;
}

namespace bench {

// The drawing benchmarks' sprite scene: 32 × 32 sprites over SPRITE_TEXTURES textures,
// in one run of sprites per texture, spread over the 1280 × 720 design space.
constexpr int SPRITE_TEXTURES = 20;
constexpr float SPRITE_HALF = 16;

// The textures, each retained once: the caller releases them.
std::vector<engine::Texture2D*> makeSpriteTextures();
// Where sprite i stands, and which texture it shows.
engine::Vec2 spritePlace(int i);
std::size_t spriteTexture(int i, int sprites);
engine::Scene* spriteScene(int sprites, const std::vector<engine::Texture2D*>& textures);

} // namespace bench
