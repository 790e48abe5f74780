#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/LoadingBar.h"

#include <string>
#include <vector>

class GameSession;

namespace engine {
class Scene;
}

// The first screen: the logo and a progress bar on white while the interface sounds,
// the stage pictures and the interface pictures are loaded, one file a tick; then the
// stage map replaces it.
class LoadingScene : public engine::Layer {
public:
    static engine::Scene* createScene(GameSession& session);
    static LoadingScene* create(GameSession& session);
    bool init() override;

    void loadingAssets(float dt);

private:
    explicit LoadingScene(GameSession& session) : session_(session) {}

    GameSession& session_;
    // A list of files and what loads one of them.
    struct Phase {
        std::vector<std::string> names;
        void (*load)(const std::string& name);
    };

    void advanceProgress(std::size_t length);

    // Interface sounds, stage pictures, interface pictures; read once, in init.
    std::vector<Phase> phases_;
    std::size_t phase_ = 0;
    // The next file of the current phase.
    std::size_t counter_ = 0;
    float progress_ = 0;
    engine::ui::LoadingBar* bar_ = nullptr;
    bool stageStarted_ = false;
};
