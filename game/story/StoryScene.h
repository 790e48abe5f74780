#pragma once

#include "story/Qustion.h"

#include "engine/events/Event.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

class AnimationLayer;
class GameSession;

namespace engine {
class Scene;
}

// The scene of one story page: preloads the page's pictures (and, after its first
// frame, its sounds), builds the page, starts its narration and lets the reader pan the
// page sideways. It keeps the
// page's question for the way back to the stage map. Its pictures leave the texture
// cache with it, so a reader going through a story holds one page's pictures at a time.
class StoryScene : public engine::Layer {
public:
    static engine::Scene* createScene(GameSession& session, int story, int page, int pageCount);
    static StoryScene* create(GameSession& session);
    bool init() override;

    // The file lookup a page's files are found through: the package, then the
    // downloaded story's page folders. Set once as a page is entered.
    static void usePageSearchPaths(int story, int page);
    void loadingAssets(int story, int page);
    // Loading a page in two steps: the first sets its pictures decoding on worker
    // threads and its file lookup, the second builds the page's nodes (waiting for the
    // pictures they show). loadAnimation alone takes both.
    void startLoading(int story, int page);
    void loadAnimation(int story, int page);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);

    int story = 1;
    int page = 1;
    AnimationLayer* animationLayer = nullptr;
    Qustion qustion;

protected:
    ~StoryScene() override;

private:
    explicit StoryScene(GameSession& session) : session_(session) {}

    GameSession& session_;
    // Counted in the session's live pages (the first page loaded).
    bool pageCounted_ = false;
    // The cache keys (full paths) of the pictures this page preloaded.
    std::vector<std::string> pagePictures_;
    // The page's sounds still to be decoded, the next one last.
    std::vector<std::string> laterSounds_;
    int framesShown_ = 0;
    // Between startLoading and loadAnimation.
    bool loading_ = false;
    static constexpr const char* LATER_SOUNDS_KEY = "laterSounds";
    void preloadNextSound();
};
