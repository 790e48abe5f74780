#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

// Runs while one scene gives way to another. The incoming scene enters when the
// transition starts; touches and keys are switched off until it has finished, when
// the director makes the incoming scene the running one.
class TransitionScene : public Scene {
public:
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    // Draws the scenes it joins, then its own children over them.
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

protected:
    bool init(float duration, Scene* inScene);
    // Called by subclasses at the end of their animation.
    void finish();
    void hideOutShowIn();

private:
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
};

} // namespace engine
