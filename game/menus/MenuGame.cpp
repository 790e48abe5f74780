/*
 * Fills the sliding side panel and turns touches on it into dialogs. init lays everything out
 * while the panel is still outside the visible area, then starts the slide. Row touches pass
 * through menuCallback to touchRow, avatar touches go to openProfile, and the dialogs are opened
 * on the menu's parent, beside the menu. Closing slides the panel back out and then calls
 * finishClosing.
 */
#include "menus/MenuGame.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "core/Language.h"
#include "core/Palette.h"
#include "menus/SettingLayer.h"
#include "rewards/AccountLayer.h"
#include "rewards/ProfileLayer.h"
#include "stage/Shortcut.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int MENU_Z_ORDER = 1000;
constexpr float AVATAR_SIZE = 167;
constexpr float ROW_WIDTH = 357;
constexpr float ROW_HEIGHT = 80;
// Where the panel comes to rest past the screen edge it came in from.
constexpr float RTL_TUCK = 20;
constexpr float LTR_TUCK = 35;

const DialogStyle MENU_STYLE{DialogFamily::Overlay, 0, false, "", engine::Node::INVALID_TAG, false};

// One row of the menu: title is a translation key and icon a file name for Config::uiImage. The
// tag chooses what touchRow opens and also how far down newRow places the row, so a gap in the
// tags would leave a gap on the panel.
struct Row {
    int tag;
    const char* title;
    const char* icon;
};
constexpr Row ROWS[] = {
    {1, "achievements", "achivicon.png"},
    {2, "fastAccess", "quickAccess.png"},
    {3, "setting", "setting.png"},
    {4, "about", "abouticon.png"},
};

} // namespace

MenuGame::MenuGame(GameSession& session) : DialogLayer(session, MENU_STYLE) {}

MenuGame* MenuGame::create(GameSession& session) {
    auto* menu = new MenuGame(session);
    if (!menu->init()) {
        menu->release();
        return nullptr;
    }
    return engine::autoreleased(menu);
}

MenuGame* MenuGame::open(GameSession& session, engine::Node* stageLayer) {
    if (!stageLayer) return nullptr;
    MenuGame* menu = create(session);
    // SettingLayer looks the menu up by this name to refresh the player's name, so the two must
    // agree.
    if (menu) stageLayer->addChild(menu, MENU_Z_ORDER, "MenuGame");
    return menu;
}

// The order matters: rtl_ is read before anything is placed, nameLabel_ must exist before newRow
// measures down from it, and startAnimation comes last because it takes its path from the panel's
// position.
bool MenuGame::init() {
    if (!DialogLayer::init()) return false;
    auto* store = &session_.store();
    Language* language = &session_.language();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    rtl_ = session_.language().isRightToLeft();

    panel_ = engine::ui::Layout::create();
    panel_->setBackGroundImage(Config::uiImage("BgMenu.png"));
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setContentSize({PANEL_WIDTH, PANEL_HEIGHT});
    // The panel starts just out of sight. On the left its centre is at -178.5 and its right edge
    // at 0; on the right, with a visible width of 1280, its centre is at 1458.5 and its left edge
    // at 1280.
    panel_->setPosition(rtl_ ? PANEL_WIDTH / 2 + visible.width : -PANEL_WIDTH / 2, visible.height / 2);
    addChild(panel_);
    // No panel for outside touches: every touch that reaches the menu itself closes it.

    // The boy's picture unless the girl was chosen.
    const bool girl = !store->getBoolForKey(StoreKeys::BOY_PROFILE, false) && store->getBoolForKey(StoreKeys::GIRL_PROFILE, false);
    // If both profile flags are stored as true, the boy's picture is used.
    const std::string avatarImage = Config::uiImage(girl ? "AvatarGirl.png" : "Avatar.png");
    const engine::Vec2 avatarPosition(rtl_ ? PANEL_WIDTH / 2.2f : PANEL_WIDTH / 2 + 35,
                                      PANEL_HEIGHT - AVATAR_SIZE / 2 - 50);
    avatar_ = engine::ui::Button::create(avatarImage, avatarImage);
    if (avatar_) {
        avatar_->setName("avatar");
        avatar_->setPressedActionEnabled(true);
        avatar_->setAnchorPoint({0.5f, 0.5f});
        avatar_->setContentSize({AVATAR_SIZE, AVATAR_SIZE});
        avatar_->setPosition(avatarPosition);
        avatar_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) openProfile();
        });
        panel_->addChild(avatar_);
    }

    // Until the player registers, the stored name is the translated word for "user", written anew
    // by each init so that it follows the language. This has to come before the label reads the
    // same key.
    if (!store->getBoolForKey(StoreKeys::REGISTERED_USER, false)) store->setStringForKey(StoreKeys::USER, language->ui_getTranslate("user"));
    nameLabel_ = engine::Label::createWithTTF(store->getStringForKey(StoreKeys::USER, ""), session_.language().fntMain,
                                              static_cast<float>(session_.language().fntMainSize + 10), engine::Size(),
                                              engine::TextHAlignment::Center);
    nameLabel_->setName("userName");
    nameLabel_->setTextColor(palette::opaque(palette::TEAL));
    nameLabel_->setPosition(avatarPosition.x, avatarPosition.y - AVATAR_SIZE / 2 - 40);
    panel_->addChild(nameLabel_);

    for (const Row& row : ROWS) newRow(row.tag, language->ui_getTranslate(row.title), Config::uiImage(row.icon));
    startAnimation();
    return true;
}

engine::ui::Layout* MenuGame::newRow(int tag, const std::string& title, const std::string& icon) {
    engine::ui::Layout* row = engine::ui::Layout::create();
    row->setTag(tag);
    row->setTouchEnabled(true);
    // The colour is only chosen here; menuCallback turns the fill on and off.
    row->setBackGroundColor({128, 128, 128});
    row->setContentSize({ROW_WIDTH, ROW_HEIGHT});
    // Rows lie 80 apart below the name. The avatar's centre is at 586.5 and the name at 463, so
    // row 1 is at 333 and row 4 at 93.
    row->setPosition(rtl_ ? -20.0f : 37.0f, nameLabel_->getPositionY() - 50 - static_cast<float>(tag) * ROW_HEIGHT);
    row->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        menuCallback(sender, type);
    });
    panel_->addChild(row);

    // Left to right, the icon's left edge is at 44: a picture 60 wide gets its centre at 74 and
    // the label starts at 118. Right to left, the centre is at 291 whatever the width, and the
    // label ends at 247.
    float iconX = rtl_ ? ROW_WIDTH - 44 * 1.5f : 44;
    if (engine::Sprite* picture = engine::Sprite::create(icon)) {
        picture->setAnchorPoint({0.5f, 0.5f});
        if (!rtl_) iconX += picture->getContentSize().width / 2;
        picture->setPosition(iconX, ROW_HEIGHT / 2);
        row->addChild(picture);
    }
    engine::Label* label = engine::Label::createWithTTF(
        title, session_.language().fntMain, static_cast<float>(session_.language().fntMainSize + 5), engine::Size(ROW_WIDTH / 2, ROW_HEIGHT),
        engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    label->setTextColor(palette::opaque(palette::INK));

    label->setAnchorPoint({rtl_ ? 1.0f : 0.0f, 0.5f});
    label->setPosition(rtl_ ? iconX - 44 : iconX + 44, ROW_HEIGHT / 2);
    row->addChild(label);

    if (engine::Sprite* separator = engine::Sprite::create(Config::uiImage("space.png"))) {
        separator->setContentSize({236, 3});
        separator->setAnchorPoint({rtl_ ? 0.0f : 1.0f, 0.0f});
        separator->setPosition(rtl_ ? 0.0f : ROW_WIDTH - 1, 0.0f);
        row->addChild(separator);
    }
    return row;
}

// Serves every row: the tag of the row that was touched tells touchRow what to open.
void MenuGame::menuCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* row = static_cast<engine::ui::Layout*>(sender);
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        row->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    } else if (type == engine::ui::Widget::TouchEventType::ENDED) {
        touchRow(row->getTag());
        row->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::NONE);
    }
}

void MenuGame::touchRow(int tag) {
    // Touches that arrive while the panel slides out open nothing.
    if (isClosing()) return;
    if (tag == 1) {
        openAccount();
        return;
    }
    if (tag < 2 || tag > 4) return;
    // The other dialogs open on the following frame.
    runAction(engine::Sequence::create(engine::CallFunc::create([this, tag] {
        // Tags 3 and 4 both open the settings; 4 also asks for the About page.
        if (tag == 2) openShortcut();
        else openSettings(tag == 4);
    })));
}

void MenuGame::openAccount() {
    DialogLayer::openMenuDialog(AccountLayer::initAccount(session_), getParent(), "AccountLayer", false);
}

void MenuGame::openProfile() {
    // The avatar calls this directly, so the check that touchRow makes for the rows is needed here
    // as well.
    if (isClosing()) return;
    DialogLayer::openMenuDialog(ProfileLayer::initProfileLayer(session_), getParent(), "ProfileLayer", false);
}

void MenuGame::openSettings(bool onAbout) {
    SettingLayer* setting = SettingLayer::initSetting(session_);
    if (!setting) return;
    // Must be asked for before the dialog opens, since SettingLayer acts on it in Visibleenabel.
    if (onAbout) setting->showAboutWhenOpen();
    DialogLayer::openMenuDialog(setting, getParent(), "SettingLayer", true);
}

void MenuGame::openShortcut() {
    Shortcut::open(session_, getParent());
}

void MenuGame::refreshName() {
    if (nameLabel_) nameLabel_->setString(session_.store().getStringForKey(StoreKeys::USER, ""));
}

// Slides in by the full width, then back a little. From the left the centre goes from -178.5 to
// 178.5 and settles at 143.5, with 35 of the panel past the edge; from the right it settles with
// 20 past the edge.
void MenuGame::startAnimation() {
    const engine::Vec2 from = panel_->getPosition();
    panel_->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.1f, {rtl_ ? from.x - PANEL_WIDTH : from.x + PANEL_WIDTH, from.y}),
        engine::MoveBy::create(0.1f, {rtl_ ? RTL_TUCK : -LTR_TUCK, 0})));
}

void MenuGame::backStartAnimation() {
    // A slide-in still running would pull against the slide-out.
    panel_->stopAllActions();
    panel_->runAction(engine::MoveBy::create(0.1f, {rtl_ ? PANEL_WIDTH : -PANEL_WIDTH, 0}));
    // The wait runs on the menu and equals the panel's 0.1 s, so the dialog is finished only once
    // the panel is out of sight.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([this] { finishClosing(); })));
}

void MenuGame::runOverlayClosing() {
    backStartAnimation();
}
