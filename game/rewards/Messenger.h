#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

#include <string>
#include <vector>

// The messenger card: five pages, one per prophet, each with the prophet's picture and
// name and a scrolling list of that prophet's medals, lit and marked once earned. The
// arrows turn the pages; it opens on the last prophet.
class Messenger : public DialogLayer {
public:
    struct itemList {
        std::string text;
        std::string iconImage;
        bool enabled = false;
    };

    static Messenger* initMessenger(GameSession& session);
    void MessengerLevel(const std::string& title, const std::string& picture, const std::vector<itemList>& list);
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    int getCurrentIndex() const { return currentIndex; }
    // The arrow that turns to the next higher index (tag 0) or lower one (tag 1).
    engine::ui::Button* getArrow(int tag) const;

    static constexpr int PROPHETS = 5;
    static constexpr float PAGE_WIDTH = 597;
    static constexpr float PAGE_HEIGHT = 606;

    std::vector<itemList> items;
    engine::Sprite* background = nullptr;
    engine::ui::PageView* pageView = nullptr;
    engine::ui::Layout* currentLayout = nullptr;
    int currentIndex = PROPHETS - 1;
    std::vector<engine::ui::Layout*> pages;
    bool turnReady = true;

private:
    explicit Messenger(GameSession& session);
    bool build();
    void updateArrows(int movedWith);

    engine::ui::Button* upArrow_ = nullptr;
    engine::ui::Button* downArrow_ = nullptr;
};
