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
    const Size size = getContentSize();
    const Color3B& c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    if (color.a == 0) return;
    const Quad quad{{transform.apply(Vec2(0, 0)), color, {0, 0}},
                    {transform.apply(Vec2(size.width, 0)), color, {1, 0}},
                    {transform.apply(Vec2(0, size.height)), color, {0, 1}},
                    {transform.apply(Vec2(size.width, size.height)), color, {1, 1}}};
    // No texture: the renderer fills with its white one, tinted.
    renderer->addQuads(nullptr, nullptr, BlendFunc::ALPHA, &quad, 1, getGlobalZOrder());
}

} // namespace engine
