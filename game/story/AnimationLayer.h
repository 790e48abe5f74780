#pragma once

#include "content/PageFiles.h"
#include "story/PageDefinition.h"
#include "story/Qustion.h"
#include "story/TapRules.h"
#include "story/structAnimation.h"
#include "story/structMoveObject.h"
#include "story/structObjectIsMove.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/events/Event.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

class GameSession;
class SkeletonAnimationNode;
class TouchNode;

// One story page. Its loader builds the page's nodes from the page's definition
// (PageReader): Spine characters, invisible touch regions and gems in one parallax
// container. Taps are decided by TapRules over the four action lists; this layer
// carries the decisions out on its nodes. Each frame it moves the walkers and drifters.
class AnimationLayer : public engine::LayerColor, public ActionLists {
public:
    static AnimationLayer* create(GameSession& session);
    bool init() override;

    // Page loading: reads the page's "story%d/%d/story.tmx" and finds every file of the
    // page where the catalogue opened it. The files are kept for the page's sounds.
    void loadSubStory(const PageFiles& files);
    const PageFiles& files() const { return files_; }
    // Set as the page starts loading, before loadSubStory, so that what is made beside
    // the page meanwhile (its description panel) finds the page's files.
    void setFiles(const PageFiles& files) { files_ = files; }
    void loadSpineObject(const std::vector<SpineObjectDefinition>& objects);
    void loadTouchPoints(const std::vector<TouchPointDefinition>& points);
    void loadGems(const std::vector<GemDefinition>& gems);
    static engine::Vec2 getRatioForLayer(int layer);

    // Touches. A finger that ends as a tap (TapOrPan) is handed to tapAt.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // A tap at a point in world space.
    void tapAt(const engine::Vec2& point);
    // Pans the page container by a finger's movement, within minWidth..maxWidth.
    void panBy(const engine::Vec2& delta);

    // Actions.
    void runAnimationForAction(const std::string& name, TouchNode* region);
    void setAnimationEnded(const structAnimation& action, TouchNode* region, const std::string& name);
    void setKeyInAnimationEnded(const std::string& name);
    void resumeDefultAnimationAtEnd(SkeletonAnimationNode* spine, const structAnimation& action);
    int getAnimationForAction(const std::string& name) const;
    void runAnimationForMovedObject(const std::string& name);

    bool isActionInRunning(const std::string& name) const;
    bool isActionRunned(const std::string& name) const;
    bool isKeyActionInRunning(const std::string& name) const;
    bool isCurrentRuningAction(const std::string& name) const;
    bool isKeyActionInRunningRunAfterActionList(const std::vector<std::string>& names) const;
    bool isKeyActionInRunningDisableAfterActionList(const std::vector<std::string>& names) const;
    bool isCurrentRuningActionList(const std::vector<std::string>& names) const;
    void removeActionFromList(const std::string& name);
    void removeActionFromCurrentRuningActionList(const std::string& name);
    void removeKeyActionFromList(const std::vector<std::string>& names);

    // The page's start and the slide that makes room for the description panel.
    void runAnimationStart();
    void showDescription();
    void hideDescription();
    void runTouchGuidAnimation();

    // Moving objects, each frame; the time step is not used (movement is per frame).
    void update(float dt) override;

    // Page state.
    int story = 0;
    // The page's question, its choices in the order this visit shows them.
    Qustion qustion;
    int page = 0;
    int maxWidth = 0;
    int minWidth = 0;
    engine::ParallaxNode* container = nullptr;
    std::vector<SkeletonAnimationNode*> spineNodes;
    std::vector<SkeletonAnimationNode*> startNodes;
    std::vector<structAnimation> animationTable;
    std::vector<engine::RefPtr<TouchNode>> touchRegions;
    std::vector<engine::RefPtr<engine::Sprite>> touchGuides;
    std::vector<structMoveObject> moveObjects;
    std::vector<structObjectIsMove> isMoveObjects;
    std::vector<structMoveTouchObject> moveTouchObjects;

    // Event names recorded at the start and at the end of actions.
    std::vector<std::string> startEventLog;
    std::vector<std::string> endEventLog;

    bool touchEnabled = false;
    bool descriptionReady = true;

protected:
    ~AnimationLayer() override;

private:
    explicit AnimationLayer(GameSession& session);

    GameSession& session_;
    // Runs a step after a delay, as an action on the layer.
    void after(float seconds, std::function<void()> step);
    void tapMovingObjects(const engine::Vec2& point);
    void moveDrifters();
    void wrapDrifter(std::size_t index);
    template <typename Entry>
    void moveWalkers(std::vector<Entry>& entries, bool advanceAnimation);

    engine::Vec2 touchBegan_;
    PageFiles files_;
};
