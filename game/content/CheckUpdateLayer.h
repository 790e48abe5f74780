#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class GameSession;

// The update notice: a dark cover over the map with a panel that says a newer version
// exists and one button that opens the game's page in the store. It is never closed;
// it takes every touch so nothing beneath reacts, but not the back key.
class CheckUpdateLayer : public engine::Layer {
public:
    static constexpr int Z_ORDER = 200000;
    static constexpr const char* PANEL_NAME = "updatePanel";
    static constexpr const char* BUTTON_NAME = "updateButton";

    static CheckUpdateLayer* create(GameSession& session);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void UpdateVersion(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // Opens the store page setting's link.
    static void openStorePage();

private:
    explicit CheckUpdateLayer(GameSession& session) : session_(session) {}

    GameSession& session_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
};
