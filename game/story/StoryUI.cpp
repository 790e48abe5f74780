/*
 * Lays the controls over a story page and turns taps and the back key into page turns, menu moves
 * and sound settings. The page number is fixed when the overlay is initialised: turning a page
 * builds a whole new scene with an overlay of its own and fades to it. Both arrows and the back
 * key end in goToNextStory or goToPrevStory, which choose between another page and the stage map.
 * The reading direction mirrors the layout and swaps what the arrows do. The story scene calls
 * setPage before showDescription, because the latter slides the page layer stored by the former.
 */
#include "story/StoryUI.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/Screens.h"
#include "app/StoreKeys.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/AnimationLayer.h"
#include "story/DescriptionLayer.h"
#include "story/StoryScene.h"

#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

#include <algorithm>
#include <utility>
#include <vector>

using engine::ui::Widget;

namespace {

// The order matters between these layers: the fold-out buttons (28) lie under the menu button (30)
// they come out of, and the description panel (25) covers its own button (20) but leaves the
// arrows and the menu above it.
constexpr int MENU_Z_ORDER = 30;
constexpr int DESCRIPTION_BUTTON_Z_ORDER = 20;
constexpr int ARROW_Z_ORDER = 30;
constexpr int FOLD_OUT_Z_ORDER = 28;
constexpr int DESCRIPTION_Z_ORDER = 25;
constexpr float DOT_GAP = 5;
// How far the home, sound and music buttons travel out of the menu button; each
// overshoots by the same distance and settles back.
constexpr float HOME_TRAVEL = 330;
constexpr float SOUND_TRAVEL = 230;
constexpr float MUSIC_TRAVEL = 130;
constexpr float OVERSHOOT = 30;

// The fade passes through white and lasts one second, during which the old scene is still on show.
void replaceWithFade(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1, scene, engine::Color3B::WHITE));
}

// An on/off setting of the fold-out menu, with its button's pictures and what it does
// to the sounds already started.
struct Switch {
    // The store key that holds the setting; 1 means on.
    const char* key;
    const char* onPicture;
    const char* offPicture;
    void (Sound::*mute)();
    void (Sound::*unmute)();
};
constexpr Switch SOUND_SWITCH{StoreKeys::SOUND, "btn_sound.png", "btn_sound_mute.png", &Sound::MuteEffect, &Sound::UnMuteEffect};
constexpr Switch MUSIC_SWITCH{StoreKeys::MUSIC, "btn_music.png", "btn_music_mute.png", &Sound::MuteBackgound,
                              &Sound::UnMuteBackground};

// A stored value other than 1 counts as off.
bool isOn(GameSession& session, const Switch& setting) {
    return session.store().getIntegerForKey(setting.key) == 1;
}

// Shows the stored state on the button and applies it to what already plays.
void showSwitch(GameSession& session, const Switch& setting, engine::ui::Button* button) {
    const bool on = isOn(session, setting);
    // A button whose picture failed to load is skipped, but the setting is still applied to the
    // sound below.
    if (button) button->loadTextureNormal(Config::uiImage(on ? setting.onPicture : setting.offPicture));
    (session.sound().*(on ? setting.unmute : setting.mute))();
}

// The new value is stored first, because showSwitch reads the state back from the store rather
// than taking it as an argument.
void flipSwitch(GameSession& session, const Switch& setting, engine::ui::Button* button) {
    session.store().setIntegerForKey(setting.key, isOn(session, setting) ? 0 : 1);
    showSwitch(session, setting, button);
}

} // namespace

StoryUI::StoryUI(GameSession& session) : session_(session) {}

// On failure the overlay is released here and the caller gets null; otherwise the autorelease pool
// holds it until a parent takes it.
StoryUI* StoryUI::initStory(GameSession& session, int pageCount, int story, int page) {
    auto* overlay = new StoryUI(session);
    if (!overlay->init(pageCount, story, page)) {
        overlay->release();
        return nullptr;
    }
    return engine::autoreleased(overlay);
}

// The steps depend on each other: the reading direction and screen size come before any placing,
// the description button's height before the page dots, and the menu button's position before the
// fold-out buttons that start from it.
bool StoryUI::init(int pageCount, int story, int page) {
    if (!Layer::init()) return false;
    setTag(TAG);
    pageCount_ = pageCount;
    story_ = story;
    page_ = page;
    rightToLeft_ = session_.language().isRightToLeft();
    visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    const float width = visibleSize_.width;
    const float height = visibleSize_.height;

    menuButton_ = addButton("_menu.png", MENU_Z_ORDER, &StoryUI::menuCallback);
    engine::Vec2 menuPosition;
    if (menuButton_) {
        const engine::Size size = menuButton_->getContentSize();
        // The button's middle sits a full button width and height from the corner, leaving a gap
        // of half a button at each edge. The description button takes the opposite corner in the
        // same way.
        menuPosition = {rightToLeft_ ? size.width : width - size.width, height - size.height};
        menuButton_->setPosition(menuPosition);
    }

    if (auto* description = addButton("disciptionstory.png", DESCRIPTION_BUTTON_Z_ORDER, &StoryUI::discCallback)) {
        const engine::Size size = description->getContentSize();
        description->setPosition({rightToLeft_ ? width - size.width : size.width, height - size.height});
        descriptionButtonHeight_ = static_cast<int>(size.height);
    }

    // The picture and callback names do not fix the direction: this arrow stands on the left, and
    // its callback picks next or previous by reading direction.
    if (auto* left = addButton("nextPage.png", ARROW_Z_ORDER, &StoryUI::nextLevelCallback)) {
        left->setPosition({left->getContentSize().width / 2, height / 2});
        arrowWidth_ = std::max(arrowWidth_, left->getContentSize().width);
    }
    if (auto* right = addButton("prevPage.png", ARROW_Z_ORDER, &StoryUI::prevLevelCallback)) {
        right->setPosition({width - right->getContentSize().width / 2, height / 2});
        arrowWidth_ = std::max(arrowWidth_, right->getContentSize().width);
    }

    Levelstory(pageCount, page);

    homeButton_ = addButton("btn_home.png", FOLD_OUT_Z_ORDER, &StoryUI::homeCallback);
    soundButton_ = addButton(SOUND_SWITCH.onPicture, FOLD_OUT_Z_ORDER, &StoryUI::soundCallback);
    musicButton_ = addButton(MUSIC_SWITCH.onPicture, FOLD_OUT_Z_ORDER, &StoryUI::musicCallback);
    // The three start stacked on the menu button and fully transparent. menuCallback moves them by
    // relative distances, so this starting point decides where they end up.
    for (engine::ui::Button* button : {homeButton_, soundButton_, musicButton_}) {
        if (!button) continue;
        button->setPosition(menuPosition);
        button->setOpacity(0);
    }
    // Both buttons were created with their "on" picture; this swaps in the muted one where the
    // stored setting is off.
    showSwitch(session_, SOUND_SWITCH, soundButton_);
    showSwitch(session_, MUSIC_SWITCH, musicButton_);
    return true;
}

// Returns null when the picture cannot be loaded, so callers check before placing the button. Each
// touch phase is forwarded to the member callback, which is why the callbacks filter for ENDED
// themselves.
engine::ui::Button* StoryUI::addButton(const std::string& file, int zOrder,
                                       void (StoryUI::*callback)(engine::Ref*, Widget::TouchEventType)) {
    engine::ui::Button* button = engine::ui::Button::create(Config::uiImage(file));
    if (!button) return nullptr;
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this, callback](engine::Ref* sender, Widget::TouchEventType type) { (this->*callback)(sender, type); });
    addChild(button, zOrder);
    return button;
}

void StoryUI::Levelstory(int pageCount, int page) {
    std::vector<engine::Sprite*> dots;
    // The row is as wide as its dots plus the gaps between them: three dots of 20 with gaps of 5
    // make 60 + 10 = 70.
    float rowWidth = DOT_GAP * static_cast<float>(pageCount - 1);
    for (int dot = 1; dot <= pageCount; ++dot) {
        engine::Sprite* sprite = engine::Sprite::create(Config::uiImage(dot == page ? "curstory.png" : "story.png"));
        // Nothing has been added to the layer at this point, so one missing picture means no dots
        // at all rather than a broken row.
        if (!sprite) return;
        dots.push_back(sprite);
        rowWidth += sprite->getContentSize().width;
    }
    // Right to left, the first page's dot is the rightmost.
    const float direction = rightToLeft_ ? -1.f : 1.f;
    const float y = static_cast<float>(descriptionButtonHeight_) - 50;
    // Starts at the edge where reading begins. On a screen 800 wide, a row of 70 starts at 365 and
    // places dots of 20 at 365, 390 and 415; right to left it starts at 435 and goes 435, 410,
    // 385. The anchor below is on the starting side too, so both rows cover 365 to 435.
    float x = visibleSize_.width / 2 - direction * rowWidth / 2;
    for (engine::Sprite* sprite : dots) {
        sprite->setAnchorPoint({rightToLeft_ ? 1.f : 0.f, 0.5f});
        sprite->setPosition(x, y);
        addChild(sprite);
        x += direction * (sprite->getContentSize().width + DOT_GAP);
    }
}

// The touch listener claims each touch it is offered by returning true from onTouchBegan. It is
// kept in a member so that onExit can remove that same listener.
void StoryUI::onEnter() {
    Layer::onEnter();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
}

// The reference is dropped after the removal, and a later onEnter makes a new listener.
void StoryUI::onExit() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    touchListener_.reset();
    Layer::onExit();
}

// The page layer is retained and the question copied, so both stay valid for as long as the
// overlay needs them.
void StoryUI::setPage(AnimationLayer* pageLayer, const Qustion& question) {
    pageLayer_ = pageLayer;
    question_ = question;
}

// The page is told to move aside before the panel is added, and it moves even if no panel could be
// made.
void StoryUI::showDescription(DescriptionLayer* made) {
    if (pageLayer_) pageLayer_->showDescription();
    if (DescriptionLayer* description = made ? made : makeDescription(pageLayer_.get())) {
        addChild(description, DESCRIPTION_Z_ORDER);
    }
}

// The page layer is a parameter because the story scene calls this before setPage has stored one.
// It must follow init, which sets the story, the page and the arrow width passed on here.
DescriptionLayer* StoryUI::makeDescription(AnimationLayer* pageLayer) {
    return DescriptionLayer::createWith(session_, story_, page_, pageLayer, arrowWidth_);
}

void StoryUI::menuCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    menuUnfolded_ = !menuUnfolded_;
    // The fold-out opens towards the middle of the screen.
    const float outwards = rightToLeft_ ? 1.f : -1.f;
    const std::pair<engine::ui::Button*, float> travels[] = {
        {homeButton_, HOME_TRAVEL}, {soundButton_, SOUND_TRAVEL}, {musicButton_, MUSIC_TRAVEL}};
    for (const auto& [button, travel] : travels) {
        if (!button) continue;
        // Unfolding and folding must cancel out, since the moves are relative. The home button
        // goes 330 out and 30 back, resting 300 from the menu button; folding takes it 30 out and
        // 330 back, which is where it began.
        engine::FiniteTimeAction* motion =
            menuUnfolded_ ? engine::Sequence::create(engine::MoveBy::create(0.3f, {outwards * travel, 0}),
                                                     engine::MoveBy::create(0.1f, {-outwards * OVERSHOOT, 0}))
                          : engine::Sequence::create(engine::MoveBy::create(0.1f, {outwards * OVERSHOOT, 0}),
                                                     engine::MoveBy::create(0.3f, {-outwards * travel, 0}));
        // The fade takes 0.4 seconds, the same as the two moves together (0.3 + 0.1), so a button
        // finishes moving and fading at once.
        button->runAction(engine::Spawn::create(motion, engine::FadeTo::create(0.4f, menuUnfolded_ ? 255 : 0)));
    }
    if (menuButton_) menuButton_->loadTextureNormal(Config::uiImage(menuUnfolded_ ? "menu.png" : "_menu.png"));
}

void StoryUI::discCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    // While the page slides back from the last panel, a new one would open beside a
    // page that is not aside.
    if (pageLayer_ && pageLayer_->descriptionReady) showDescription();
}

void StoryUI::nextLevelCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    session_.sound().playStageSoundEffect("click");
    // The left arrow points the way a right-to-left reader turns forward.
    if (rightToLeft_) {
        goToNextStory();
    } else {
        goToPrevStory();
    }
}

void StoryUI::prevLevelCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    session_.sound().playStageSoundEffect("click");
    if (rightToLeft_) {
        goToPrevStory();
    } else {
        goToNextStory();
    }
}

// Leaving through the home button hands over an empty question, even from the last page.
void StoryUI::homeCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::ENDED) return;
    returnToStageMap(Qustion{});
}

void StoryUI::soundCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) flipSwitch(session_, SOUND_SWITCH, soundButton_);
}

void StoryUI::musicCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) flipSwitch(session_, MUSIC_SWITCH, musicButton_);
}

// The back key goes towards the first page whatever the reading direction, and from page 1 it
// leaves for the stage map.
void StoryUI::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) goToPrevStory();
}

// In a story of 4 pages, page 3 opens page 4, and page 4 returns to the map. This is the one way
// out that carries the page's question along.
void StoryUI::goToNextStory() {
    if (page_ < pageCount_) {
        openPage(page_ + 1);
        return;
    }
    returnToStageMap(question_);
}

// Going back from page 1 leaves the story with an empty question, as the home button does.
void StoryUI::goToPrevStory() {
    if (page_ > 1) {
        openPage(page_ - 1);
        return;
    }
    returnToStageMap(Qustion{});
}

// The page count travels along because the next overlay needs it for its dots and to know its last
// page.
void StoryUI::openPage(int newPage) {
    // The new page stops and frees this page's sounds as it is made.
    replaceWithFade(StoryScene::createScene(session_, story_, newPage, pageCount_));
}

// The flag is set before the map scene is built, so it already holds while that scene is being
// made.
void StoryUI::returnToStageMap(const Qustion& question) {
    session_.config().returnedFromStory = true;
    replaceWithFade(stageMapScene(question));
}

// The scroll position and launch point are read from the session's config; the overlay keeps no
// copy of them.
engine::Scene* StoryUI::stageMapScene(const Qustion& question) const {
    const Config* config = &session_.config();
    return Screens::stageMapAfterStory(session_, story_, pageCount_, config->stageScrollX, config->launchPoint,
                                      question);
}
