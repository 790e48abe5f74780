/*
 * Draws part of a sprite's picture according to a percentage. The setters just store the direction
 * and percentage, and draw() cuts the quad afresh from them.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create(const std::string& textureFile, float percent) {
    auto* bar = new LoadingBar();
    // The bar is not yet autoreleased at this point, so a failed load has to release it by hand.
    if (!bar->initWithFile(textureFile)) {
        bar->release();
        return nullptr;
    }
    bar->setPercent(percent);
    return autoreleased(bar);
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& transform) {
    Texture2D* texture = getTexture();
    if (!texture || percent_ <= 0) return;
    // The full quad, then its far side pulled in to the percentage.
    Quad quad = makeQuad(transform);
    const float fraction = percent_ / 100;
    // Position and texture coordinates move by the same fraction, so the picture is cut off, not
    // squeezed. At 25 percent, a bar 100 wide filling from the left has its right corners at 25
    // and shows the left quarter of the texture.
    auto between = [fraction](const Vertex& from, const Vertex& to) {
        return Vertex{from.position + (to.position - from.position) * fraction, from.color,
                      from.texCoords + (to.texCoords - from.texCoords) * fraction};
    };
    if (direction_ == Direction::Left) {
        quad.bottomRight = between(quad.bottomLeft, quad.bottomRight);
        quad.topRight = between(quad.topLeft, quad.topRight);
    } else {
        // The right edge stays fixed here: at 25 percent of a width of 100 the left corners move
        // to 75.
        quad.bottomLeft = between(quad.bottomRight, quad.bottomLeft);
        quad.topLeft = between(quad.topRight, quad.topLeft);
    }
    renderer->addQuads(texture, getGLProgramState(), getBlendFunc(), &quad, 1, getGlobalZOrder());
}

} // namespace engine::ui
