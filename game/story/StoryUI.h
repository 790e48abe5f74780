#pragma once

#include "story/Qustion.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

#include <string>

class AnimationLayer;
class DescriptionLayer;
class GameSession;

namespace engine {
class Scene;
}

// The controls over a story page: the page-turning arrows, the description button, a
// fold-out menu with the home, sound and music buttons, the row of page dots and the
// back key. It decides where a page turn leads: another page of the story, or back to
// the stage map after the last page or before the first.
class StoryUI : public engine::Layer {
public:
    static constexpr int TAG = 55;
    static constexpr int Z_ORDER = 100;

    static StoryUI* initStory(GameSession& session, int pageCount, int story, int page);
    using Layer::init;
    bool init(int pageCount, int story, int page);

    // The page under the overlay and its question (for the way back after the last
    // page), handed by the story scene.
    void setPage(AnimationLayer* pageLayer, const Qustion& question);
    // Slides the page aside and lays the description panel over it: the one given, made
    // ahead by makeDescription, or a new one.
    void showDescription(DescriptionLayer* made = nullptr);
    // The description panel for the page layer, not yet shown: it needs none of the
    // page's pictures, so it can be made while they decode.
    DescriptionLayer* makeDescription(AnimationLayer* pageLayer);
    void goToNextStory();
    void goToPrevStory();
    void Levelstory(int pageCount, int page);

    void menuCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void discCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void nextLevelCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void prevLevelCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void homeCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void soundCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void musicCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void onEnter() override;
    void onExit() override;

private:
    explicit StoryUI(GameSession& session);

    // "UI/<resource dir>/<file>": a button anchored at its middle that grows while pressed.
    engine::ui::Button* addButton(const std::string& file, int zOrder,
                                  void (StoryUI::*callback)(engine::Ref*, engine::ui::Widget::TouchEventType));
    void openPage(int newPage);
    void returnToStageMap(const Qustion& question);
    // The stage map to return to, given what it needs to pick up where the reader left.
    engine::Scene* stageMapScene(const Qustion& question) const;

    GameSession& session_;
    int pageCount_ = 0;
    int page_ = 0;
    int story_ = 0;
    int descriptionButtonHeight_ = 0;
    // The widest page arrow: the description panel's text keeps clear of it.
    float arrowWidth_ = 0;
    bool menuUnfolded_ = false;
    bool rightToLeft_ = false;
    engine::Size visibleSize_;
    engine::ui::Button* menuButton_ = nullptr;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* soundButton_ = nullptr;
    engine::ui::Button* musicButton_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    engine::RefPtr<AnimationLayer> pageLayer_;
    Qustion question_;
};
