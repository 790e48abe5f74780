/*
 * Covers the screen with a notice whose only action leads to the store. init builds the cover, the
 * panel, its text and its button from the session's language. While the layer is entered, a touch
 * listener claims the touches that reach it, and leaving removes that listener again. A finished
 * tap on the button goes through the grown-up gate, and only the gate's callback opens the store
 * page. The session is held by reference and must outlive the layer.
 */
#include "content/CheckUpdateLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "core/GrownUpGate.h"
#include "core/Language.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/OpenURL.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

// Out of 255, so the black cover is about two thirds opaque and the map still shows through.
constexpr std::uint8_t COVER_OPACITY = 170;
const engine::Size PANEL_SIZE{900, 300};
// Dark enough to read on the cream panel (6.4:1) and on the orange button (6:1).
const engine::Color4B TEXT_COLOR{90, 88, 88, 255};
const engine::Color3B TITLE_COLOR{80, 40, 0};
constexpr float TITLE_SIZE = 35;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

} // namespace

CheckUpdateLayer* CheckUpdateLayer::create(GameSession& session) {
    return engine::createAutoreleased(new CheckUpdateLayer(session), &CheckUpdateLayer::init);
}

bool CheckUpdateLayer::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // The cover and the panel share one Z_ORDER, so only the order of adding them separates the
    // two; the cover has to be added first.
    engine::LayerColor* cover = engine::LayerColor::create({0, 0, 0, COVER_OPACITY}, visible.width, visible.height);
    addChild(cover, Z_ORDER);

    engine::ui::Layout* panel = engine::ui::Layout::create();
    panel->setName(PANEL_NAME);
    panel->setContentSize(PANEL_SIZE);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImage(Config::uiImage("qbackground.png"));
    // The visible origin is added because the visible area need not begin at 0,0; without it the
    // panel would be off centre.
    panel->setPosition({origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f});
    addChild(panel, Z_ORDER);

    Language* language = &session_.language();
    engine::ui::Text* text = engine::ui::Text::create(language->ui_getTranslate("update_version"),
                                                      session_.language().fntDescriptionTitle,
                                                      static_cast<float>(session_.language().fntDescriptionTitleSize));
    text->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    text->setTextVerticalAlignment(engine::TextVAlignment::Top);
    text->setTextColor(TEXT_COLOR);
    // In the 900 by 300 panel the text sits at 450,210 and the button below it at 450,120, so
    // changing PANEL_SIZE moves both.
    text->setPosition({PANEL_SIZE.width * 0.5f, PANEL_SIZE.height * 0.5f + 60});
    panel->addChild(text);

    const std::string picture = Config::uiImage("points.png");
    engine::ui::Button* button = engine::ui::Button::create(picture, picture);
    button->setName(BUTTON_NAME);
    button->setPressedActionEnabled(true);
    button->setPosition({PANEL_SIZE.width * 0.5f, PANEL_SIZE.height * 0.5f - 30});
    button->setTitleText(language->ui_getTranslate("update"));
    button->setTitleFontSize(TITLE_SIZE);
    button->setTitleColor(TITLE_COLOR);
    // The callback captures this, which holds because the button belongs to the panel and the
    // panel to this layer.
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { UpdateVersion(sender, type); });
    panel->addChild(button);
    return true;
}

void CheckUpdateLayer::onEnter() {
    Layer::onEnter();
    // A new listener is made on each entry, matching its removal in onExit, so entering again does
    // not leave two registered.
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void CheckUpdateLayer::onExit() {
    // The test covers an exit with no listener registered. Clearing the pointer afterwards
    // releases this layer's hold on it.
    if (touchListener_) dispatcher()->removeEventListener(touchListener_.get());
    touchListener_ = nullptr;
    Layer::onExit();
}

// Returning true claims the touch, and swallowing applies only to claimed touches. With false, the
// touch would pass to the nodes beneath.
bool CheckUpdateLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void CheckUpdateLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void CheckUpdateLayer::onTouchEnded(engine::Touch*, engine::Event*) {}

// Acts on the end of a press alone, so touching down, moving or cancelling opens nothing. The
// callback given to the gate captures nothing, so it does not depend on this layer still existing
// when the answer comes.
void CheckUpdateLayer::UpdateVersion(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // The store is outside the game: for grown-ups only.
    if (type == engine::ui::Widget::TouchEventType::ENDED) GrownUpGate::ask(session_, this, [] { openStorePage(); });
}

void CheckUpdateLayer::openStorePage() {
    // The link is read from the settings at each call, so a changed setting takes effect on the
    // next tap.
    engine::openURL(engine::Settings::getInstance()->getString(engine::Settings::STORE_PAGE_URL));
}
