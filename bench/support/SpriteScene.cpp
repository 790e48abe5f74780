/*
 * Builds the textures and the scene for the drawing benchmarks by fixed arithmetic, without random
 * numbers, so each run draws the same picture.
 */
#include "support/SpriteScene.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdint>

namespace bench {

std::vector<engine::Texture2D*> makeSpriteTextures() {
    std::vector<engine::Texture2D*> textures;
    for (int t = 0; t < SPRITE_TEXTURES; ++t) {
        std::vector<std::uint8_t> pixels(32 * 32 * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // The factor 12 keeps both channels within a byte: the last texture, t = 19, gets red
            // 228 and green 27.
            pixels[i] = static_cast<std::uint8_t>(t * 12);
            pixels[i + 1] = static_cast<std::uint8_t>(255 - t * 12);
            pixels[i + 2] = 128;
            pixels[i + 3] = 255;
        }
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(std::move(pixels), 32, 32);
        texture->retain();
        textures.push_back(texture);
    }
    return textures;
}

engine::Vec2 spritePlace(int i) {
    // The remainders keep x in 16 to 1263 and y in 16 to 703, so a sprite centred there stays
    // inside the design space.
    return {static_cast<float>((i * 37) % 1248 + 16), static_cast<float>((i * 53) % 688 + 16)};
}

std::size_t spriteTexture(int i, int sprites) {
    // With 100 sprites, sprites 0 to 4 get texture 0 and sprite 7 gets 140 / 100 = 1.
    return static_cast<std::size_t>(i * SPRITE_TEXTURES / sprites);
}

engine::Scene* spriteScene(int sprites, const std::vector<engine::Texture2D*>& textures) {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < sprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[spriteTexture(i, sprites)]);
        sprite->setPosition(spritePlace(i));
        scene->addChild(sprite);
    }
    return scene;
}

} // namespace bench
