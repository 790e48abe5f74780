/*
 * Fills a rectangle using a layer's own state. The Color4B given is split at init into node colour
 * and opacity, and draw joins the displayed values again, so tints and fades from parents that
 * cascade reach the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
    const Size size = Director::getInstance()->getWinSize();
    // Without a colour the fill starts fully transparent, so nothing shows until an opacity is
    // set.
    return init(Color4B{0, 0, 0, 0}, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    const Color3B& c = getDisplayedColor();
    renderer->addColorRect(transform, getContentSize(), {c.r, c.g, c.b, getDisplayedOpacity()}, getGlobalZOrder());
}

} // namespace engine
