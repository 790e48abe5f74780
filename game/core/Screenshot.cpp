/*
 * Draws a node into an off-screen texture, draws that through a blur into a second one, and keeps
 * the second as a child sprite. init prepares only the bare sprite; the picture comes from
 * afterCaptured, which createWith runs. If the first texture or the blur cannot be made, the
 * object is returned without a picture.
 */
#include "core/Screenshot.h"

#include "core/SpriteBlur.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"

Screenshot* Screenshot::createWith(engine::Node* node) {
    auto* screenshot = new Screenshot();
    if (!screenshot->init()) {
        screenshot->release();
        return nullptr;
    }
    // afterCaptured places the blurred sprite at half this size. Zero puts its lower left corner
    // at the origin, so it fills the second texture exactly.
    screenshot->setContentSize({0, 0});
    screenshot->afterCaptured(node);
    return engine::autoreleased(screenshot);
}

bool Screenshot::init() {
    return Sprite::init();
}

void Screenshot::afterCaptured(engine::Node* node) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    auto* renderer = engine::Renderer::getInstance();

    engine::RenderTexture* photograph = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    if (!photograph) return;
    photograph->setPosition(w / 2, h / 2);
    photograph->begin();
    node->visit(renderer, engine::AffineTransform::identity());
    photograph->end();

    SpriteBlur* blurred = SpriteBlur::create(photograph->getTexture(), engine::Rect(0, 0, w, h));
    if (!blurred) return;
    blurred->setBlurRadius(11.0f);
    blurred->setBlurSampleNum(11.0f);
    blurred->setAnchorPoint({0, 0});
    addChild(blurred, 1, "Screenshot");
    blurred->setPosition(getContentSize().width / 2, getContentSize().height / 2);

    engine::RenderTexture* result = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h));
    if (!result) return;
    result->setPosition(0, 0);
    result->begin();
    blurred->visit(renderer, engine::AffineTransform::identity());
    result->end();

    engine::Sprite* picture = engine::Sprite::createWithTexture(result->getTexture());
    picture->setAnchorPoint({0.5f, 0.5f});
    addChild(picture, 1000, "blur");
    picture->setPosition(w / 2, h / 2);

    // Needed for one drawing only; left in place, it would go on being drawn under the finished
    // picture.
    blurred->removeFromParentAndCleanup(true);
}
