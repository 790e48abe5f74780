/*
 * Builds and runs the scrolling home map. Both scene factories create the layer, set its stage
 * number, then call loadAnimation(), which reads the map, makes the scroll view and fills the
 * parallax node with decorations and launchers. The parallax node sits beside the scroll view, not
 * inside it, so scrollEvent() has to pass every sideways movement on to it, and also trims the sky
 * and starts or stops the scroll-driven decoration. A tapped launcher goes through runStory() to
 * showStoryLunch(), which records the return data in Config and opens the intro. Layout direction
 * is read once in init() and decides every mirrored position afterwards.
 */
#include "stage/StageScene.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/ContentLayout.h"
#include "content/StoryCatalogue.h"
#include "content/UpdateCheck.h"
#include "core/Language.h"
#include "core/Palette.h"
#include "core/Sound.h"
#include "core/Toast.h"
#include "menus/MenuGame.h"
#include "rewards/QuestionLayer.h"
#include "stage/Shortcut.h"
#include "stage/StoryIntro.h"
#include "story/SkeletonAnimationNode.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using engine::ui::Widget;

// Drawing order within the layer: scroll view 0, parallax node 1, buttons 20, help and toast 100,
// story intro 1001. A new child has to fit between these to stay visible without covering the
// intro.
constexpr int BUTTON_Z_ORDER = 20;
constexpr int HELP_Z_ORDER = 100;
constexpr int TOAST_Z_ORDER = 100;
constexpr float STAGE_MUSIC_VOLUME = 0.1f;
constexpr float REOPEN_INTRO_DELAY = 1;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

// The trailing slash is part of the result, so callers append a file name directly: stage 1 gives
// "stage/1/".
std::string stageFolder(int stage) {
    return "stage/" + std::to_string(stage) + "/";
}

// On touch end only, as every button of the map acts.
template <typename Handler>
Widget::TouchCallback onRelease(Handler handler) {
    // The handler is captured by copy because the widget keeps the callback long after this call
    // has returned.
    return [handler](engine::Ref* sender, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) handler(sender);
    };
}

// A missing member, or one that is not an array, gives an empty list, and items that are not
// strings are dropped. The value passed in must be a JSON object, since rapidjson's FindMember()
// asserts on anything else.
std::vector<std::string> strings(const rapidjson::Value& object, const char* key) {
    std::vector<std::string> found;
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsArray()) return found;
    for (const rapidjson::Value& item : member->value.GetArray()) {
        if (item.IsString()) found.emplace_back(item.GetString());
    }
    return found;
}

} // namespace

engine::Scene* StageScene::createScene(GameSession& session, int stage, bool showHelp) {
    auto* kv = &session.store();
    const bool firstLaunch = kv->getBoolForKey(StoreKeys::FIRST_LAUNCH, true);
    // Written before StageScene::create(), because init() reads this key to choose the side for
    // every button and the direction of the map.
    if (firstLaunch) kv->setBoolForKey(StoreKeys::RIGHT_TO_LEFT, true);
    // The stored language's table and fonts; its direction stays as just decided.
    session.language().LoadGameSetting();

    engine::Scene* scene = engine::Scene::create();
    StageScene* layer = StageScene::create(session);
    // On failure the caller still gets a scene, only an empty one, and FIRST_LAUNCH stays set, so
    // the next start counts as the first again.
    if (!layer) return scene;
    layer->setStageNumber(stage);
    layer->loadAnimation(stage);
    // The help needs both conditions: a first launch and a caller that asks for it. The flag is
    // cleared even when showHelp is false, so help skipped now is not offered on a later start.
    if (firstLaunch) {
        layer->showHelp(showHelp);
        kv->setBoolForKey(StoreKeys::FIRST_LAUNCH, false);
    }
    layer->setName("stageLayer");
    layer->isUpdated();
    scene->addChild(layer);
    return scene;
}

engine::Scene* StageScene::createSceneWithLunch(GameSession& session, int stage, int story, int storyCount, float scrollX, engine::Vec2,
                                                const Qustion& question) {
    engine::Scene* scene = engine::Scene::create();
    StageScene* layer = StageScene::create(session);
    if (!layer) return scene;
    // Must come before loadAnimation(), whose last step reads restorePosition_ to place the map.
    // Set later, it would have no effect and the map would open at its starting end.
    layer->restorePosition_ = scrollX;
    layer->setStageNumber(stage);
    layer->loadAnimation(stage);
    layer->setName("stageLayer");
    scene->addChild(layer);

    auto* kv = &session.store();
    const std::string reviewKey = StoreKeys::review(story);
    const int reviews = kv->getIntegerForKey(reviewKey, 0);
    // With a limit of 3, stored counts 0, 1 and 2 each earn points and become 1, 2 and 3. The
    // fourth return finds 3 and earns nothing. The count is kept per story.
    if (reviews < REVIEW_LIMIT) {
        kv->setIntegerForKey(reviewKey, reviews + 1);
        session.config().setScore(ScoreSource::ReturnToMap);
    }

    const bool askable = question.choices == 2 || question.choices == 3 || question.choices == 33;
    // The question's own text serves as the store key that marks it as asked, so rewording a
    // question makes it count as new. Choice codes other than 2, 3 and 33 show no dialog and leave
    // the key unset.
    if (!question.qustion.empty() && askable && !kv->getBoolForKey(question.qustion, false)) {
        if (QuestionLayer* dialog = QuestionLayer::create(session)) {
            dialog->scoreSource = ScoreSource::EndOfStoryQuiz;
            dialog->loadQuestion(question.qustion, question.choices, question.answer, question.choice1,
                                 question.choice2, question.choice3);
            DialogLayer::openStoryDialog(dialog, scene);
            // Marked once the dialog is opened, not when it is answered. If the dialog cannot be
            // created, the key stays unset and the question can come up on another return.
            kv->setBoolForKey(question.qustion, true);
        }
    }

    layer->setSubStoryCount(storyCount);
    // The action runs on the layer itself, so it ends with the layer and the captured raw pointer
    // is not used beyond the layer's life.
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(REOPEN_INTRO_DELAY),
                                              engine::CallFunc::create([layer, story] {
                                                  layer->reLunchStoryIntro(story);
                                              })));
    return scene;
}

StageScene* StageScene::create(GameSession& session) {
    return engine::createAutoreleased(new StageScene(session), &StageScene::init);
}

// Sets up what does not depend on the stage. The visible size, origin and layout direction come
// first because addCornerButtons() and addScorePlate() position their widgets from them; the
// parallax node must exist before loadAnimation() fills it.
bool StageScene::init() {
    if (!Layer::init()) return false;
    auto* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    auto* kv = &session_.store();
    rightToLeft_ = kv->getBoolForKey(StoreKeys::RIGHT_TO_LEFT, true);

    const std::string textsFile = "stage/1/i18n/" + session_.language().code() + "/stage.json";
    auto* files = engine::FileUtils::getInstance();
    const std::string textsPath = files->fullPathForFilename(textsFile);
    if (textsPath.empty() || !engine::parseJson(files->getStringFromFile(textsPath), stageTexts_, textsFile.c_str())) {
        engine::log("Stage: %s cannot be read; stories show no references", textsFile.c_str());
        // A default rapidjson document is null, and FindMember() needs an object. The empty object
        // lets readReferences() simply find no entry.
        stageTexts_.SetObject();
    }

    addCornerButtons();
    addScorePlate();

    parallax_ = engine::ParallaxNode::create();
    parallax_->setName("parallaxStage");
    parallax_->setPosition(0, 0);
    addChild(parallax_, 1, PARALLAX_TAG);

    scheduleUpdate();
    return true;
}

void StageScene::addCornerButtons() {
    auto* quick = engine::ui::Button::create(Config::uiImage("btnQuickAccess.png"), Config::uiImage("btnQuickAccess.png"));
    auto* menu = engine::ui::Button::create(Config::uiImage("menuStage.png"), Config::uiImage("menuStage.png"));
    // The two buttons come as a pair: if either picture fails to load, neither is added.
    if (!quick || !menu) return;
    const float top = visibleOrigin_.y + visibleSize_.height;
    const engine::Size quickSize = quick->getContentSize();
    quick->setName("QuickAccess");
    quick->setAnchorPoint({0.5f, 0.5f});
    quick->setPressedActionEnabled(true);
    // The centre stands one full button size in from the edges, leaving a gap of half a button. In
    // a view 1280 wide, a button 90 wide is centred at 90 in right-to-left layouts and at 1190
    // otherwise.
    quick->setPosition(rightToLeft_ ? quickSize.width : visibleSize_.width - quickSize.width, top - quickSize.height);
    quick->addTouchEventListener(onRelease([this](engine::Ref*) { QuickAccess(); }));
    addChild(quick, BUTTON_Z_ORDER);

    const engine::Size menuSize = menu->getContentSize();
    menu->setName("menuStage");
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPressedActionEnabled(true);
    // Takes the opposite side from the quick-access button but uses that button's height, so both
    // centres lie on one row even if the pictures differ in size.
    menu->setPosition(rightToLeft_ ? visibleSize_.width - menuSize.width : menuSize.width, top - quickSize.height);
    menu->addTouchEventListener(onRelease([this](engine::Ref*) { menuCallback(); }));
    addChild(menu, BUTTON_Z_ORDER);
}

void StageScene::addScorePlate() {
    auto* plate = engine::ui::Button::create(Config::uiImage("points.png"));
    if (!plate) return;
    // The plate sits under the quick-access button's corner.
    const engine::RefPtr<engine::Sprite> quick = engine::Sprite::create(Config::uiImage("btnQuickAccess.png"));
    // This sprite is loaded only to be measured and is never added to the scene. Without the
    // picture the size is zero and the plate moves right up to the edge.
    const engine::Size quickSize = quick ? quick->getContentSize() : engine::Size();
    plate->setName("points");
    plate->setAnchorPoint(rightToLeft_ ? engine::Vec2(0, 0) : engine::Vec2(1, 0));
    plate->setPosition(rightToLeft_ ? quickSize.width * 0.5f : visibleSize_.width - quickSize.width * 0.5f,
                       visibleOrigin_.y + quickSize.height * 0.5f);
    // Forwards the raw events instead of using onRelease(), because closeHelpCallback() acts on
    // BEGAN, which onRelease() filters out.
    plate->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        closeHelpCallback(sender, type);
    });
    addChild(plate, BUTTON_Z_ORDER);

    const engine::Size plateSize = plate->getContentSize();
    auto* score = engine::ui::Text::create(session_.language().convertCharToPersian(session_.config().getCurrentScore()),
                                           session_.language().fntStageScore, static_cast<float>(session_.language().fntStageScoreSize));
    if (score) {
        score->setName("score");
        score->setTextAreaSize({plateSize.width, 0});
        score->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        score->setTextVerticalAlignment(engine::TextVAlignment::Top);
        score->setTextColor(palette::opaque(palette::ON_BUTTON));
        score->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
        plate->addChild(score, 1);
    }

    auto* kv = &session_.store();
    const char* avatarFile = "boy.png";
    // The girl's picture needs the boy key stored as false and the girl key stored as true. With
    // neither key stored, the defaults give the boy.
    if (!kv->getBoolForKey(StoreKeys::BOY_PROFILE, true) && kv->getBoolForKey(StoreKeys::GIRL_PROFILE, false)) avatarFile = "Girl.png";
    if (engine::Sprite* avatar = engine::Sprite::create(Config::uiImage(avatarFile))) {
        avatar->setName("avatar");
        const engine::Size size = avatar->getContentSize();
        avatar->setPosition(size.width * 0.5f, size.height * 0.5f);
        plate->addChild(avatar, 2);
    }
}

// Call once per layer, after init(). The order matters: the scroll view comes before anything that
// reads its position, the children before MirrorObject(), which walks them, and the jump to the
// starting position last. An unreadable map still gives a scrollable view with music, but without
// launchers or decorations.
void StageScene::loadAnimation(int stage) {
    const std::string folder = stageFolder(stage);
    const std::optional<StageMap> map = readStageMap(folder + "stage.tmx");
    if (!map) engine::log("Stage: the map of stage %d cannot be read; it shows no launchers", stage);

    parallax_->setPositionX(PARALLAX_START_X);

    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setName("scrollStage");
    scrollView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView_->setBounceEnabled(true);
    scrollView_->setBackGroundImage(Config::uiImage("asman.png"));
    scrollView_->setContentSize(visibleSize_);
    scrollView_->setPosition(visibleOrigin_);
    // The inner height equals the view height, so there is only sideways travel. In a view 1280
    // wide, the inner x runs from 0 at the map's left end to 1280 - 6900 = -5620 at the right end.
    scrollView_->setInnerContainerSize({MAP_WIDTH, visibleSize_.height});
    scrollView_->setScrollBarEnabled(true);
    scrollView_->setScrollBarColor({255, 214, 0});
    scrollView_->setScrollBarPositionFromCorner({4, 4});
    // The baseline for the differences scrollEvent() computes. It is taken after the sizes are set
    // and before the listener is attached, so the first reported movement is measured from the
    // position that belongs to PARALLAX_START_X.
    previousInner_ = scrollView_->getInnerContainerPosition();
    skyHiddenBelow_ = map ? map->skyHiddenBelow : 0;
    fitSky();
    scrollView_->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) { scrollEvent(); });
    addChild(scrollView_);

    if (map) {
        loadSpineObject(folder + "resources-large/", map->decorations);
        // Needs the candidates loadSpineObject() has just collected, and has to run before scroll
        // events ask whether the chosen node is in view.
        initAutoAnimationNode();
        loadStoryLunch(map->launchers, 1);
    }
    playStageMusic(stage);
    MirrorObject();
    setScroleInner(restorePosition_);
}

void StageScene::playStageMusic(int stage) {
    Config* config = &session_.config();
    auto* audio = engine::AudioEngine::getInstance();
    // The page's music stops as the map's starts.
    if (config->backgroundMusicId != engine::AudioEngine::INVALID_AUDIO_ID) audio->stop(config->backgroundMusicId);
    // Cleared before the settings check, so with music switched off no id of a stopped sound stays
    // behind in Config. The path is stored in either case.
    config->backgroundMusicId = engine::AudioEngine::INVALID_AUDIO_ID;
    config->stageMusicPath = stageFolder(stage) + "sounds/back.mp3";
    if (session_.store().getIntegerForKey(StoreKeys::MUSIC, 1) != 1) return;
    // Streamed: the map's music is long, and decoding it whole would hold its samples
    // (megabytes) for as long as the map is shown.
    const int id = audio->playStream(config->stageMusicPath, true, STAGE_MUSIC_VOLUME);
    config->backgroundMusicId = id;
    session_.sound().soundBackgroundIDS.push_back(id);
}

// Creates one skeleton per definition and files it in up to three lists: decorations_ for all of
// them, walkers_ for those that move, and autoCandidates_ for scroll-driven ones. A skeleton that
// fails to load is skipped and the rest still appear.
void StageScene::loadSpineObject(const std::string& folder, const std::vector<DecorationDefinition>& definitions) {
    for (const DecorationDefinition& definition : definitions) {
        SkeletonAnimationNode* node = SkeletonAnimationNode::createWithJsonFile(folder + definition.name + ".json",
                                                                                folder + definition.name + ".atlas", 1);
        if (!node) continue;
        node->setName(definition.name);
        node->setTag(0);
        node->setPosition(DECORATION_ORIGIN_X, 0);

        // All three calls use track 1, where a new animation replaces the current one, so the last
        // match wins: "start" over "default2" over "default". The first two loop, while "start"
        // plays once.
        if (node->hasAnimation("default")) node->setAnimation(1, "default", true);
        if (node->hasAnimation("default2")) node->setAnimation(1, "default2", true);
        if (node->hasAnimation("start")) node->setAnimation(1, "start", false);

        if (definition.walk) {
            // Walkers stand at their authored place. In left-to-right layouts x is mirrored around
            // the common origin, so an authored 200 becomes 559 - 200 = 359.
            node->setPosition(rightToLeft_ ? definition.x : DECORATION_ORIGIN_X - definition.x, definition.y);
            walkers_.push_back({node, *definition.walk});
        }
        if (definition.autoAnimated) autoCandidates_.push_back(node);
        // The node's position is handed over as the parallax offset, so it has to be final here.
        // isAutoAnimationInView() reads the same offset back.
        parallax_->addChild(node, definition.zOrder, getRatioForLayer(definition.layer), node->getPosition());
        decorations_.push_back({node, definition});
        addDecorationTouch(decorations_.back());
    }
}

// The listener claims each touch so that it also receives its end, and leaves the hit test to
// touchDecoration(). It does not swallow the touch, so dragging the map still works when the
// finger starts on a decoration.
void StageScene::addDecorationTouch(const Decoration& decoration) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Captures the decoration by value: the argument refers to an element of decorations_, which
    // may move in memory when the next decoration is appended.
    listener->onTouchEnded = [this, decoration](engine::Touch* touch, engine::Event*) {
        touchDecoration(decoration, touch->getLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, decoration.node);
}

void StageScene::touchDecoration(const Decoration& decoration, engine::Vec2 location) {
    if (decoration.definition.autoAnimated) return;
    SkeletonAnimationNode* node = decoration.node;
    // The bounding box is in the node's own space, so the touch is converted first. This also
    // takes the node's mirroring and parallax place into account.
    if (!node->getSkeletonBoundingBox().containsPoint(node->convertToNodeSpace(location))) return;
    if (!decoration.definition.sound.empty()) session_.sound().playStageSoundEffect(decoration.definition.sound);
    // Either spelling of the animation name is accepted. Both use track 1, so "tache" wins if a
    // skeleton has both, and the touch animation replaces the idle one.
    if (node->hasAnimation("Touch")) node->setAnimation(1, "Touch", false);
    if (node->hasAnimation("tache")) node->setAnimation(1, "tache", false);
}

void StageScene::loadStoryLunch(const std::vector<LauncherDefinition>& definitions, int stage) {
    const std::string pictures = stageFolder(stage) + "resources-large/";
    for (const LauncherDefinition& definition : definitions) {
        // A story left half-way by an earlier run is finished or offered again now.
        session_.catalogue().know(definition.story, definition.storyCount);
        auto* button = engine::ui::Button::create(pictures + definition.name + ".png");
        if (!button) continue;
        button->setZoomScale(-0.1f);
        button->setPressedActionEnabled(true);
        button->setName("button");
        button->setTag(definition.story);
        // Stories up to 6 are open from the start. Story 7 needs its release key stored as true;
        // until then its button is disabled and carries the plate.
        if (definition.story > LAST_UNGATED_STORY &&
            !session_.store().getBoolForKey(StoreKeys::storyRelease(definition.story), false)) {
            button->setEnabled(false);
            addComingSoonPlate(button);
        }
        button->addTouchEventListener(onRelease([this](engine::Ref* sender) {
            runStory(static_cast<engine::ui::Button*>(sender));
        }));
        launchers_.push_back({button, definition});
        // Left-to-right layouts mirror the place: an authored x of 200 becomes 1130 - 200 = 930.
        // Only the position changes, as MirrorObject() keeps launcher pictures unflipped.
        const engine::Vec2 position(rightToLeft_ ? definition.x : MIRROR_LAUNCHER_X - definition.x, definition.y);
        button->setPosition(position);
        parallax_->addChild(button, definition.zOrder, getRatioForLayer(definition.layer), position);
    }
}

void StageScene::addComingSoonPlate(engine::ui::Button* button) {
    const engine::Size size = button->getContentSize();
    auto* plate = engine::ui::Layout::create();
    plate->setName("comingSoon");
    plate->setBackGroundImageScale9Enabled(true);
    plate->setBackGroundImage(Config::uiImage("points.png"));
    plate->setBackGroundImageColor(engine::Color3B::BLACK);
    plate->setBackGroundImageOpacity(150);
    // For a button 200 wide, the plate is 165 wide and runs from x = 18 to 183. Its height of 30
    // from y = 120 puts its middle at 135, which is the y given to the text.
    plate->setContentSize({size.width - 35, 30});
    plate->setPosition(18, 120);
    button->addChild(plate);
    auto* text = engine::ui::Text::create(session_.language().ui_getTranslate("coming_soon"),
                                          "fonts/IRAN Sans.ttf", 20);
    if (text) {
        text->setName("comingSoonText");
        text->setPosition((size.width - 35) * 0.5f + 20, 135);
        // Added to the button after the plate at the same z-order, so the text is drawn on top of
        // it.
        button->addChild(text);
    }
}

// Returns a pointer into launchers_, or null for an unknown button. It stays valid only while the
// vector does not grow, so use it at once and do not store it.
const StageScene::Launcher* StageScene::findLauncher(const engine::ui::Button* button) const {
    const auto found = std::ranges::find(launchers_, button, &Launcher::button);
    return found == launchers_.end() ? nullptr : &*found;
}

void StageScene::runStory(engine::ui::Button* button) {
    const Launcher* launcher = findLauncher(button);
    if (!launcher) return;
    launchedStory_ = launcher->definition.story;
    subStoryCount_ = launcher->definition.storyCount;
    showStoryLunch(button);
}

// Looks up "story_<n>", such as "story_4", in the stage texts. Without an entry both lists are
// left as the caller passed them; otherwise they come back equally long, with matching indexes
// forming one reference.
void StageScene::readReferences(int story, std::vector<std::string>& surahs, std::vector<std::string>& verses) const {
    const auto entry = stageTexts_.FindMember(("story_" + std::to_string(story)).c_str());
    if (entry == stageTexts_.MemberEnd() || !entry->value.IsObject()) return;
    surahs = strings(entry->value, "surah_refrences");
    verses = strings(entry->value, "ayat_refrences");
    if (surahs.size() != verses.size()) {
        engine::log("Stage: story %d has %zu surah and %zu verse references; the extra ones are left out", story,
                    surahs.size(), verses.size());
        // Cuts both lists to the shorter length: three surahs with two verses leave two pairs.
        const std::size_t pages = std::min(surahs.size(), verses.size());
        surahs.resize(pages);
        verses.resize(pages);
    }
}

// Reads subStoryCount_, so runStory() and reLunchStoryIntro() set it before calling. Besides
// opening the intro it stores the story, scroll position and launch point in Config.
void StageScene::showStoryLunch(engine::ui::Button* button) {
    const Launcher* launcher = findLauncher(button);
    if (!launcher) return;
    const int story = launcher->definition.story;
    const std::string title = session_.language().getStoryDescriptionTitle(story);
    std::vector<std::string> surahs;
    std::vector<std::string> verses;
    readReferences(story, surahs, verses);

    // The button's position is relative to the parallax node, while the intro is a child of this
    // layer, so the node's own position is added.
    const engine::Vec2 position = button->getPosition() + parallax_->getPosition();
    button->setVisible(false);
    // Ends any remaining glide before the scroll position is read, so the stored value is where
    // the map really stops.
    scrollView_->stopAutoScroll();
    const float scrollX = scrollView_->getInnerContainerPosition().x;

    Config* config = &session_.config();
    config->currentStory = story;
    config->stageScrollX = scrollX;
    config->launchPoint = position;
    config->returnedFromStory = false;

    session_.sound().playStageSoundEffect("click");
    StoryIntro* intro = StoryIntro::create(session_, StoryIntro::FROM_LAUNCHER, button, story, subStoryCount_, position, title,
                                           surahs, verses, scrollX);
    if (!intro) {
        // The button was hidden in favour of the intro. Without an intro it has to reappear, or
        // the story could no longer be tapped.
        button->setVisible(true);
        return;
    }
    addChild(intro, INTRO_Z_ORDER);
}

// Opens the intro for the first launcher with this story number. If the map has none, for instance
// because its picture failed to load, nothing happens.
void StageScene::reLunchStoryIntro(int story) {
    for (const Launcher& launcher : launchers_) {
        if (launcher.definition.story != story) continue;
        launchedStory_ = story;
        subStoryCount_ = launcher.definition.storyCount;
        // As after a tap: the intro holds input until it has arrived.
        showStoryLunch(launcher.button);
        return;
    }
}

void StageScene::onEnter() {
    Layer::onEnter();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Drags the scroll view leaves unclaimed still move the parallax layer.
    auto* drags = engine::EventListenerTouchAllAtOnce::create();
    drags->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event*) {
        for (const engine::Touch* touch : touches) parallax_->setPosition(parallax_->getPosition() + touch->getDelta());
    };
    // A fixed-priority listener belongs to no node, so removing the layer's listeners by target
    // does not reach it. The reference is kept for onExit() to remove it explicitly; left
    // registered, its callback would use a layer that may be gone.
    dispatcher()->addEventListenerWithFixedPriority(drags, -100000);
    dragListener_ = drags;
}

void StageScene::onExit() {
    if (dragListener_) dispatcher()->removeEventListener(dragListener_.get());
    dragListener_ = nullptr;
    dispatcher()->removeEventListenersForTarget(this);
    Layer::onExit();
}

void StageScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    // After a first press at 10.0 s, a second at 12.5 s quits. One at 13.0 s does not, as the gap
    // must be below 3; it shows the toast again and starts a new interval.
    if (lastBackPress_ && clock_ - *lastBackPress_ < BACK_EXIT_SECONDS) {
        engine::Application::quit();
        return;
    }
    if (Toast* toast = Toast::initToast(session_.language(), session_.language().ui_getTranslate("back_exit"))) {
        addChild(toast, TOAST_Z_ORDER);
    }
    lastBackPress_ = clock_;
}

void StageScene::isUpdated() {
    UpdateCheck::isUpdated(session_, this);
}

void StageScene::QuickAccess() {
    Shortcut::open(session_, this);
}

void StageScene::menuCallback() {
    MenuGame::open(session_, this);
}

// Layer 5 gives a ratio of 0.5, so its objects move half as far as the parallax node, and layer 10
// moves with it fully. The vertical ratio of 0 keeps objects at their height even if a drag shifts
// the node's y.
engine::Vec2 StageScene::getRatioForLayer(int layer) {
    return {layer * 0.1f, 0};
}

// Adds only the change since the last event to the parallax node instead of computing its x from
// the scroll position. Whatever other code moves the parallax node by itself is therefore kept.
void StageScene::scrollEvent() {
    const engine::Vec2 inner = scrollView_->getInnerContainerPosition();
    const float moved = inner.x - previousInner_.x;
    previousInner_ = inner;
    parallax_->setPositionX(parallax_->getPositionX() + moved);
    fitSky();
    if (isAutoAnimationInView()) {
        runAutoAnimationNode(autoAnimated_);
    } else {
        stopAutoAnimationNode(autoAnimated_);
    }
}

void StageScene::fitSky() {
    auto* sky = dynamic_cast<engine::Sprite*>(scrollView_->getBackGroundImage());
    if (!sky || !sky->getTexture()) return;
    const engine::Size view = scrollView_->getContentSize();
    const float x = scrollView_->getInnerContainerPosition().x;
    // In a view 1280 wide the normal range is -5620 to 0. Anything outside it is the bounce beyond
    // an end.
    const bool pastAnEnd = x > 0 || x < view.width - MAP_WIDTH;
    // The picture keeps its own size in the middle of the view.
    const engine::Size picture = sky->getTexture()->getContentSize();
    const float pictureBottom = (view.height - picture.height) / 2;
    // skyHiddenBelow_ counts from the bottom of the view, so the picture's own bottom is
    // subtracted. A view 720 high with a picture 800 high has the bottom at -40; a limit of 200
    // then hides 240 and leaves 560. The clamp covers limits below or above the picture.
    const float hidden = pastAnEnd ? 0 : std::clamp(skyHiddenBelow_ - pictureBottom, 0.f, picture.height);
    // Runs on every scroll event, so an unchanged height ends here without touching the sprite.
    if (sky->getTextureRect().size.height == picture.height - hidden) return;
    sky->setTextureRect({0, 0, picture.width, picture.height - hidden});
    // Anchoring the shortened sprite at its top keeps the remaining sky exactly where it was; a
    // centred anchor would shift it.
    sky->setAnchorPoint({0.5f, 1});
    sky->setPosition(view.width / 2, pictureBottom + picture.height);
}

bool StageScene::isAutoAnimationInView() const {
    if (!autoAnimated_) return false;
    const engine::Rect box = autoAnimated_->getSkeletonBoundingBox();
    // The node stands where the parallax rule has put it for the layer's present place.
    const engine::Vec2 ratio = parallax_->getRatio(autoAnimated_);
    const engine::Vec2 offset = parallax_->getOffset(autoAnimated_);
    const float nodeX = offset.x + parallax_->getPositionX() * ratio.x;
    const float scaleX = autoAnimated_->getScaleX();
    // With a scale of -1 the edges swap: a node at 500 with a box from 100 to 300 gives a = 400
    // and b = 200. That is why the comparison below takes the larger and the smaller of the two.
    const float a = nodeX + box.getMinX() * scaleX;
    const float b = nodeX + box.getMaxX() * scaleX;
    return std::max(a, b) > visibleOrigin_.x && std::min(a, b) < visibleOrigin_.x + visibleSize_.width;
}

void StageScene::setScroleInner(float x) {
    if (rightToLeft_) {
        scrollView_->jumpToRight();
    } else {
        scrollView_->jumpToLeft();
    }
    // -1 is the default of restorePosition_ and means that no position was saved, so the map stays
    // at the end just chosen: right for right-to-left, left otherwise.
    if (x != -1) scrollView_->setInnerContainerPosition({x, 0});
}

// Flips everything on the parallax node for left-to-right layouts, then turns launchers and
// walkers back. Launcher pictures must not appear reversed, and walk() uses a walker's scale to
// show its heading.
void StageScene::MirrorObject() {
    for (engine::Node* child : parallax_->getChildren()) child->setScaleX(rightToLeft_ ? 1 : -1);
    for (const Launcher& launcher : launchers_) launcher.button->setScaleX(1);
    for (const Walker& walker : walkers_) walker.node->setScaleX(1);
}

void StageScene::initAutoAnimationNode() {
    const auto found = std::ranges::find_if(autoCandidates_, [](const SkeletonAnimationNode* node) {
        return node->getName() == AUTO_ANIMATED_NAME;
    });
    autoAnimated_ = found == autoCandidates_.end() ? nullptr : *found;
    // Starting as stopped makes stopAutoAnimationNode() return early while the node has not yet
    // been in view, so the animation chosen at loading is not cleared.
    if (autoAnimated_) autoAnimated_->setTag(AUTO_STOPPED_TAG);
}

// The tag remembers that the node is already running, so the one-shot animation starts once per
// entry into view and not again on each scroll event. It can play again only after
// stopAutoAnimationNode() has reset the tag.
void StageScene::runAutoAnimationNode(SkeletonAnimationNode* node) {
    if (!node || node->getTag() == AUTO_ANIMATING_TAG) return;
    if (node->hasAnimation("scoroll")) node->setAnimation(1, "scoroll", false);
    if (node->hasAnimation("scrool")) node->setAnimation(1, "scrool", false);
    node->setTag(AUTO_ANIMATING_TAG);
}

void StageScene::stopAutoAnimationNode(SkeletonAnimationNode* node) {
    if (!node || node->getTag() == AUTO_STOPPED_TAG) return;
    node->clearTrack(1);
    node->setTag(AUTO_STOPPED_TAG);
}

void StageScene::update(float dt) {
    clock_ += dt;
    for (Walker& walker : walkers_) walk(walker);
}

// Moves by a fixed amount per call, whatever the frame time. The distance is checked before each
// move, so a leg may overshoot: step 10 at speed 4 moves three times and covers 12. The way back
// covers the same 12, so the walker returns to its start. Direction 0 matches no branch and stands
// still.
void StageScene::walk(Walker& walker) {
    DecorationWalk& w = walker.walk;
    SkeletonAnimationNode* node = walker.node;
    if (w.direction > 0 && walker.travelled > w.step) {
        // Returns with direction and distance unchanged, so each later call ends here too and the
        // walker stays at its right end.
        if (w.stopAtEnd) return;
        node->advance(1.0f);
        w.direction = -1;
        node->setScaleX(-1);
        // The distance restarts at the turn, which lets the second block below take the first step
        // of the new leg in the same call.
        walker.travelled = 0;
    } else if (w.direction < 0 && walker.travelled > w.step) {
        node->advance(1.0f);
        w.direction = 1;
        walker.travelled = 0;
        node->setScaleX(1);
    }
    if (w.direction > 0 && walker.travelled <= w.step) {
        walker.travelled += w.speed;
        node->setPositionX(node->getPositionX() + w.speed);
    } else if (w.direction < 0 && walker.travelled <= w.step) {
        walker.travelled += w.speed;
        node->setPositionX(node->getPositionX() - w.speed);
    }
}

void StageScene::showHelp(bool show) {
    if (!show) return;
    help_ = engine::ui::Layout::create();
    help_->setName("help");
    help_->setTouchEnabled(true);
    help_->setAnchorPoint({0.5f, 0.5f});
    help_->setContentSize(visibleSize_);
    help_->setBackGroundImage(Config::uiImage("shadow.png"));
    help_->setPosition(visibleOrigin_ + engine::Vec2(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f));
    help_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        closeHelpCallback(sender, type);
    });
    addChild(help_, HELP_Z_ORDER);
    if (engine::Sprite* swipe = engine::Sprite::create(Config::uiImage("swipe.png"))) {
        swipe->setName("swipe");
        swipe->setAnchorPoint({0, 1});
        swipe->setPosition(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f);
        help_->addChild(swipe, 21);
        // The three moves add up to zero (-200 + 400 - 200), so the hand ends each cycle where it
        // began and does not drift. A cycle takes 2 seconds, and 100 of them last 200.
        swipe->runAction(engine::Repeat::create(engine::Sequence::create(engine::MoveBy::create(0.5f, {-200, 0}),
                                                                         engine::MoveBy::create(1.0f, {400, 0}),
                                                                         engine::MoveBy::create(0.5f, {-200, 0})),
                                                100));
    }
}

void StageScene::closeHelpCallback(engine::Ref*, Widget::TouchEventType type) {
    if (type != Widget::TouchEventType::BEGAN || !help_) return;
    help_->removeFromParent();
    // Removal may destroy the layout, so the pointer is cleared at once. The score plate calls
    // this function too, and the null check turns its later touches into no-ops.
    help_ = nullptr;
}
