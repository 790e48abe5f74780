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
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(file)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* sprite = new Sprite();
    if (!sprite->initWithFile(file, rect)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (!sprite->initWithTexture(texture, rect)) {
        sprite->release();
        return nullptr;
    }
    return autoreleased(sprite);
}

Sprite::~Sprite() = default;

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
    if (!texture) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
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
        const float width = static_cast<float>(texture_->getPixelsWide());
        const float height = static_cast<float>(texture_->getPixelsHigh());
        u0 = textureRect_.getMinX() / width;
        u1 = textureRect_.getMaxX() / width;
        // Rectangles count from the picture's top; a render target's rows start at the bottom.
        if (texture_->isRenderTarget()) {
            v0 = 1 - textureRect_.getMinY() / height;
            v1 = 1 - textureRect_.getMaxY() / height;
        } else {
            v0 = textureRect_.getMinY() / height;
            v1 = textureRect_.getMaxY() / height;
        }
    }
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);

    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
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
