#pragma once

#include "core/DialogLayer.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <string>

// The stage map's side menu: a panel that slides in from the screen edge (the right one
// in right-to-left layouts) with the avatar, the player's name and four rows. The rows
// open the account, quick-access and settings dialogs (the last also on its About
// page), the avatar the profile dialog; any other touch or the back key slides the
// panel out. It has no backdrop.
class MenuGame : public DialogLayer {
public:
    static MenuGame* create(GameSession& session);
    // Names the menu "MenuGame" and lays it on the stage layer, as the map's menu button does.
    static MenuGame* open(GameSession& session, engine::Node* stageLayer);
    bool init() override;

    void startAnimation();
    void backStartAnimation();
    engine::ui::Layout* newRow(int tag, const std::string& title, const std::string& icon);
    void menuCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void touchRow(int tag);
    // Shows the stored "User" again (after the profile page saved it).
    void refreshName();

    engine::ui::Layout* getSidePanel() const { return panel_; }
    engine::ui::Button* getAvatar() const { return avatar_; }
    engine::Label* getNameLabel() const { return nameLabel_; }

    static constexpr float PANEL_WIDTH = 357;
    static constexpr float PANEL_HEIGHT = 720;

protected:
    void runOverlayClosing() override;

private:
    explicit MenuGame(GameSession& session);
    void openAccount();
    void openProfile();
    void openSettings(bool onAbout);
    void openShortcut();

    engine::ui::Layout* panel_ = nullptr;
    engine::ui::Button* avatar_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    bool rtl_ = false;
};
