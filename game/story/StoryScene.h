#pragma once

#include "content/PageFiles.h"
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

    // The page's files are found where the story catalogue opens them (in the current
    // language); a page it does not open is left empty, logged.
    void loadingAssets(const PageFiles& files);
    // Loading a page in two steps: the first sets its pictures decoding on worker
    // threads, the second builds the page's nodes (waiting for the pictures they show).
    // loadAnimation alone takes both.
    void startLoading(const PageFiles& files);
    void loadAnimation(const PageFiles& files);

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
    // Between startLoading and loadAnimation.
    bool loading_ = false;
    // The page's sounds still to be decoded, the next one last, and where they are.
    std::vector<std::string> laterSounds_;
    PageFiles soundFiles_;
    int framesShown_ = 0;
    static constexpr const char* LATER_SOUNDS_KEY = "laterSounds";
    void preloadNextSound();
};
