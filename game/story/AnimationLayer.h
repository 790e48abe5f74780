#pragma once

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

class SkeletonAnimationNode;
class TouchNode;

namespace engine {
class TMXObjectGroup;
}

// One story page. Its loader builds the page from the page's map: Spine characters,
// invisible touch regions and gems in one parallax container. Its touch engine turns
// taps into actions under the rules the page's author wrote, keeping four lists of
// action names the rules consult. Each frame it moves the walkers and drifters.
class AnimationLayer : public engine::LayerColor {
public:
    static AnimationLayer* create();
    // The layer most recently initialised.
    static AnimationLayer* getInstance();
    bool init() override;

    // Page loading.
    void loadSubStory(int story, int page);
    void loadSpineObject(const engine::TMXObjectGroup& group);
    void loadTouchPoints(const engine::TMXObjectGroup& group);
    void loadGems(const engine::TMXObjectGroup& group);
    static engine::Vec2 getRatioForLayer(int layer);

    // Touches.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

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

    // Action lists.
    std::vector<std::string> runningActions;
    std::vector<std::string> currentActions;
    std::vector<std::string> ranActions;
    std::vector<std::string> keyActions;
    // Event names recorded at the start and at the end of actions.
    std::vector<std::string> startEventLog;
    std::vector<std::string> endEventLog;

    bool touchEnabled = false;
    bool descriptionReady = true;

protected:
    ~AnimationLayer() override;

private:
    // Runs a step after a delay, as an action on the layer.
    void after(float seconds, std::function<void()> step);
    void tapMovingObjects(const engine::Vec2& point);
    void moveDrifters();
    void wrapDrifter(std::size_t index);
    template <typename Entry>
    void moveWalkers(std::vector<Entry>& entries, bool advanceAnimation);

    engine::Vec2 touchBegan_;
};
