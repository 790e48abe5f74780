#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/LoadingBar.h"

#include <functional>
#include <string>
#include <vector>

class GameSession;

namespace engine {
class Scene;
}

// The first screen: the logo and a progress bar on white while the interface sounds,
// the stage pictures and the interface pictures are loaded; then the stage map
// replaces it. Each frame loads files until its time budget is spent (at least one a
// frame), so a fast machine shows the map within a few frames and a slow one still sees
// the bar step through the files.
class LoadingScene : public engine::Layer {
public:
    // About half a frame at 60 frames a second: the frame still draws the bar in time.
    static constexpr double FRAME_BUDGET_SECONDS = 0.008;

    static engine::Scene* createScene(GameSession& session, double frameBudgetSeconds = FRAME_BUDGET_SECONDS);
    static LoadingScene* create(GameSession& session, double frameBudgetSeconds = FRAME_BUDGET_SECONDS);
    bool init() override;

    void loadingAssets(float dt);

private:
    explicit LoadingScene(GameSession& session) : session_(session) {}

    GameSession& session_;
    // A list of files and what loads one of them.
    struct Phase {
        std::vector<std::string> names;
        std::function<void(const std::string& name)> load;
    };

    void advanceProgress(std::size_t length);
    // Loads the next file; false once every list is spent.
    bool loadNext();

    double frameBudgetSeconds_ = FRAME_BUDGET_SECONDS;

    // Interface sounds, stage pictures, interface pictures; read once, in init.
    std::vector<Phase> phases_;
    std::size_t phase_ = 0;
    // The next file of the current phase.
    std::size_t counter_ = 0;
    float progress_ = 0;
    engine::ui::LoadingBar* bar_ = nullptr;
    bool stageStarted_ = false;
};
