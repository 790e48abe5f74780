#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

class GameSession;

// The leaderboard's line of the profile page (which is behind the grown-up gate): a
// switch that starts or stops sharing, and the nickname shared, which a tap lets the
// grown-up change for one of a few offered. Switching off replaces the public name on
// the service with an anonymous one, and nothing more is sent.
class SharingSwitch : public engine::Node {
public:
    static constexpr int SWITCH_TAG = 1;
    static constexpr int NICKNAME_TAG = 2;

    // The line for a page `width` wide, laid out for the direction of writing; it
    // stands just below the page's bottom edge.
    static SharingSwitch* create(GameSession& session, float width, bool rtl);

    void toggle();
    void pickNickname();
    void showNickname();

    engine::MenuItemImage* getSwitch() const { return switch_; }
    engine::Label* getNicknameLabel() const { return nickname_; }

private:
    explicit SharingSwitch(GameSession& session) : session_(session) {}
    bool build(float width, bool rtl);
    void showSwitch();

    GameSession& session_;
    engine::MenuItemImage* switch_ = nullptr;
    engine::Label* nickname_ = nullptr;
    engine::MenuItemLabel* nicknameItem_ = nullptr;
    float textX_ = 0;
    bool rtl_ = false;
};
