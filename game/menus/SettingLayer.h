#pragma once

#include "core/ButtonTTF.h"
#include "core/DialogLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/network/HttpResponse.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextField.h"

#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
}

// The settings dialog: five tabs beside one page at a time. The pages choose the
// language (which rebuilds the map in it), switch sound effects and music, edit the
// player's profile, tell about the game, and send a message to the contact endpoint.
// The profile and contact pages, and the sending itself, are behind the grown-up gate.
class SettingLayer : public DialogLayer {
public:
    static SettingLayer* initSetting(GameSession& session);

    void Visibleenabel() override;
    void touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void showAbout();
    // Row 4 of the menu: the About page is shown at the end of the opening motion.
    void showAboutWhenOpen() { aboutWhenOpen_ = true; }

    void selectLang();
    void soundSetting();
    void editProSetting();
    void AboutSetting();
    void contactSetting();

    void langTouchEvent(engine::Ref* sender);
    void soundTouchEvent(engine::Ref* sender);
    void refreshItems();

    void textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
    void editProTouchEvent(engine::Ref* sender);
    void contactTouchEvent(engine::Ref* sender);
    void onHttpRequestCompleted(const engine::network::HttpResponse& response);

    int getCurrentTab() const { return currentTab_; }
    // Tab 1 to 5, or null.
    ButtonTTF* getTab(int tag) const;
    engine::ui::Layout* getPage(int tag) const;
    // True from sending a message until its answer has arrived.
    bool isSending() const { return sending_; }

    static constexpr float PAGE_WIDTH = 550;
    static constexpr float PAGE_HEIGHT = 400;
    static constexpr const char* CONTACT_TAG = "POST test1";

private:
    explicit SettingLayer(GameSession& session);
    engine::KeyValueStore* store() const;
    std::string translate(const std::string& key) const;
    bool build();
    void switchToTab(int tag);
    engine::ui::Layout* addPage();
    // A field of `lines` lines (one: it never wraps, and scrolls sideways) in a box of
    // `size`; the font is made smaller than `fontSize` when that many lines of it would
    // not fit the box.
    engine::ui::TextField* addField(engine::ui::Layout* page, const std::string& placeholder, float fontSize,
                                    int lines, const engine::Size& size, const engine::Vec2& position, int zOrder);
    engine::MenuItemImage* makeSwitch(int tag, const char* key);
    // What a switch's key reads as before it is first stored.
    static int switchDefault(const char* key);
    // The text of contact field 0 to 3 (name, e-mail, subject, message).
    std::string contactText(int tag) const;
    void sendContact();
    void showToast(const std::string& key, int zOrder);

    int currentTab_ = 1;
    bool rtl_ = false;
    bool aboutWhenOpen_ = false;
    bool sending_ = false;
    engine::Size visibleSize_;
    engine::Vec2 visibleOrigin_;
    engine::Sprite* background_ = nullptr;
    std::vector<engine::RefPtr<ButtonTTF>> tabs_;
    std::vector<engine::ui::Layout*> pages_;
    std::vector<engine::RefPtr<engine::MenuItemImage>> langItems_;
    std::vector<engine::Label*> langLabels_;
    engine::ui::Layout* contactPage_ = nullptr;
    engine::ui::Layout* profilePage_ = nullptr;
};
