/*
 * Builds textured sprites and turns each one into a single quad for the renderer. The create and
 * init overloads that take a file get their texture from the texture cache, and the init overloads
 * end in initWithTexture. The texture rectangle also sets the node's content size, so a new
 * texture or rectangle resizes the node. When drawn, makeQuad combines that size with the
 * transform, the displayed colour and opacity, and the flips.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleased(new Sprite(), &Sprite::initWithTexture, texture, rect);
}

Sprite::~Sprite() = default;

// A sprite may exist without a texture: draw returns early while texture_ is null, so one can be
// set later.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect());
}

bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // When the file gives no texture, the sprite keeps the picture and rectangle it had.
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    // The node takes the region's size: a 32 by 16 region makes it 32 by 16, however large the
    // texture is.
    setContentSize(rect.size);
}

std::string Sprite::getTextureFile() const {
    return texture_ ? texture_->getPath() : std::string();
}

void Sprite::setGLProgramState(GLProgramState* state) {
    programState_ = state;
}

GLProgramState* Sprite::getGLProgramState() const {
    return programState_.get();
}

Quad Sprite::makeQuad(const AffineTransform& transform) const {
    const Size size = getContentSize();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (texture_) {
        const Vec2 topLeft = texture_->texCoordsAt(textureRect_.getMinX(), textureRect_.getMinY());
        const Vec2 bottomRight = texture_->texCoordsAt(textureRect_.getMaxX(), textureRect_.getMaxY());
        u0 = topLeft.x;
        v0 = topLeft.y;
        u1 = bottomRight.x;
        v1 = bottomRight.y;
    }
    // Swapping coordinates mirrors the picture inside the same corners: u running from 0.25 to 0.5
    // now runs from 0.5 to 0.25, and the sprite neither moves nor changes size.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);

    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    // The corners go bottom-left, bottom-right, top-left, top-right. The node's y runs up but the
    // texture rectangle's runs down, so the lower corners take v1, from the rectangle's bottom
    // edge.
    return {{transform.apply(Vec2(0, 0)), color, {u0, v1}},
            {transform.apply(Vec2(size.width, 0)), color, {u1, v1}},
            {transform.apply(Vec2(0, size.height)), color, {u0, v0}},
            {transform.apply(Vec2(size.width, size.height)), color, {u1, v0}}};
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!texture_ || textureRect_.size.width <= 0 || textureRect_.size.height <= 0) return;
    const Quad quad = makeQuad(transform);
    renderer->addQuads(texture_.get(), programState_.get(), blend_, &quad, 1, getGlobalZOrder());
}

} // namespace engine
