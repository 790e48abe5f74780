#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// The old scene fades into a colour over the first half, the new one out of it over
// the second.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);
    bool init(float duration, Scene* scene, const Color3B& color);
    void onEnter() override;
    void onExit() override;

private:
    Color3B color_;
};

} // namespace engine
