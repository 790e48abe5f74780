/*
 * Fades through a colour by running one action sequence on a full-colour layer placed over both
 * scenes. The layer starts transparent, becomes opaque, and clears again, with the scenes swapped
 * between the two fades. The base class handles entering, swapping and finishing.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/LayerColor.h"

namespace engine {

namespace {
const char* const FADE_LAYER_NAME = "transitionFadeLayer";
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleased<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::init(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    LayerColor* fade = LayerColor::create({color_.r, color_.g, color_.b, 0});
    addChild(fade, 0, FADE_LAYER_NAME);
    const float half = getDuration() / 2;
    // For a duration of 1, the swap comes at 0.5, when the layer is opaque and hides the change.
    fade->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                     FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByName(FADE_LAYER_NAME);
}

} // namespace engine
