#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The home screen: the scrolling stage map with the story launchers. For now it shows
// the stage's sky.
class StageScene : public engine::Layer {
public:
    static engine::Scene* createScene(int stage, bool showHelp);
    static StageScene* create();
    bool init() override;
};
