/*
 * Draws a texture as a three by three grid of quads whose outer cells keep their size while the
 * middle ones stretch. The centre rectangle fixes the cuts in the picture and the content size
 * fixes where they land, both worked out afresh in draw(), so a new size or new insets need no
 * other update.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& centre) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, centre);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& centre) {
    return createAutoreleased(new Scale9Sprite(), &Scale9Sprite::initWithCentre, texture, centre);
}

Sprite* makePicture(Texture2D* texture, bool scale9, const Rect& centre) {
    Sprite* picture = scale9 ? Scale9Sprite::createWithTexture(texture, centre) : Sprite::createWithTexture(texture);
    if (picture) picture->setAnchorPoint({0, 0});
    return picture;
}

bool Scale9Sprite::initWithCentre(Texture2D* texture, const Rect& centre) {
    // The null test must come first, because the next operand reads the texture's size.
    if (!texture || !initWithTexture(texture, Rect(Vec2(), texture->getContentSize()))) return false;
    setCapInsets(centre);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& centre) {
    // The default thirds come from the texture rectangle at the time of the call: a 90 by 60
    // picture gets a 30 by 20 centre starting at (30, 20).
    const Size size = getTextureRect().size;
    centre_ = centre.size.width > 0 && centre.size.height > 0
                  ? centre
                  : Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    Texture2D* texture = getTexture();
    if (!texture) return;
    const Rect& picture = getTextureRect();
    const Size size = getContentSize();

    // Picture columns and rows (from the left and the top), and where they land in the
    // node (from the left and the bottom). Corners shrink together when the panel is
    // smaller than they are.
    const float left = centre_.getMinX(), right = picture.size.width - centre_.getMaxX();
    const float top = centre_.getMinY(), bottom = picture.size.height - centre_.getMaxY();
    // Margins of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so both corners become 15 wide
    // and the middle column vanishes. A wide enough panel gives 1, and the inner max avoids
    // dividing by zero when there are no margins.
    const float shrinkX = std::min(1.f, size.width / std::max(1.f, left + right));
    const float shrinkY = std::min(1.f, size.height / std::max(1.f, top + bottom));
    // Cuts are relative to the picture, so its own origin within the texture is added.
    const float columns[4] = {picture.getMinX(), picture.getMinX() + left, picture.getMinX() + centre_.getMaxX(),
                              picture.getMaxX()};
    const float rows[4] = {picture.getMinY(), picture.getMinY() + top, picture.getMinY() + centre_.getMaxY(),
                           picture.getMaxY()};
    const float x[4] = {0, left * shrinkX, size.width - right * shrinkX, size.width};
    // Listed from the top down to match rows, so that one index picks the same cut in both; with
    // height 100 and margins of 20 this is 100, 80, 20, 0.
    const float y[4] = {size.height, size.height - top * shrinkY, bottom * shrinkY, 0};

    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    Quad quads[9];
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cell (row, column) lies between cuts row and row + 1 and cuts column and column + 1,
            // which is why three cells need four cuts.
            const Vec2 topLeft = texture->texCoordsAt(columns[column], rows[row]);
            const Vec2 bottomRight = texture->texCoordsAt(columns[column + 1], rows[row + 1]);
            const Vec2 bl(x[column], y[row + 1]), br(x[column + 1], y[row + 1]);
            const Vec2 tl(x[column], y[row]), tr(x[column + 1], y[row]);
            quads[count++] = {{transform.apply(bl), color, {topLeft.x, bottomRight.y}},
                              {transform.apply(br), color, bottomRight},
                              {transform.apply(tl), color, topLeft},
                              {transform.apply(tr), color, {bottomRight.x, topLeft.y}}};
        }
    }
    // All nine cells share one texture, program state and blend, so they go out in a single call.
    renderer->addQuads(texture, getGLProgramState(), getBlendFunc(), quads, 9, getGlobalZOrder());
}

} // namespace engine
