#pragma once

#include "online/RankingHost.h"
#include "stage/StageMap.h"
#include "story/Qustion.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <rapidjson/document.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParallaxNode;
class Scene;
namespace ui {
class Button;
class Layout;
class ScrollView;
} // namespace ui
} // namespace engine

class GameSession;
class SkeletonAnimationNode;

// The home screen: a painted landscape wider than the screen, dragged sideways by a
// scroll view that drives a parallax layer. The parallax layer carries the story
// launchers and the animated Spine decorations, each moving at the speed of its layer.
// A tap on a launcher opens the story's intro; the score plate and the two corner
// buttons float above the map.
class StageScene : public engine::Layer, public RankingHost {
public:
    static constexpr int PARALLAX_TAG = 100;
    // The parallax layer's x while the scroll view shows the map's left end.
    static constexpr float PARALLAX_START_X = 2855;
    static constexpr float MAP_WIDTH = 6900;
    // Painted decorations are authored in one frame inside their skeletons, placed here.
    static constexpr float DECORATION_ORIGIN_X = 559;
    // Left-to-right layouts place a launcher at this minus its authored x.
    static constexpr float MIRROR_LAUNCHER_X = 1130;
    static constexpr int AUTO_ANIMATING_TAG = 1001;
    static constexpr int AUTO_STOPPED_TAG = 1002;
    static constexpr const char* AUTO_ANIMATED_NAME = "madar2";
    // Stories above this number stay "coming soon" until their release key is set.
    static constexpr int LAST_UNGATED_STORY = 6;
    static constexpr int REVIEW_LIMIT = 3;
    static constexpr double BACK_EXIT_SECONDS = 3;
    static constexpr int INTRO_Z_ORDER = 1001;

    // After loading and after a change of language.
    static engine::Scene* createScene(GameSession& session, int stage, bool showHelp);
    // On the way back from a story: restores the scroll position, gives the review
    // points for the first returns, asks the story's end question once and opens the
    // story's intro again. The launcher position is not needed.
    static engine::Scene* createSceneWithLunch(GameSession& session, int stage, int story, int storyCount, float scrollX,
                                               engine::Vec2 launcherPosition, const Qustion& question);
    static StageScene* create(GameSession& session);
    bool init() override;

    void loadAnimation(int stage);
    // The decorations' skeletons, by their names in the stage's pictures folder.
    void loadSpineObject(const std::string& folder, const std::vector<DecorationDefinition>& decorations);
    void loadStoryLunch(const std::vector<LauncherDefinition>& launchers, int stage);
    void showStoryLunch(engine::ui::Button* launcher);
    void reLunchStoryIntro(int story);
    // Opens the story's intro; what the story needs is the intro's to offer.
    void runStory(engine::ui::Button* launcher);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    // The quick-access browser and the main menu open here once they exist.
    void QuickAccess();
    void menuCallback();
    // The update check, run each time the map is built after loading or a language change.
    void isUpdated();

    static engine::Vec2 getRatioForLayer(int layer);
    void scrollEvent();
    // Leaves undrawn the part of the sky the land covers, unless the map is dragged past
    // an end, where the land's edge comes into view and the sky is drawn whole.
    void fitSky();
    void setScroleInner(float x);
    void MirrorObject();
    void initAutoAnimationNode();
    void runAutoAnimationNode(SkeletonAnimationNode* node);
    void stopAutoAnimationNode(SkeletonAnimationNode* node);
    // Walking decorations, and the clock of the back key.
    void update(float dt) override;
    void showHelp(bool show);
    void closeHelpCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void setStageNumber(int stage) { stage_ = stage; }
    void setSubStoryCount(int count) { subStoryCount_ = count; }
    engine::ParallaxNode* getParallaxLayer() const { return parallax_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }

private:
    explicit StageScene(GameSession& session) : session_(session) {}

    struct Launcher {
        engine::ui::Button* button;
        LauncherDefinition definition;
    };
    struct Decoration {
        SkeletonAnimationNode* node;
        DecorationDefinition definition;
    };
    struct Walker {
        SkeletonAnimationNode* node;
        DecorationWalk walk;
        float travelled = 0;
    };

    void addCornerButtons();
    void addScorePlate();
    void addComingSoonPlate(engine::ui::Button* button);
    void addDecorationTouch(const Decoration& decoration);
    void touchDecoration(const Decoration& decoration, engine::Vec2 location);
    const Launcher* findLauncher(const engine::ui::Button* button) const;
    // The scroll-driven decoration animates while any of it is on screen.
    bool isAutoAnimationInView() const;
    void walk(Walker& walker);
    // The story's references from the stage texts, surah names and verse numbers.
    void readReferences(int story, std::vector<std::string>& surahs, std::vector<std::string>& verses) const;
    void playStageMusic(int stage);

    GameSession& session_;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    int stage_ = 1;
    bool rightToLeft_ = true;
    engine::ParallaxNode* parallax_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::Vec2 previousInner_;
    float skyHiddenBelow_ = 0;
    float restorePosition_ = -1;
    int launchedStory_ = 0;
    int subStoryCount_ = 0;
    std::vector<Launcher> launchers_;
    std::vector<Decoration> decorations_;
    std::vector<Walker> walkers_;
    std::vector<SkeletonAnimationNode*> autoCandidates_;
    SkeletonAnimationNode* autoAnimated_ = nullptr;
    rapidjson::Document stageTexts_;
    // Seconds since the layer was made; the back key's double press is timed on it.
    double clock_ = 0;
    // Unset until the first press, which therefore always shows the toast.
    std::optional<double> lastBackPress_;
    engine::ui::Layout* help_ = nullptr;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> dragListener_;
};
