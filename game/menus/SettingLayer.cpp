/*
 * Runs the settings dialog: five tabs down one side and a page for each, of which one is shown at
 * a time. build makes the tabs and then the pages, and tags 1 to 5 tie each tab to its page. Tab
 * touches reach switchToTab, for the profile and contact tabs only by way of GrownUpGate.
 * Language, switches and profile are saved in the key-value store, while a contact message is
 * posted over HTTP and its outcome shown as a toast. Callbacks from the gate and the network hold
 * a counted reference, because they may outlast the dialog.
 */
#include "menus/SettingLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"
#include "core/Palette.h"
#include "core/Toast.h"
#include "menus/MenuGame.h"
#include "online/SharingSwitch.h"
#include "stage/StageScene.h"
#include "story/DescriptionLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

const DialogStyle SETTING_STYLE{DialogFamily::Menu};

// Translation keys in the order of the tabs. The tab constants below and the order in which build
// makes the pages depend on it: the entry at index 2 belongs to tag 3, the profile.
const char* const TAB_TITLES[] = {"select_language", "sound_setting", "edit_profile", "about", "contact"};
constexpr int PROFILE_TAB = 3;
constexpr int ABOUT_TAB = 4;
constexpr int CONTACT_TAB = 5;

// The name is shown as written here, not translated, so that speakers can find their language
// whichever one is active. A choice's place in LANGUAGES plus one is its item's tag and the number
// saved under LANGUAGE_CHOICE, so reordering the array would change the meaning of saved choices.
struct LanguageChoice {
    const char* name;
    const char* code;
};
constexpr LanguageChoice LANGUAGES[] = {{"فارسی", "fa"}, {"العربیه", "ar"}, {"ENGLISH", "en"}};

constexpr engine::Color4B CHOSEN_LANGUAGE = palette::opaque(palette::TEAL);
constexpr engine::Color4B ITEM_GREY = palette::opaque(palette::INK);

// One row of the profile page. The name is given to the text field, and textFieldEvent and
// editProTouchEvent find the field by it; placeholderKey is a translation key, and storeKey is
// where the value is saved.
struct ProfileField {
    const char* name;
    const char* placeholderKey;
    const char* storeKey;
    const char* icon;
    float fontSize;
    engine::InputMode mode;
};
constexpr ProfileField PROFILE_FIELDS[] = {
    {"user", "username", StoreKeys::USER, "user.png", 25, engine::InputMode::SingleLine},
    {"email", "email", StoreKeys::EMAIL, "email.png", 35, engine::InputMode::EmailAddress},
    {"tel", "mobile", StoreKeys::TEL, "tel.png", 35, engine::InputMode::PhoneNumber},
};
constexpr int PROFILE_MAX_LENGTH = 80;

// Both arrays are indexed by the field's tag, the same number contactText takes: 2 is the subject
// and 3 the message.
const char* const CONTACT_PLACEHOLDERS[] = {"name", "email", "subject", "message"};
const char* const CONTACT_ICONS[] = {"user.png", "email.png", "tittle.png", "message.png"};
constexpr int CONTACT_FIELD_Z_ORDER = 100;
// A toast shown on the screen after the dialog has gone stands above all of it.
constexpr int TOAST_OVER_EVERYTHING = 10000;
constexpr float CONTACT_FONT_SIZE = 55;

// Returns null and adds nothing when the picture cannot be loaded. Most pictures are decoration
// and their callers ignore that; build gives up without its background.
engine::Sprite* addSprite(engine::Node* parent, const std::string& file, const engine::Vec2& position, int zOrder = 0) {
    engine::Sprite* sprite = engine::Sprite::create(Config::uiImage(file));
    if (!sprite) return nullptr;
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder);
    return sprite;
}

// Makes a sprite only to measure it. A picture that cannot be loaded measures 0 by 0, which the
// layout sums accept.
engine::Size sizeOf(const std::string& file) {
    if (engine::Sprite* sprite = engine::Sprite::create(Config::uiImage(file))) return sprite->getContentSize();
    return {};
}

// A label item of a page's own menu ("ok", "send").
engine::MenuItemLabel* addTextItem(Language& language, engine::Node* page, const std::string& key,
                                   const engine::Vec2& position, engine::MenuItem::Callback callback) {
    engine::Label* label = engine::Label::createWithTTF(language.ui_getTranslate(key), language.fntMain, 25);
    label->setTextColor(ITEM_GREY);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, std::move(callback));
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(position);
    item->setTag(1);
    engine::Menu* menu = engine::Menu::create(item);
    // With the menu at the page's origin, the item's position counts in page coordinates.
    menu->setPosition(0, 0);
    page->addChild(menu, 1);
    return item;
}

void setItemImage(engine::MenuItemImage* item, const std::string& normal, const std::string& selected) {
    item->setNormalImage(engine::Sprite::create(Config::uiImage(normal)));
    item->setSelectedImage(engine::Sprite::create(Config::uiImage(selected)));
}

// Form encoding of one value: everything but the unreserved characters as %XX, so that
// "&", "=" and "+" in a message stay inside its value.
std::string formEncoded(const std::string& text) {
    std::string out;
    // The bytes must be unsigned: where char is signed, a byte from 0x80 up would turn negative
    // and print as eight hex digits instead of two.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero. A space becomes %20, and
            // a letter of two UTF-8 bytes such as "é" becomes %C3%A9.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

} // namespace

SettingLayer::SettingLayer(GameSession& session) : DialogLayer(session, SETTING_STYLE) {}

engine::KeyValueStore* SettingLayer::store() const {
    return &session_.store();
}

std::string SettingLayer::translate(const std::string& key) const {
    return session_.language().ui_getTranslate(key);
}

SettingLayer* SettingLayer::initSetting(GameSession& session) {
    auto* dialog = new SettingLayer(session);
    // A failure in either step drops the half-built dialog, so callers get a complete one or null.
    if (!dialog->init() || !dialog->build()) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

bool SettingLayer::build() {
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    rtl_ = session_.language().isRightToLeft();
    const float w = visibleSize_.width, h = visibleSize_.height;
    // Lets a fade of the whole dialog carry the tabs and pages with it, together with the same
    // setting on each of them.
    setCascadeOpacityEnabled(true);

    // The dialog cannot be built without this picture: it serves as the panel, and its height
    // decides how far the tabs stand from the middle.
    background_ = addSprite(this, "background.png", {w / 2, h / 2});
    if (!background_) return false;
    setPanel(background_);
    const float panelHeight = background_->getContentSize().height;

    // The first tab sits at about three quarters of the visible height: 533 of 720 with the origin
    // at 0. The others follow downwards.
    float y = visibleOrigin_.y + h / 1.35f;
    for (int tag = 1; tag <= 5; ++tag) {
        ButtonTTF* tab = ButtonTTF::initButton(Config::uiImage("btnSetting.png"), Config::uiImage("btnSettingPressed.png"));
        if (!tab) return false;
        tab->setTag(tag);
        tab->setAnchorPoint({0.5f, 0.5f});
        tab->setCascadeOpacityEnabled(true);
        tab->setPressedActionEnabled(true);
        tab->settitleText(translate(TAB_TITLES[tag - 1]), session_.language().fntMain, 25, palette::ON_BUTTON);
        // Half the panel's height to one side of the middle: right in right-to-left layouts, left
        // otherwise. A panel 600 high puts the tabs 300 away.
        tab->setPosition(rtl_ ? w / 2 + panelHeight / 2 : w / 2 - panelHeight / 2, y);
        // The tabs have no size until Visibleenabel makes them grow.
        tab->setScale(0);
        tab->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            touchEvent(sender, type);
        });
        addChild(tab, 1);
        tabs_.emplace_back(tab);
        // The step is the tab's own height plus 10, so tabs 70 high stand 80 apart.
        y -= tab->getContentSize().height + 10;
    }
    // The language tab looks selected from the start because Visibleenabel shows its page first.
    tabs_[0]->loadTextureNormal(Config::uiImage("btnSettingPressed.png"));

    // Each of these calls adds one page through addPage, and the order gives the pages their tags:
    // language 1, sound 2, profile 3, about 4, contact 5. A call moved or left out would put pages
    // under the wrong tabs.
    selectLang();
    soundSetting();
    editProSetting();
    AboutSetting();
    contactSetting();
    return true;
}

engine::ui::Layout* SettingLayer::addPage() {
    engine::ui::Layout* page = engine::ui::Layout::create();
    page->setContentSize({PAGE_WIDTH, PAGE_HEIGHT});
    page->setAnchorPoint({0.5f, 0.5f});
    page->setCascadeOpacityEnabled(true);
    // Pages start hidden; Visibleenabel shows the first and switchToTab the others.
    page->setVisible(false);
    const float w = visibleSize_.width;
    page->setPosition(rtl_ ? w / 2 - PAGE_WIDTH / 3 : w / 2 + PAGE_WIDTH / 3, visibleSize_.height / 2 + visibleOrigin_.y + 30);
    addChild(page);
    // The page's place in this list is its tag minus one, which is how getPage finds it.
    pages_.push_back(page);
    return page;
}

// Tags count from 1, so tag 1 is index 0. Any tag outside the list, 0 included, gives null.
ButtonTTF* SettingLayer::getTab(int tag) const {
    return tag >= 1 && tag <= static_cast<int>(tabs_.size()) ? tabs_[tag - 1].get() : nullptr;
}

engine::ui::Layout* SettingLayer::getPage(int tag) const {
    return tag >= 1 && tag <= static_cast<int>(pages_.size()) ? pages_[tag - 1] : nullptr;
}

// Opens the dialog in steps. Tab 1 starts to grow after 0.1 s and tab 5 after 0.5 s, each
// overshooting to 1.2 before it settles, and the language page fades in after 0.6 s, while the
// last tab is still growing.
void SettingLayer::Visibleenabel() {
    DialogLayer::Visibleenabel();
    for (const auto& tab : tabs_) {
        tab->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(tab->getTag()) * 0.1f),
                                                engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)));
    }
    engine::ui::Layout* language = getPage(1);
    language->setVisible(true);
    // The page is visible but fully transparent during the delay, so that it does not flash up
    // before its fade.
    language->setOpacity(0);
    language->runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeIn::create(0.1f)));
    // Comes last because switchToTab has to stop the fade-in just given to the language page.
    if (aboutWhenOpen_) showAbout();
}

void SettingLayer::touchEvent(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* tab = static_cast<ButtonTTF*>(sender);
    switch (type) {
    case engine::ui::Widget::TouchEventType::BEGAN:
        // The title grows by the tab's own zoom: 0.1 gives a scale of 1.1. Both ways a touch can
        // end set it back to 1.
        tab->titleLabel->setScale(1 + tab->getZoomScale());
        break;
    case engine::ui::Widget::TouchEventType::CANCELED:
        tab->titleLabel->setScale(1.0f);
        break;
    case engine::ui::Widget::TouchEventType::ENDED: {
        tab->titleLabel->setScale(1.0f);
        const int tag = tab->getTag();
        if (tag == PROFILE_TAB || tag == CONTACT_TAB) {
            // The page holds the player's details or writes to us: for grown-ups.
            engine::RefPtr<SettingLayer> self(this);
            GrownUpGate::ask(session_, this, [self, tag] {
                // The player may have closed the dialog while the gate was up. The reference keeps
                // the object valid, and this check keeps a closing dialog from changing pages.
                if (!self->isClosing()) self->switchToTab(tag);
            });
        } else {
            switchToTab(tag);
        }
        break;
    }
    case engine::ui::Widget::TouchEventType::MOVED:
        break;
    }
}

// Changes the tab pictures at once and the pages in two steps: the old page fades out for 0.1 s,
// then a callback hides the others and fades the new one in. An unknown tag changes nothing.
void SettingLayer::switchToTab(int tag) {
    ButtonTTF* touched = getTab(tag);
    if (!touched) return;
    // The old tab loses the selected look first, so a touch on the current tab keeps it.
    if (ButtonTTF* current = getTab(currentTab_)) current->loadTextureNormal(Config::uiImage("btnSetting.png"));
    touched->loadTextureNormal(Config::uiImage("btnSettingPressed.png"));

    engine::ui::Layout* leaving = getPage(currentTab_);
    currentTab_ = tag;
    // Ends a fade still running on this page, along with any callback waiting behind it for an
    // earlier touch.
    leaving->stopAllActions();
    engine::RefPtr<SettingLayer> self(this);
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::CallFunc::create([this, tag] {
        // Only the page of the last touch shows, however quickly the tabs were touched.
        for (engine::ui::Layout* page : pages_) {
            if (page != getPage(tag)) page->setVisible(false);
        }
        // Say tab 2 and then tab 4 are touched within 0.1 s from tab 1. The callback on page 1
        // carries 2 while currentTab_ is already 4, so it stops here, and the callback on page 2
        // brings up page 4.
        if (tag != currentTab_) return;
        engine::ui::Layout* arriving = getPage(tag);
        // An older fade on this page would work against the one started below.
        arriving->stopAllActions();
        arriving->setVisible(true);
        arriving->setOpacity(0);
        arriving->runAction(engine::FadeIn::create(0.1f));
    })));
}

void SettingLayer::showAbout() {
    // The opening shows the language page, so that is the page switchToTab must fade out.
    currentTab_ = 1;
    switchToTab(ABOUT_TAB);
}

// ----------------------------------------------------------------------------- language

void SettingLayer::selectLang() {
    engine::ui::Layout* page = addPage();
    if (engine::Sprite* zone = engine::Sprite::create(Config::uiImage("zone.png"))) {
        zone->setPosition(PAGE_WIDTH / 2, PAGE_HEIGHT / 2 + zone->getContentSize().height / 3);
        page->addChild(zone);
    }
    // With nothing stored, the first entry of LANGUAGES counts as chosen.
    const int stored = store()->getIntegerForKey(StoreKeys::LANGUAGE_CHOICE, 1);
    std::vector<engine::MenuItem*> items;
    for (int tag = 1; tag <= 3; ++tag) {
        const bool chosen = tag == stored;
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            Config::uiImage(chosen ? "selectedLang.png" : "diselectLang.png"), Config::uiImage("selectedLang.png"),
            [this](engine::Ref* sender) { langTouchEvent(sender); });
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.5f});
        // The items run from right to left, 150 apart: tag 1 stands 150 right of the middle, tag 2
        // in the middle and tag 3 150 left of it.
        item->setPosition(PAGE_WIDTH / 2 + 150 - 150 * static_cast<float>(tag - 1), PAGE_HEIGHT / 4.5f);
        item->setTag(tag);
        // langTouchEvent uses the tag minus one as an index into both langItems_ and langLabels_,
        // so an item and its name are added in the same pass.
        langItems_.emplace_back(item);
        items.push_back(item);

        engine::Label* name = engine::Label::createWithTTF(LANGUAGES[tag - 1].name, session_.language().fntMain, 20,
                                                           engine::Size(), engine::TextHAlignment::Center);
        name->setTextColor(chosen ? CHOSEN_LANGUAGE : ITEM_GREY);
        name->setPosition(item->getPositionX(), item->getPositionY() - item->getContentSize().height / 1.5f);
        page->addChild(name, 1);
        langLabels_.push_back(name);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    page->addChild(menu, 1);
}

void SettingLayer::langTouchEvent(engine::Ref* sender) {
    auto* item = static_cast<engine::MenuItemImage*>(sender);
    const int tag = item->getTag();
    if (tag < 1 || tag > 3 || isClosing()) return;
    // The language has to change before refreshItems, which builds the new stage scene.
    session_.language().changeLanguage(LANGUAGES[tag - 1].code);
    refreshItems();

    setItemImage(item, "selectedLang.png", "selectedLang.png");
    langLabels_[static_cast<std::size_t>(tag - 1)]->setTextColor(CHOSEN_LANGUAGE);
    // The store still holds the previous choice here, since the new one is written at the very
    // end, and so it tells which item loses its mark. With 1 stored and 3 touched, the item at
    // index 0 goes grey; touching the stored language again skips this.
    const int stored = store()->getIntegerForKey(StoreKeys::LANGUAGE_CHOICE, 1);
    if (stored != tag && stored >= 1 && stored <= static_cast<int>(langItems_.size())) {
        setItemImage(langItems_[static_cast<std::size_t>(stored - 1)].get(), "diselectLang.png", "selectedLang.png");
        langLabels_[static_cast<std::size_t>(stored - 1)]->setTextColor(ITEM_GREY);
    }
    store()->setIntegerForKey(StoreKeys::LANGUAGE_CHOICE, tag);
}

void SettingLayer::refreshItems() {
    // Existing labels keep the text they were made with, so the new language is shown by building
    // the stage scene again and fading to it through white for one second.
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, StageScene::createScene(session_, 1, true), engine::Color3B::WHITE));
}

// ----------------------------------------------------------------------------- sound

engine::MenuItemImage* SettingLayer::makeSwitch(int tag, const char* key) {
    // Only a stored 1 counts as on. The same picture serves for normal and selected, so a press
    // does not look like a change before soundTouchEvent has made it.
    const std::string image = Config::uiImage(store()->getIntegerForKey(key, switchDefault(key)) == 1 ? "enable.png" : "disable.png");
    engine::MenuItemImage* item =
        engine::MenuItemImage::create(image, image, [this](engine::Ref* sender) { soundTouchEvent(sender); });
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setTag(tag);
    return item;
}

void SettingLayer::soundSetting() {
    engine::ui::Layout* page = addPage();
    const engine::Size iconSize = sizeOf("musicIcon.png");
    // The two pictures stand either side of the middle, two thirds of their width away: one 90
    // wide is centred 60 from it.
    const float musicX = PAGE_WIDTH / 2 - iconSize.width / 1.5f;
    const float soundX = PAGE_WIDTH / 2 + sizeOf("soundIcon.png").width / 1.5f;
    addSprite(page, "musicIcon.png", {musicX, PAGE_HEIGHT / 2 + 20});
    addSprite(page, "soundIcon.png", {soundX, PAGE_HEIGHT / 2 + 20});

    std::vector<engine::MenuItem*> items;
    // Each switch stands under the picture of what it switches.
    if (engine::MenuItemImage* effects = makeSwitch(1, StoreKeys::SOUND)) {
        // A switch centred at its own height leaves half that height free below it.
        effects->setPosition(soundX, effects->getContentSize().height);
        items.push_back(effects);
    }
    if (engine::MenuItemImage* music = makeSwitch(2, StoreKeys::MUSIC)) {
        music->setPosition(musicX, music->getContentSize().height);
        items.push_back(music);
    }
    // Reading along, across the top: its name, then its switch, in the reader's direction.
    const bool rightToLeft = session_.language().isRightToLeft();
    const float rowY = PAGE_HEIGHT - 60;
    // The name and its switch swap sides with the reading direction: name at +70 and switch at
    // -110 from the middle for right to left, the reverse signs otherwise.
    const float nameX = PAGE_WIDTH / 2 + (rightToLeft ? 70.f : -70.f);
    if (engine::Label* name = engine::Label::createWithTTF(translate("read_along"), session_.language().fntMain, 25)) {
        name->setTextColor(ITEM_GREY);
        name->setPosition(nameX, rowY);
        page->addChild(name, 1);
    }
    if (engine::MenuItemImage* readAlong = makeSwitch(3, DescriptionLayer::READ_ALONG_KEY)) {
        readAlong->setPosition(PAGE_WIDTH / 2 + (rightToLeft ? -110.f : 110.f), rowY);
        items.push_back(readAlong);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    page->addChild(menu, 1);
}

// The key is compared as text; comparing two char pointers would compare their addresses.
// makeSwitch and soundTouchEvent both use this default, so the picture and the first touch agree.
int SettingLayer::switchDefault(const char* key) {
    // Reading along is on until switched off; the others are written at start-up.
    return std::string_view(key) == DescriptionLayer::READ_ALONG_KEY ? 1 : 0;
}

void SettingLayer::soundTouchEvent(engine::Ref* sender) {
    auto* item = static_cast<engine::MenuItemImage*>(sender);
    // In the order of the tags soundSetting gives its switches: effects 1, music 2, reading along
    // 3.
    const char* const keys[] = {StoreKeys::SOUND, StoreKeys::MUSIC, StoreKeys::READ_ALONG};
    const int tag = item->getTag();
    const char* key = tag >= 1 && tag <= 3 ? keys[tag - 1] : nullptr;
    if (!key) return;
    // Flips the value the switch was showing. Reading along with nothing stored counts as 1, so
    // its first touch stores 0.
    const bool turnOn = store()->getIntegerForKey(key, switchDefault(key)) != 1;
    store()->setIntegerForKey(key, turnOn ? 1 : 0);
    const char* image = turnOn ? "enable.png" : "disable.png";
    setItemImage(item, image, image);
    // The effects and read-along switches are only saved here; the music switch also acts at once.
    if (item->getTag() != 2) return;
    auto* audio = engine::AudioEngine::getInstance();
    if (!turnOn) {
        // This is not limited to the music's own id: it stops whatever is playing.
        audio->stopAll();
        return;
    }
    // When no stage music is set, the switch is saved but nothing starts.
    Config* config = &session_.config();
    // Streamed, as the map plays it.
    if (!config->stageMusicPath.empty()) config->backgroundMusicId = audio->playStream(config->stageMusicPath, true, 1.1f);
}

// ----------------------------------------------------------------------------- about

void SettingLayer::AboutSetting() {
    engine::ui::Layout* page = addPage();
    // The picture's size places both the picture and the title, which goes one picture width to
    // its left.
    const engine::Size aboutSize = sizeOf("about.png");
    const engine::Vec2 aboutPosition(PAGE_WIDTH / 2 + 80, PAGE_HEIGHT / 2 + aboutSize.height / 2);
    addSprite(page, "about.png", aboutPosition);

    engine::Label* title = engine::Label::createWithTTF(translate("tamberly") + "\n" + translate("version") + "1/00",
                                                        session_.language().fntMain, 25, engine::Size(),
                                                        engine::TextHAlignment::Center);
    title->setTextColor(ITEM_GREY);
    title->setPosition(aboutPosition.x - aboutSize.width, aboutPosition.y);
    page->addChild(title, 1);

    engine::ui::ScrollView* scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setContentSize({580, 190});
    scroll->setAnchorPoint({0.5f, 0.5f});
    scroll->setTouchEnabled(true);
    scroll->setBounceEnabled(true);
    scroll->setScrollBarEnabled(true);
    scroll->setScrollBarPositionFromCornerForVertical({10, 20});
    scroll->setPosition(PAGE_WIDTH / 2, PAGE_HEIGHT / 4);
    page->addChild(scroll);

    // The width is fixed at 580 and the height left at 0, so the text wraps and the label grows as
    // tall as it needs. That height then sets the scrolling range: text 600 high in the 190 window
    // leaves 410 to scroll.
    engine::Label* content = engine::Label::createWithTTF(
        translate("about_content"), session_.language().fntMain, 22, engine::Size(580, 0),
        rtl_ ? engine::TextHAlignment::Right : engine::TextHAlignment::Left);
    content->setTextColor(ITEM_GREY);
    const engine::Size contentSize = content->getContentSize();
    scroll->setInnerContainerSize(contentSize);
    engine::ui::Layout* holder = engine::ui::Layout::create();
    holder->setContentSize(contentSize);
    holder->setPosition(0, 0);
    // Anchored by its top left corner at the holder's full height, the text starts at the top and
    // runs down.
    content->setAnchorPoint({0, 1});
    content->setPosition(0, contentSize.height);
    holder->addChild(content);
    scroll->addChild(holder);
}

// ----------------------------------------------------------------------------- profile

engine::ui::TextField* SettingLayer::addField(engine::ui::Layout* page, const std::string& placeholder,
                                              float fontSize, int lines, const engine::Size& size,
                                              const engine::Vec2& position, int zOrder) {
    // A line of text takes about 1.2 times its font size; the rest is room around it.
    const float fitting = std::min(fontSize, std::floor(size.height / (1.5f * static_cast<float>(lines))));
    // The text keeps clear of the box's rounded ends.
    constexpr float INSET = 18;
    // The message field shows why the size is fitted: a box 123 high with 3 lines allows 123 /
    // 4.5, rounded down to 27, so the requested 55 is cut to 27. A single line of 25 in a box 60
    // high stays at 25, since 40 would fit.
    engine::ui::TextField* field = engine::ui::TextField::create(placeholder, "fonts/arial.ttf", fitting);
    field->setSingleLine(lines == 1);
    field->setTextColor({0, 0, 0, 255});
    field->setPlaceHolderColor(ITEM_GREY);
    field->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    field->setTextVerticalAlignment(engine::TextVAlignment::Center);
    field->setAnchorPoint({0.5f, 0.5f});
    // The inset comes off both sides: a box 411 wide leaves 375 for the text.
    field->setContentSize({size.width - 2 * INSET, size.height});
    field->setPosition(position);
    page->addChild(field, zOrder);
    return field;
}

void SettingLayer::editProSetting() {
    profilePage_ = addPage();
    // A registered player sees the stored details as placeholders, anyone else the translated
    // prompts.
    const bool registered = store()->getBoolForKey(StoreKeys::REGISTERED_USER, false);
    const engine::Size boxSize = sizeOf("inputbox.png");
    float y = PAGE_HEIGHT / 2 + 120;
    for (const ProfileField& row : PROFILE_FIELDS) {
        const std::string placeholder = registered ? store()->getStringForKey(row.storeKey, "") : translate(row.placeholderKey);
        engine::ui::TextField* field = addField(profilePage_, placeholder, row.fontSize, 1, boxSize,
                                                {rtl_ ? PAGE_WIDTH / 2 - 20 : PAGE_WIDTH / 2 + 20, y}, 1);
        // textFieldEvent picks the keyboard by this name, and editProTouchEvent reads the field by
        // it.
        field->setName(row.name);
        field->setMaxLengthEnabled(true);
        field->setMaxLength(PROFILE_MAX_LENGTH);
        field->addEventListener([this](engine::Ref* sender, engine::ui::TextField::EventType type) {
            textFieldEvent(sender, type);
        });
        if (engine::Sprite* icon = engine::Sprite::create(Config::uiImage(row.icon))) {
            const float iconWidth = icon->getContentSize().width;
            icon->setPosition(rtl_ ? PAGE_WIDTH - iconWidth : iconWidth, y);
            profilePage_->addChild(icon);
        }
        // The box is added at z-order 0 and the field at 1, so the text stays on top although the
        // box comes later.
        addSprite(profilePage_, "inputbox.png", {rtl_ ? PAGE_WIDTH / 2 - 20 : PAGE_WIDTH / 2 + 20, y});
        // The three rows lie at 120 and 20 above the page's middle and 80 below it.
        y -= 100;
    }
    addTextItem(session_.language(), profilePage_, "ok", {rtl_ ? 50.0f : PAGE_WIDTH - 50, 50},
                [this](engine::Ref* sender) { editProTouchEvent(sender); });
    // Sharing on the leaderboard, behind the page's gate like the rest of the page.
    if (SharingSwitch* sharing = SharingSwitch::create(session_, PAGE_WIDTH, rtl_)) profilePage_->addChild(sharing, 1);
}

void SettingLayer::textFieldEvent(engine::Ref* sender, engine::ui::TextField::EventType type) {
    auto* field = static_cast<engine::ui::TextField*>(sender);
    // A field 60 high rises by 20 while it is being edited. The height must not change in between,
    // or the way back would differ from the way up.
    const float rise = field->getContentSize().height / 3;
    switch (type) {
    case engine::ui::TextField::EventType::ATTACH_WITH_IME:
        for (const ProfileField& row : PROFILE_FIELDS) {
            // The keyboard type is set as the field takes the input, matched by name to its row:
            // the e-mail row asks for an address keyboard, the telephone row for a number one.
            if (field->getName() == row.name) field->setInputMode(row.mode);
        }
        field->runAction(engine::MoveBy::create(0.225f, {0, rise}));
        break;
    case engine::ui::TextField::EventType::DETACH_WITH_IME:
        // Moves down by the amount the attach event moved it up, so the field returns to its
        // place.
        field->runAction(engine::MoveBy::create(0.175f, {0, -rise}));
        break;
    case engine::ui::TextField::EventType::INSERT_TEXT:
    case engine::ui::TextField::EventType::DELETE_BACKWARD:
        break;
    }
}

void SettingLayer::editProTouchEvent(engine::Ref*) {
    if (isClosing()) return;
    // A field that is not found reads as empty text, which for the name means that nothing is
    // saved.
    auto text = [this](const char* name) {
        auto* field = dynamic_cast<engine::ui::TextField*>(profilePage_->getChildByName(name));
        return field ? field->getString() : std::string();
    };
    const std::string user = text("user");
    // The name decides whether anything is stored: if it is empty or still the prompt itself, the
    // store stays as it was. The dialog closes in both cases.
    if (!user.empty() && user != translate("username")) {
        store()->setStringForKey(StoreKeys::USER, user);
        store()->setStringForKey(StoreKeys::EMAIL, text("email"));
        store()->setStringForKey(StoreKeys::TEL, text("tel"));
        // This flag stops MenuGame::init from replacing the stored name with the translated "user"
        // the next time the menu opens.
        store()->setBoolForKey(StoreKeys::REGISTERED_USER, true);
    }
    // The side menu opens this dialog on its own parent, so the two are siblings and the menu is
    // found by name. It may be gone by now, and then there is nothing to refresh.
    if (engine::Node* parent = getParent()) {
        if (auto* menu = dynamic_cast<MenuGame*>(parent->getChildByName("MenuGame"))) menu->refreshName();
    }
    closeDialog();
}

// ----------------------------------------------------------------------------- contact

void SettingLayer::contactSetting() {
    contactPage_ = addPage();
    const engine::Size boxSize = sizeOf("inputbox.png");
    // The first three fields step down by 70 from here, and the message's centre lies 240 below.
    const float y0 = PAGE_HEIGHT / 1.5f + 90;
    for (int i = 0; i < 4; ++i) {
        // The message's box, taller than the others, lies a further 30 below its row,
        // and its field lies in it, clear of the subject above.
        const float fieldY = i == 3 ? y0 - 240 : y0 - 70 * static_cast<float>(i);
        // The message's box has a fixed size, while the other fields take the measured size of
        // their picture.
        const engine::Size size = i == 3 ? engine::Size(411, 123) : boxSize;
        engine::ui::TextField* field = addField(contactPage_, translate(CONTACT_PLACEHOLDERS[i]), CONTACT_FONT_SIZE,
                                                i == 3 ? 3 : 1, size, {rtl_ ? PAGE_WIDTH / 2 - 20 : PAGE_WIDTH / 2 + 20, fieldY},
                                                CONTACT_FIELD_Z_ORDER);
        // contactText finds the field by this tag, so the name field is tag 0.
        field->setTag(i);
        const float decorationY = fieldY;
        if (engine::Sprite* icon = engine::Sprite::create(Config::uiImage(CONTACT_ICONS[i]))) {
            const float iconWidth = icon->getContentSize().width;
            icon->setPosition(rtl_ ? PAGE_WIDTH - iconWidth : iconWidth, decorationY);
            contactPage_->addChild(icon);
        }
        // The boxes stay at z-order 0, well below the fields' 100.
        addSprite(contactPage_, i == 3 ? "backgraoundMessage.png" : "inputbox.png",
                  {rtl_ ? PAGE_WIDTH / 2 - 20 : PAGE_WIDTH / 2 + 20, decorationY});
    }
    addTextItem(session_.language(), contactPage_, "send", {rtl_ ? 65.0f : PAGE_WIDTH - 65, 30},
                [this](engine::Ref* sender) { contactTouchEvent(sender); });
}

// A missing node and one of another type both fail the cast and read as empty.
std::string SettingLayer::contactText(int tag) const {
    auto* field = dynamic_cast<engine::ui::TextField*>(contactPage_->getChildByTag(tag));
    return field ? field->getString() : std::string();
}

void SettingLayer::contactTouchEvent(engine::Ref*) {
    // Subject and message are required; the name and e-mail may be empty. Checking this before the
    // gate spares a grown-up from being asked about a message that cannot go.
    if (contactText(2).empty() || contactText(3).empty()) {
        showToast("subject_message", 0);
        return;
    }
    engine::RefPtr<SettingLayer> self(this);
    // The fields are read only once the gate has been passed, and the reference keeps the dialog,
    // with its fields, alive until then.
    GrownUpGate::ask(session_, this, [self] { self->sendContact(); });
}

void SettingLayer::sendContact() {
    const std::string endpoint = engine::Settings::getInstance()->getString(engine::Settings::CONTACT_ENDPOINT);
    // Without an endpoint no request is made, and the player gets the same message as for a failed
    // one.
    if (endpoint.empty()) {
        engine::log("SettingLayer: no contact endpoint is set; the message is not sent");
        showToast("conection_error", 100);
        return;
    }
    engine::network::HttpRequest request;
    request.type = engine::network::HttpRequest::Type::Post;
    request.url = endpoint;
    request.tag = CONTACT_TAG;
    // Each value is encoded on its own and the separators are added around it, so a name "A&B" is
    // sent as name=A%26B and cannot start a new field.
    request.body = "name=" + formEncoded(contactText(0)) + "&email=" + formEncoded(contactText(1)) + "&subject=" +
                   formEncoded(contactText(2)) + "&message=" + formEncoded(contactText(3));
    // Stays true until onHttpRequestCompleted clears it, whether the request succeeds or fails.
    sending_ = true;
    // The answer may come after the dialog has closed: the callback keeps it alive.
    engine::RefPtr<SettingLayer> self(this);
    engine::network::HttpClient::getInstance()->send(
        std::move(request), [self](const engine::network::HttpResponse& response) { self->onHttpRequestCompleted(response); });
}

void SettingLayer::onHttpRequestCompleted(const engine::network::HttpResponse& response) {
    sending_ = false;
    if (!response.tag.empty()) engine::log("%s completed", response.tag.c_str());
    engine::log("response code: %ld", response.responseCode);
    // Only a 2xx answer means the message was taken.
    const bool taken = response.succeeded && response.responseCode >= 200 && response.responseCode < 300;
    // An answer such as 404 counts as not taken even though the exchange itself worked.
    showToast(taken ? "send_message_succeed" : "conection_error", 100);
}

void SettingLayer::showToast(const std::string& key, int zOrder) {
    // The key is translated before the toast is made. If the toast picture is missing, nothing is
    // shown.
    Toast* toast = Toast::initToast(session_.language(), translate(key));
    if (!toast) return;
    // A dialog that still has a parent is on the screen and carries the toast as its own child, at
    // the order the caller chose.
    if (getParent()) {
        addChild(toast, zOrder);
        return;
    }
    // The dialog closed before the answer came: the parent still learns whether the
    // message went, on whatever screen is up.
    engine::log("SettingLayer: %s (the dialog has closed; shown on the screen)", key.c_str());
    // With no running scene the toast is added nowhere, and only the log line above tells of the
    // result.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->addChild(toast, TOAST_OVER_EVERYTHING);
}
