/*
 * Shows two avatars with a selection mark under each, and stores the one chosen. build reads the
 * two stored flags to draw the marks, and addMark wires each of them to soundTouchEvent. A tap
 * there writes both flags, redraws both marks and ends in refreshItems, which replaces the running
 * scene with a new stage map.
 */
#include "rewards/ProfileLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/Screens.h"
#include "app/StoreKeys.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

namespace {

const DialogStyle PROFILE_STYLE{DialogFamily::Menu};

constexpr float CONTENT_WIDTH = 550;
constexpr float CONTENT_HEIGHT = 400;
constexpr int BOY_TAG = 1;
constexpr int GIRL_TAG = 2;

std::string markImage(bool selected) {
    return Config::uiImage(selected ? "selectedLang.png" : "diselectLang.png");
}

// Sets the same picture for the normal and the pressed look, so a press does not flash the other
// state. Each look needs a sprite of its own, because a node can have just one parent.
void showMark(engine::MenuItemImage* item, bool selected) {
    if (!item) return;
    item->setNormalImage(engine::Sprite::create(markImage(selected)));
    item->setSelectedImage(engine::Sprite::create(markImage(selected)));
}

} // namespace

ProfileLayer::ProfileLayer(GameSession& session) : DialogLayer(session, PROFILE_STYLE) {}

// Returns null, after releasing the dialog, when the background or one of the marks could not be
// made.
ProfileLayer* ProfileLayer::initProfileLayer(GameSession& session) {
    auto* dialog = new ProfileLayer(session);
    if (!dialog->init() || !dialog->build()) {
        dialog->release();
        return nullptr;
    }
    return engine::autoreleased(dialog);
}

bool ProfileLayer::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float w = visible.width, h = visible.height;
    setCascadeOpacityEnabled(true);

    engine::Sprite* background = engine::Sprite::create(Config::uiImage("background.png"));
    if (!background) return false;
    background->setPosition(w / 2, h / 2);
    background->setContentSize({CONTENT_WIDTH, CONTENT_HEIGHT});
    addChild(background);
    setPanel(background);

    content = engine::ui::Layout::create();
    content->setContentSize({CONTENT_WIDTH, CONTENT_HEIGHT});
    content->setAnchorPoint({0.5f, 0.5f});
    content->setCascadeOpacityEnabled(true);
    content->setPosition(w * 0.5f, h * 0.5f + 30);
    addChild(content);

    // Each x starts at the centre and moves out by the avatar's width divided by 1.5, so a boy 150
    // wide stands at 275 - 100 = 175. The marks take the same x and so line up under their
    // avatars.
    float boyX = CONTENT_WIDTH / 2, girlX = CONTENT_WIDTH / 2;
    if (engine::Sprite* boy = engine::Sprite::create(Config::uiImage("boy.png"))) {
        boyX -= boy->getContentSize().width / 1.5f;
        boy->setPosition(boyX, 220);
        content->addChild(boy);
    }
    if (engine::Sprite* girl = engine::Sprite::create(Config::uiImage("Girl.png"))) {
        girlX += girl->getContentSize().width / 1.5f;
        girl->setPosition(girlX, 220);
        content->addChild(girl);
    }
    auto* store = &session_.store();
    // Both flags default to false, so before a first choice neither avatar is marked.
    boyItem = addMark(BOY_TAG, store->getBoolForKey(StoreKeys::BOY_PROFILE, false), boyX);
    girlItem = addMark(GIRL_TAG, store->getBoolForKey(StoreKeys::GIRL_PROFILE, false), girlX);
    if (!boyItem || !girlItem) return false;
    engine::Menu* menu = engine::Menu::create(boyItem, girlItem);
    // With the menu at the origin, the positions set in addMark count directly in the coordinates
    // of content.
    menu->setPosition(0, 0);
    content->addChild(menu, 1);
    return true;
}

engine::MenuItemImage* ProfileLayer::addMark(int tag, bool selected, float x) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(markImage(selected), markImage(selected),
                                                                [this](engine::Ref* sender) { soundTouchEvent(sender); });
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(x, item->getContentSize().height + 20);
    item->setTag(tag);
    return item;
}

// The tag tells which mark was tapped; other senders are ignored, as is a tap once the dialog is
// closing. The two flags are written as opposites, so after a tap exactly one is true. Tapping the
// avatar already chosen writes the same values and still rebuilds the map.
void ProfileLayer::soundTouchEvent(engine::Ref* sender) {
    const int tag = static_cast<engine::Node*>(sender)->getTag();
    if ((tag != BOY_TAG && tag != GIRL_TAG) || isClosing()) return;
    const bool boy = tag == BOY_TAG;
    auto* store = &session_.store();
    store->setBoolForKey(StoreKeys::BOY_PROFILE, boy);
    showMark(boyItem, boy);
    store->setBoolForKey(StoreKeys::GIRL_PROFILE, !boy);
    showMark(girlItem, !boy);
    // Last on purpose: the flags must be in the store before the new map is built from it.
    refreshItems();
}

// The new map is created at once, and the one-second white fade then leads over to it. This dialog
// belongs to the scene being replaced, so nothing should rely on it afterwards.
void ProfileLayer::refreshItems() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, Screens::stageMap(session_, true), engine::Color3B::WHITE));
}
