#include "online/SharingSwitch.h"

#include "online/MyPlayFabStatistics.h"
#include "online/NicknamePicker.h"
#include "online/OnlineSharing.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/Language.h"
#include "core/Palette.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"

namespace {

// Below the page's bottom edge, inside the dialog's panel.
constexpr float LINE_Y = -40;

} // namespace

SharingSwitch* SharingSwitch::create(GameSession& session, float width, bool rtl) {
    return engine::createAutoreleased(new SharingSwitch(session), &SharingSwitch::build, width, rtl);
}

bool SharingSwitch::build(float width, bool rtl) {
    if (!Node::init()) return false;
    setName("SharingSwitch");
    setCascadeOpacityEnabled(true);
    switch_ = engine::MenuItemImage::create(Config::uiImage("disable.png"), Config::uiImage("disable.png"),
                                            [this](engine::Ref*) { toggle(); });
    if (!switch_) return false;
    switch_->setTag(SWITCH_TAG);
    switch_->setAnchorPoint({0.5f, 0.5f});
    const float switchX = rtl ? width - 60 : 60;
    switch_->setPosition(switchX, LINE_Y);

    // Caption and nickname stand beside the switch, on the side the text runs to.
    const float textX = rtl ? switchX - 70 : switchX + 70;
    const engine::TextHAlignment alignment = rtl ? engine::TextHAlignment::Right : engine::TextHAlignment::Left;
    engine::Label* caption = engine::Label::createWithTTF(session_.language().ui_getTranslate("sharing_switch"),
                                                          session_.language().fntMain, 18, engine::Size(), alignment);
    caption->setTextColor(palette::opaque(palette::INK));
    caption->setAnchorPoint({rtl ? 1.0f : 0.0f, 0.5f});
    caption->setPosition(textX, LINE_Y + 14);
    addChild(caption);

    nickname_ = engine::Label::createWithTTF("", session_.language().fntMain, 22, engine::Size(), alignment);
    engine::MenuItemLabel* nicknameItem = engine::MenuItemLabel::create(nickname_, [this](engine::Ref*) { pickNickname(); });
    nicknameItem->setTag(NICKNAME_TAG);
    nicknameItem_ = nicknameItem;
    textX_ = textX;
    rtl_ = rtl;

    engine::Menu* menu = engine::Menu::create(switch_, nicknameItem);
    menu->setPosition(0, 0);
    addChild(menu);
    showSwitch();
    showNickname();
    return true;
}

void SharingSwitch::showSwitch() {
    const bool on = OnlineSharing(session_.store(), session_.language()).isSharing();
    const std::string image = Config::uiImage(on ? "enable.png" : "disable.png");
    switch_->setNormalImage(engine::Sprite::create(image));
    switch_->setSelectedImage(engine::Sprite::create(image));
    // Teal while shared; grey while not, still readable: the parent reads it before sharing.
    if (nickname_) nickname_->setTextColor(palette::opaque(on ? palette::TEAL : palette::INK));
}

void SharingSwitch::showNickname() {
    if (!nickname_ || !nicknameItem_) return;
    // Through the item, which takes the label's new size.
    nicknameItem_->setString(OnlineSharing(session_.store(), session_.language()).nickname());
    // The item keeps its anchor in the middle: its edge is placed by its width.
    const engine::Size size = nicknameItem_->getContentSize();
    const float middle = rtl_ ? textX_ - size.width / 2 : textX_ + size.width / 2;
    nicknameItem_->setAnchorPoint({0.5f, 0.5f});
    nicknameItem_->setPosition(middle, LINE_Y - 16);
}

void SharingSwitch::toggle() {
    OnlineSharing sharing(session_.store(), session_.language());
    if (sharing.isSharing()) {
        sharing.decline();
        // The service's copy of the nickname goes now; if it cannot, the next opening
        // of the ranking tries again, and nothing else is sent.
        session_.online().withdraw([](bool withdrawn) {
            if (!withdrawn) engine::log("SharingSwitch: the public name will be withdrawn later");
        });
    } else {
        sharing.agree();
    }
    showSwitch();
    showNickname();
}

void SharingSwitch::pickNickname() {
    // The picker opens over the whole dialog, not inside the page.
    engine::Node* dialog = getParent() && getParent()->getParent() ? getParent()->getParent() : getParent();
    engine::RefPtr<SharingSwitch> self(this);
    NicknamePicker::open(session_, dialog, [self] { self->showNickname(); });
}
