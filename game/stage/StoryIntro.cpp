/*
 * Builds the intro's nodes at their resting places, then moves them to the launcher and animates
 * them back out, so the layout code never deals with the flight. The references must be laid out
 * before the button, which is placed from them. From then on the catalogue drives the button, bar
 * and message through one refresh method, while touches and the back key lead to paging, fetching,
 * reading or closing. Two things cut input off: a hold during flights, and a pause on the stage's
 * own listeners from entry until the closing flight ends. Both have to be undone before the intro
 * leaves the map.
 */
#include "stage/StoryIntro.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/StoryCatalogue.h"
#include "core/ButtonTTF.h"
#include "core/Language.h"
#include "core/Palette.h"
#include "core/Sound.h"
#include "story/StoryScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"

namespace {

using engine::ui::Widget;

constexpr engine::Size DIALOG_SIZE{460, 521};
constexpr engine::Size PICTURE_SIZE{255, 258};
constexpr engine::Size PAGE_SIZE{304, 100};
constexpr engine::Size ARROW_SIZE{14, 22};
constexpr engine::Size STAR_SIZE{20, 20};

// Centre of the rightmost star in the dialog's coordinates; the others sit 30 to the left each, at
// 236 and 206.
constexpr float STAR_X = 266;
constexpr float STAR_SPACING = 30;
// More than the stars hang on this height. The references sit 60 below it at 250.5, and the dots
// (190.5), the bar (80.5) and the message (50.5) are placed from the references, so changing it
// moves them all.
constexpr float STAR_Y = 310.5f;
constexpr float PAGE_TURN_SECONDS = 1;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// Eases a motion out and runs a plain delay beside it, so the result lasts at least FLY_SECONDS
// and whatever follows it in a sequence waits for the whole flight. The argument must really be an
// interval action, because the cast is unchecked.
engine::FiniteTimeAction* flight(engine::FiniteTimeAction* motion) {
    return engine::Spawn::create(engine::EaseExponentialOut::create(static_cast<engine::ActionInterval*>(motion)),
                                 engine::DelayTime::create(StoryIntro::FLY_SECONDS));
}

} // namespace

StoryIntro* StoryIntro::create(GameSession& session, int type, engine::ui::Button* launcher, int story, int subStoryCount,
                               engine::Vec2 launcherPosition, const std::string& title,
                               const std::vector<std::string>& surahReferences,
                               const std::vector<std::string>& ayatReferences, float scrollX) {
    // The new object starts with one reference, owned here. A failed init or build gives it up
    // with release; success hands it to the autorelease pool, so the caller has to add the intro
    // to a parent or retain it.
    auto* intro = new StoryIntro(session);
    intro->type_ = type;
    intro->launcher_ = launcher;
    intro->story_ = story;
    intro->subStoryCount_ = subStoryCount;
    intro->launcherPosition_ = launcherPosition;
    intro->title_ = title;
    intro->surahs_ = surahReferences;
    intro->verses_ = ayatReferences;
    intro->scrollX_ = scrollX;
    if (!intro->init() || !intro->build()) {
        intro->release();
        return nullptr;
    }
    intro->autorelease();
    // Taken after build has succeeded, so a failed intro never holds input, and before the flight
    // starts, which releases it on landing.
    intro->inputHold_.emplace(*dispatcher());
    intro->startAnimation();
    // Starts fully transparent and fades up to BACKDROP_OPACITY during the flight. The negative z
    // order puts it behind the dialog, picture and ribbon, although it is added after them.
    intro->backdrop_ = engine::LayerColor::create({0, 0, 0, 0});
    intro->backdrop_->runAction(engine::FadeTo::create(FLY_SECONDS, BACKDROP_OPACITY));
    intro->addChild(intro->backdrop_, -1, BACKDROP_TAG);
    return intro;
}

// Lays everything out at its final place; startAnimation reads these positions as the ends of the
// flight, so it has to run afterwards. A missing dialog picture is the one failure that stops the
// build, while other missing images leave a gap or an empty view.
bool StoryIntro::build() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    dialog_ = engine::ui::Layout::create();
    dialog_->setName("dialog");
    dialog_->setBackGroundImage(Config::uiImage("dialog.png"));
    if (dialog_->getBackGroundImageFile().empty()) return false;
    dialog_->setContentSize(DIALOG_SIZE);
    dialog_->setAnchorPoint({0.5f, 0.5f});
    // Dividing by 2.1 puts the centre a little below the middle: with a visible height of 1050 it
    // is at 500 instead of 525.
    dialog_->setPosition(visible.width * 0.5f, visible.height / 2.1f);
    addChild(dialog_);

    const std::string picture = "stage/1/resources-large/story" + std::to_string(story_) + ".png";
    picture_ = engine::ui::ImageView::create(picture);
    // An empty view stands in for a missing image, so the layout and both flights can use picture_
    // without null checks. The ribbon gets the same treatment.
    if (!picture_) picture_ = engine::ui::ImageView::create();
    picture_->setName("picture");
    picture_->setContentSize(PICTURE_SIZE);
    picture_->setAnchorPoint({0.5f, 0.5f});
    // The picture's centre is 40 below the dialog's top edge. With half its height being 129, it
    // stands 89 above that edge. It is a child of the intro and not of the dialog, so it flies and
    // scales on its own.
    picture_->setPosition(dialog_->getPositionX(), dialog_->getPositionY() - 40 + DIALOG_SIZE.height * 0.5f);
    addChild(picture_);

    ribbon_ = engine::ui::ImageView::create(Config::uiImage("ribbon.png"));
    if (!ribbon_) ribbon_ = engine::ui::ImageView::create();
    ribbon_->setName("ribbon");
    ribbon_->setAnchorPoint({0.5f, 0.5f});
    ribbon_->setPosition(picture_->getPositionX(),
                         picture_->getPositionY() - ribbon_->getContentSize().height - 10);
    addChild(ribbon_);
    const std::string titlePicture =
        "stage/i18n/" + session_.language().code() + "/" + std::to_string(story_) + ".png";
    // The visible title is an image chosen by language and story number; title_ is only kept for
    // getTitle. As a child of the ribbon it moves and scales along with it, and without an image
    // the ribbon stays blank.
    if (engine::ui::ImageView* titleImage = engine::ui::ImageView::create(titlePicture)) {
        titleImage->setName("title");
        titleImage->setPosition(centreOf(ribbon_));
        ribbon_->addChild(titleImage);
    }

    addStars();
    addReferences();
    addButton();
    return true;
}

// Gives the middle in the node's own coordinates, which is what a child's position is measured in,
// so the node's place on screen plays no part.
engine::Vec2 StoryIntro::centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

void StoryIntro::addStars() {
    const int readings = session_.store().getIntegerForKey(StoreKeys::review(story_), 0);
    for (int i = 0; i < 3; ++i) {
        const bool lit = i < readings && readings <= 3;
        auto* star = engine::ui::ImageView::create(Config::uiImage(lit ? "rateEnable.png" : "rateDisable.png"));
        if (!star) continue;
        star->setName(lit ? "starLit" : "starDim");
        star->setContentSize(STAR_SIZE);
        star->setAnchorPoint({0.5f, 0.5f});
        // The stars light up the reading way.
        const int column = session_.language().isRightToLeft() ? i : 2 - i;
        star->setPosition(STAR_X - STAR_SPACING * column, STAR_Y);
        dialog_->addChild(star);
    }
}

// Builds one page for each pair of entries, then the arrows, then picks the opening page. The
// order matters: showArrows uses the pages and both arrows, and page events lead to it too.
void StoryIntro::addReferences() {
    pages_ = engine::ui::PageView::create();
    pages_->setName("references");
    pages_->setAnchorPoint({0.5f, 0.5f});
    pages_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    pages_->setContentSize(PAGE_SIZE);
    pages_->setPosition(DIALOG_SIZE.width * 0.5f, STAR_Y - 60);
    pages_->addEventListener([this](engine::Ref*, engine::ui::PageView::EventType) { pageViewEvent(); });
    dialog_->addChild(pages_, 1);
    // The shorter list sets the number of pages, so each page has both lines; with three surahs
    // and two verses there are two pages and the third surah is left out.
    const std::size_t count = std::min(surahs_.size(), verses_.size());
    // The references run the reading way: right to left, the first is the rightmost
    // page, where the intro opens.
    const bool rightToLeft = session_.language().isRightToLeft();
    for (std::size_t n = 0; n < count; ++n) {
        // With three references read right to left, pages 0, 1, 2 hold entries 2, 1, 0. Page
        // indexes therefore always run from left to right on screen, and the arrows need no case
        // for the language.
        const std::size_t i = rightToLeft ? count - 1 - n : n;
        auto* page = engine::ui::Layout::create();
        page->setAnchorPoint({0.5f, 0.5f});
        page->setContentSize(PAGE_SIZE);
        const float size = static_cast<float>(session_.language().fntIntroAyatSize);
        if (auto* surah = engine::ui::Text::create(surahs_[i], session_.language().fntIntroAyat, size)) {
            surah->setName("surah");
            surah->setTextHorizontalAlignment(engine::TextHAlignment::Center);
            surah->setTextColor(palette::opaque(palette::TEAL_ON_DARK));
            // The two lines meet at the page's middle, each its own height from it, so
            // that their letters' room does not overlap.
            surah->setPosition(PAGE_SIZE.width * 0.5f, (PAGE_SIZE.height + surah->getContentSize().height) * 0.5f);
            page->addChild(surah, 50);
        }
        if (auto* verse = engine::ui::Text::create(verses_[i], session_.language().fntIntroAyat, size)) {
            verse->setName("verse");
            verse->setTextHorizontalAlignment(engine::TextHAlignment::Center);
            verse->setPosition(PAGE_SIZE.width * 0.5f, (PAGE_SIZE.height - verse->getContentSize().height) * 0.5f);
            page->addChild(verse, 50);
        }
        pages_->addPage(page);
    }

    const engine::Vec2 at = pages_->getPosition();
    leftArrow_ = engine::ui::Layout::create();
    leftArrow_->setName("arrowLeft");
    leftArrow_->setTouchEnabled(true);
    leftArrow_->setBackGroundImage(Config::uiImage("arrowLeft.png"));
    leftArrow_->setContentSize(ARROW_SIZE);
    // Anchored at its right edge, so that edge stays 5 from the pages whatever the arrow's width:
    // 230 - 152 - 5 = 73. The right arrow mirrors this with its left edge at 387.
    leftArrow_->setAnchorPoint({1, 0.5f});
    leftArrow_->setPosition(at.x - PAGE_SIZE.width * 0.5f - 5, at.y);
    leftArrow_->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) { touchEventLeft(s, t); });
    dialog_->addChild(leftArrow_);

    rightArrow_ = engine::ui::Layout::create();
    rightArrow_->setName("arrowRight");
    rightArrow_->setTouchEnabled(true);
    rightArrow_->setBackGroundImage(Config::uiImage("arrowRight.png"));
    rightArrow_->setContentSize(ARROW_SIZE);
    rightArrow_->setAnchorPoint({0, 0.5f});
    rightArrow_->setPosition(at.x + PAGE_SIZE.width * 0.5f + 5, at.y);
    rightArrow_->addTouchEventListener([this](engine::Ref* s, Widget::TouchEventType t) { touchEventRight(s, t); });
    dialog_->addChild(rightArrow_);

    // The count is unsigned, so without the check an empty list read right to left would ask for
    // page 0 - 1, which wraps to a huge index.
    if (count > 0) pages_->setCurrentPageIndex(rightToLeft ? count - 1 : 0);
    showArrows();

    if (auto* dots = engine::ui::ImageView::create(Config::uiImage("dots.png"))) {
        dots->setName("dots");
        dots->setContentSize({280, 10});
        dots->setAnchorPoint({0.5f, 1});
        dots->setPosition(at.x, at.y - 50 - 10);
        dialog_->addChild(dots);
    }
}

// Needs pages_ to exist, since the button's height is worked out from it. When the button can't be
// made the intro opens without one, and the catalogue is not observed either.
void StoryIntro::addButton() {
    button_ = ButtonTTF::initButton(Config::uiImage("startReading.png"), Config::uiImage("startReading.png"));
    if (!button_) return;
    button_->setName("IntroButton");
    button_->setPressedActionEnabled(true);
    button_->addTouchEventListener(
        [this](engine::Ref* s, Widget::TouchEventType t) { touchEventStartReading(s, t); });
    button_->setAnchorPoint({0.5f, 0.5f});
    const float dotsY = pages_->getPositionY() - 50 - 10;
    button_->setPosition(DIALOG_SIZE.width * 0.5f, dotsY - button_->getContentSize().height);
    dialog_->addChild(button_);

    // The catalogue reports changes for whichever story they concern, so other stories are
    // filtered out here. The callback uses this, which is why the subscription is kept as a member
    // of the intro.
    subscription_ = session_.catalogue().observe([this](int story) {
        if (story == story_) showAvailability();
    });
    // The observer tells of later changes; this call sets the title, bar and message for the state
    // the story is in already.
    showAvailability();
}

// Redraws from the catalogue's present state and keeps no state machine of its own, so it can be
// called after any change, in any order. Ready removes the bar and returns early; every other
// state shows the bar, and the button is disabled just while the catalogue is busy.
void StoryIntro::showAvailability() {
    if (!button_) return;
    const StoryAvailability now = session_.catalogue().availability(story_, session_.language().code());
    // Runs for every state: an empty key takes away the message of an earlier failure once a new
    // attempt begins.
    showMessage(now.state == StoryState::Failed ? failureMessage(now.failure) : "");
    percentage_ = now.percent();
    if (now.state == StoryState::Ready) {
        removeBar();
        setButtonTitle("startStory");
        button_->setEnabled(true);
        return;
    }
    // The bar is kept from one refresh to the next and merely gets a new percentage. It can still
    // be null after addBar when its image is missing.
    if (!bar_) addBar();
    if (bar_) bar_->setPercent(static_cast<float>(percentage_));
    if (now.isBusy()) {
        setButtonTitle("downloading");
        button_->setEnabled(false);
    } else {
        // Failure is tested first, so a failed language pack says "tryAgain" and not
        // "downloadLanguage".
        setButtonTitle(now.state == StoryState::Failed ? "tryAgain"
                                                       : (now.languageOnly ? "downloadLanguage" : "downloadStory"));
        button_->setEnabled(true);
    }
}

const char* StoryIntro::failureMessage(StoryFailure failure) {
    switch (failure) {
    case StoryFailure::NoConnection: return "conection_error";
    case StoryFailure::DamagedDownload: return "download_damaged";
    case StoryFailure::NoSpace: return "no_space";
    case StoryFailure::RefusedContent: return "download_refused";
    // None yields the empty key, which showMessage takes as no message at all.
    case StoryFailure::None: break;
    }
    return "";
}

// Replaces the line instead of editing it: the old text is removed first, so there is at most one,
// and message_ is null whenever none is shown.
void StoryIntro::showMessage(const std::string& key) {
    if (message_) message_->removeFromParent();
    message_ = nullptr;
    if (key.empty()) return;
    Language& language = session_.language();
    message_ = engine::ui::Text::create(language.ui_getTranslate(key), language.fntIntroAyat,
                                        static_cast<float>(language.fntIntroAyatSize));
    if (!message_) return;
    message_->setName(MESSAGE_NAME);
    message_->setTextAreaSize({DIALOG_SIZE.width - 60, 60});
    message_->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    message_->setTextVerticalAlignment(engine::TextVAlignment::Top);
    message_->setTextColor({120, 40, 40, 255});
    message_->setPosition({DIALOG_SIZE.width * 0.5f, pages_->getPositionY() - 50 - 150});
    dialog_->addChild(message_);
}

void StoryIntro::setButtonTitle(const std::string& key) {
    if (!button_) return;
    button_->settitleText(session_.language().ui_getTranslate(key), session_.language().fntIntroButton,
                          session_.language().fntIntroButtonSize, palette::ON_BUTTON);
    // The label is named after the translation key, so the button's current state can be told from
    // the node tree whatever the language.
    button_->titleLabel->setName(key);
}

void StoryIntro::addBar() {
    const engine::Vec2 at(pages_->getPositionX(), pages_->getPositionY() - 50 - 120);
    // Added before the bar at the same place and z order, so the bar is drawn over it.
    if (auto* background = engine::Sprite::create(Config::uiImage("progressB.png"))) {
        background->setName("barBackground");
        background->setPosition(at);
        dialog_->addChild(background);
        barBackground_ = background;
    }
    bar_ = engine::ui::LoadingBar::create(Config::uiImage("progressA.png"), 0);
    if (!bar_) return;
    // The bar fills the reading way.
    bar_->setDirection(session_.language().isRightToLeft() ? engine::ui::LoadingBar::Direction::Right
                                                           : engine::ui::LoadingBar::Direction::Left);
    bar_->setName("bar");
    bar_->setAnchorPoint({0.5f, 0.5f});
    bar_->setPosition(at);
    dialog_->addChild(bar_);
}

void StoryIntro::removeBar() {
    if (bar_) bar_->removeFromParent();
    if (barBackground_) barBackground_->removeFromParent();
    // Both pointers are cleared because the nodes are gone from the dialog; a null bar_ is also
    // what makes showAvailability build a new bar later.
    bar_ = nullptr;
    barBackground_ = nullptr;
}

// Remembers the resting positions from build, drops all three nodes onto the launcher and flies
// them back. The picture stays at full size throughout, while the ribbon and the dialog grow from
// nothing.
void StoryIntro::startAnimation() {
    const engine::Vec2 dialogAt = dialog_->getPosition();
    const engine::Vec2 pictureAt = picture_->getPosition();
    const engine::Vec2 ribbonAt = ribbon_->getPosition();
    dialog_->setPosition(launcherPosition_);
    picture_->setPosition(launcherPosition_);
    ribbon_->setPosition(launcherPosition_);
    picture_->setScale(1);
    ribbon_->setScale(0);
    dialog_->setScale(0);

    // Makes a fresh action on each call, because one action instance can't run on several nodes.
    auto fly = [](engine::Vec2 to) {
        return flight(engine::Spawn::create(engine::ScaleTo::create(FLY_SECONDS, 1),
                                            engine::MoveTo::create(FLY_SECONDS, to)));
    };
    picture_->runAction(fly(pictureAt));
    ribbon_->runAction(fly(ribbonAt));
    // A story that is ready silences the background music at once, but its narration waits until
    // the dialog has landed. Otherwise the music plays on and landing just gives input back.
    if (session_.catalogue().isReady(story_, session_.language().code())) {
        auto* audio = engine::AudioEngine::getInstance();
        audio->pause(session_.config().backgroundMusicId);
        dialog_->runAction(engine::Sequence::create(fly(dialogAt), engine::CallFunc::create([this] {
                                                        startNarration();
                                                        activeEventDispatcher();
                                                    })));
    } else {
        dialog_->runAction(
            engine::Sequence::create(fly(dialogAt), engine::CallFunc::create([this] { activeEventDispatcher(); })));
    }
    if (launcher_) launcher_->setVisible(false);
}

// Runs once per intro: closing_ stops a second touch or back key from starting another flight and
// another removal. Input is held again, the narration is stopped and its id cleared, so nobody
// stops or reuses a finished sound.
void StoryIntro::backStartAnimation() {
    if (closing_) return;
    closing_ = true;
    inputHold_.emplace(*dispatcher());
    Config* config = &session_.config();
    auto* audio = engine::AudioEngine::getInstance();
    if (config->narrationId != engine::AudioEngine::INVALID_AUDIO_ID) audio->stop(config->narrationId);
    config->narrationId = engine::AudioEngine::INVALID_AUDIO_ID;

    // For a non-zero type the picture lands on the launcher's place at full size, just where the
    // launcher is about to reappear; for type 0 it shrinks away and the launcher is not shown by
    // this method.
    picture_->runAction(flight(engine::Spawn::create(engine::ScaleTo::create(FLY_SECONDS, type_ != 0 ? 1.0f : 0.0f),
                                                     engine::MoveTo::create(FLY_SECONDS, launcherPosition_))));
    auto shrink = [this] {
        return flight(engine::Spawn::create(engine::ScaleTo::create(FLY_SECONDS, 0),
                                            engine::MoveTo::create(FLY_SECONDS, launcherPosition_),
                                            engine::FadeOut::create(FLY_SECONDS)));
    };
    ribbon_->runAction(shrink());
    // Fades in half a second, so the map is clear again midway through the one-second flight.
    if (backdrop_) backdrop_->runAction(engine::FadeTo::create(0.5f, 0));
    // Kept alive by the scene until it removes itself at the end of this sequence.
    dialog_->runAction(engine::Sequence::create(shrink(), engine::CallFunc::create([this] {
        inputHold_.reset();
        if (type_ != 0 && launcher_) launcher_->setVisible(true);
        engine::AudioEngine::getInstance()->resume(session_.config().backgroundMusicId);
        // Undoes the pause made in onEnter. It must come before removeFromParent, after which
        // getParent no longer leads to the stage. Removal stays last, as it may drop the final
        // reference and destroy this object.
        if (engine::Node* stage = getParent()) dispatcher()->resumeEventListenersForTarget(stage);
        removeFromParent();
    })));
}

void StoryIntro::activeEventDispatcher() {
    inputHold_.reset();
}

std::string StoryIntro::loadNarration(int story, int part) const {
    return session_.language().getStoryNarrationFile(story, part);
}

void StoryIntro::startNarration() {
    // Stays silent when the player has come back from the story. startAnimation has paused the
    // music by then all the same.
    if (session_.config().returnedFromStory) return;
    const std::string file = loadNarration(story_, 0);
    if (!file.empty()) session_.sound().playNarration(session_.catalogue().open(story_, 1, session_.language().code()), file);
}

void StoryIntro::onEnter() {
    Layer::onEnter();
    // Pausing needs a parent, so this happens on entering and not in create. The pause is lifted
    // at the end of the closing flight.
    if (engine::Node* stage = getParent()) dispatcher()->pauseEventListenersForTarget(stage);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    // Claiming every touch, together with swallowing, keeps touches from nodes behind the intro
    // and makes sure onTouchEnded is called. Widgets in the dialog are in front of the layer and
    // so get their touches first.
    touchListener_->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touchListener_->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* e) { onKeyReleased(key, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void StoryIntro::onExit() {
    // The listeners' callbacks hold this, so they must go when the intro leaves the scene.
    // Removing by target also covers the key listener, to which no pointer is kept; entering again
    // creates new ones.
    dispatcher()->removeEventListenersForTarget(this);
    touchListener_ = nullptr;
    Layer::onExit();
}

void StoryIntro::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The dialog's bounding box is in the coordinates of its parent, the intro, so the touch is
    // converted to those first.
    if (!dialog_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()))) backStartAnimation();
}

void StoryIntro::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) backStartAnimation();
}

void StoryIntro::touchEventLeft(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) turnReferences(-1);
}

void StoryIntro::touchEventRight(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::ENDED) turnReferences(1);
}

// The step is a direction on screen, not in the reading order: read right to left, -1 leads to the
// next reference. The index checks stop at both ends and keep the unsigned index - 1 from
// wrapping. The arrows are redrawn by the page event, not here.
void StoryIntro::turnReferences(int step) {
    const std::size_t count = pages_->getItems().size();
    const std::size_t index = pages_->getCurrentPageIndex();
    if (step < 0 && index > 0) pages_->scrollToPage(index - 1, PAGE_TURN_SECONDS);
    if (step > 0 && index + 1 < count) pages_->scrollToPage(index + 1, PAGE_TURN_SECONDS);
}

void StoryIntro::pageViewEvent() {
    showArrows();
}

void StoryIntro::showArrows() {
    const std::size_t count = pages_->getItems().size();
    const std::size_t index = pages_->getCurrentPageIndex();
    // With one page or none, the arrow that would go on is a shade apart from the other.
    const bool rightToLeft = session_.language().isRightToLeft();
    const std::uint8_t leftEnd = count < 2 && rightToLeft ? ARROW_SINGLE_PAGE : ARROW_DIM;
    const std::uint8_t rightEnd = count < 2 && !rightToLeft ? ARROW_SINGLE_PAGE : ARROW_DIM;
    const bool leftGoes = count > 1 && index > 0;
    // Written as index + 1 < count because count - 1 would wrap with no pages. With three pages at
    // index 0 the left arrow is 50 and the right 255; with one page read left to right they are 50
    // and 55.
    const bool rightGoes = index + 1 < count;
    leftArrow_->setOpacity(leftGoes ? ARROW_BRIGHT : leftEnd);
    rightArrow_->setOpacity(rightGoes ? ARROW_BRIGHT : rightEnd);
}

void StoryIntro::touchEventStartReading(engine::Ref*, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::CANCELED) {
        if (button_ && button_->titleLabel) button_->titleLabel->setScale(1);
        return;
    }
    if (type != Widget::TouchEventType::ENDED) return;
    // Asks the catalogue again at the touch and does not go by the button's title, so reading
    // starts only if the story is ready at this moment.
    if (session_.catalogue().isReady(story_, session_.language().code())) {
        startReading();
        return;
    }
    // Fetches what the story lacks; the button follows the catalogue from here.
    startDownload(true, story_, subStoryCount_);
}

void StoryIntro::startReading() {
    // Stops a second touch from replacing the scene twice while the fade runs.
    inputHold_.emplace(*dispatcher());
    Config* config = &session_.config();
    // The scroll and the parallax position are stored in the session's config before the scene is
    // replaced, because the stage they describe goes with it. If there is no parallax node,
    // launchPoint keeps its earlier value.
    config->stageScrollX = scrollX_;
    if (engine::Node* stage = getParent()) {
        if (engine::Node* parallax = stage->getChildByName("parallaxStage")) config->launchPoint = parallax->getPosition();
    }
    engine::Scene* story = StoryScene::createScene(session_, story_, 1, subStoryCount_);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1, story, engine::Color3B::WHITE));
}

int StoryIntro::startDownload(bool start, int story, int subStoryCount) {
    StoryCatalogue& catalogue = session_.catalogue();
    // Tells the catalogue of the story and its number of parts before asking about it.
    catalogue.know(story, subStoryCount);
    const std::string language = session_.language().code();
    const StoryAvailability now = catalogue.availability(story, language);
    if (start && now.isOffered()) catalogue.fetch(story, language);
    // This is the percentage from before the fetch, since now was read first. Later progress
    // reaches the bar through the catalogue's observer.
    return now.percent();
}
