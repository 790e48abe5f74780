#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/LoadingBar.h"

#include <set>
#include <string>

namespace engine {
class Scene;
}

// The first screen: the logo and a progress bar on white while the interface sounds,
// the stage pictures and the interface pictures are loaded, one file a tick; then the
// stage map replaces it.
class LoadingScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    void loadingAssets(float dt);

private:
    enum Phase { InterfaceSounds = 1, StagePictures = 2, InterfacePictures = 3 };

    // The named array of a preload list, read afresh; empty (and reported once) when
    // the list or the array is missing.
    std::vector<std::string> readList(const std::string& list, const char* member);
    void advanceProgress(std::size_t length);

    int phase_ = InterfaceSounds;
    std::size_t soundCounter_ = 0;
    std::size_t stageCounter_ = 0;
    std::size_t interfaceCounter_ = 0;
    float progress_ = 0;
    engine::ui::LoadingBar* bar_ = nullptr;
    bool stageStarted_ = false;
    std::set<std::string> reported_;
};
