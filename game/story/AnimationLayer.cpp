#include "story/AnimationLayer.h"

#include "app/Config.h"
#include "content/ContentLayout.h"
#include "core/Sound.h"
#include "story/Gem.h"
#include "story/Particle.h"
#include "story/SkeletonAnimationNode.h"
#include "story/StoryScene.h"
#include "story/TouchNode.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tmx/TMXMap.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

namespace {

AnimationLayer* instance = nullptr;

constexpr int CONTAINER_TAG = 100;
// Every Spine object stands here in the container; its skeleton places the character.
const engine::Vec2 SPINE_PLACE(559, 0);
// A touch that travels further than this along x is a swipe, not a tap.
constexpr float SWIPE_DISTANCE = 20;

std::string text(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second.asString();
}

int integer(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.asInt();
}

float number(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.asFloat();
}

bool flag(const engine::ValueMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found != map.end() && found->second.asBool();
}

// A JSON text of the page, parsed; reports what is wrong with it once per text.
rapidjson::Document parseJson(const std::string& json, const char* what) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log("AnimationLayer: the %s text is not a JSON object: %s", what, json.c_str());
        document.SetObject();
    }
    return document;
}

// {"member": [{"name": "a"}, ...]} → ["a", ...]
std::vector<std::string> parseNameList(const std::string& json, const char* member) {
    std::vector<std::string> names;
    if (json.empty()) return names;
    const rapidjson::Document document = parseJson(json, member);
    if (!document.HasMember(member) || !document[member].IsArray()) return names;
    for (const auto& entry : document[member].GetArray()) {
        if (entry.IsObject() && entry.HasMember("name") && entry["name"].IsString()) {
            names.emplace_back(entry["name"].GetString());
        }
    }
    return names;
}

std::string member(const rapidjson::Value& object, const char* key) {
    return object.HasMember(key) && object[key].IsString() ? object[key].GetString() : "";
}

double memberNumber(const rapidjson::Value& object, const char* key) {
    return object.HasMember(key) && object[key].IsNumber() ? object[key].GetDouble() : 0;
}

bool memberFlag(const rapidjson::Value& object, const char* key) {
    return object.HasMember(key) && object[key].IsBool() && object[key].GetBool();
}

// The "move" text of a walker: {"move": {"start", "end", "speed", "direction", "scale", "repeat", "T1", "T2"}}.
template <typename Entry>
Entry parseWalker(const std::string& json, engine::Node* node) {
    Entry entry;
    entry.node = node;
    const rapidjson::Document document = parseJson(json, "move");
    if (document.HasMember("move") && document["move"].IsObject()) {
        const auto& move = document["move"];
        entry.start = static_cast<float>(memberNumber(move, "start"));
        entry.end = static_cast<float>(memberNumber(move, "end"));
        entry.speed = static_cast<float>(memberNumber(move, "speed"));
        entry.direction = static_cast<int>(memberNumber(move, "direction"));
        entry.scale = memberFlag(move, "scale");
        entry.repeat = memberFlag(move, "repeat");
        entry.T1 = member(move, "T1");
        entry.T2 = member(move, "T2");
    }
    return entry;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool containsAny(const std::vector<std::string>& list, const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) { return contains(list, name); });
}

void eraseFirst(std::vector<std::string>& list, const std::string& name) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end()) list.erase(found);
}

} // namespace

AnimationLayer* AnimationLayer::create() {
    return engine::createAutoreleased<AnimationLayer>();
}

AnimationLayer* AnimationLayer::getInstance() {
    return instance;
}

AnimationLayer::~AnimationLayer() {
    if (instance == this) instance = nullptr;
}

bool AnimationLayer::init() {
    // A new page starts in silence: the sounds of the page before are stopped and freed.
    Sound::ClearSounds();
    if (!LayerColor::init()) return false;
    instance = this;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

engine::Vec2 AnimationLayer::getRatioForLayer(int layer) {
    return {layer * 0.1f, 0};
}

void AnimationLayer::after(float seconds, std::function<void()> step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step))));
}

// ---------------------------------------------------------------------------------------
// Loading

void AnimationLayer::loadSubStory(int storyNumber, int pageNumber) {
    auto* files = engine::FileUtils::getInstance();
    files->setSearchPaths({""});
    story = storyNumber;
    page = pageNumber;
    container = engine::ParallaxNode::create();
    container->setPosition(0, 0);
    addChild(container, 1, CONTAINER_TAG);

    const std::string pageFolder = ContentLayout::pageFolder(story, page);
    const std::string& resourceDir = Config::getInstance()->resourceDir;
    const std::string& writable = files->getWritablePath();
    files->addSearchPath(writable + pageFolder + resourceDir + "/");
    files->addSearchPath(writable + pageFolder);
    files->addSearchPath(writable);
    files->addSearchPath(pageFolder);
    files->addSearchPath(pageFolder + resourceDir + "/");

    engine::TMXMap* map = engine::TMXMap::create(pageFolder + "story.tmx");
    const engine::TMXObjectGroup* spineGroup = map ? map->getObjectGroup("SpineObjects") : nullptr;
    if (!spineGroup) {
        engine::log("AnimationLayer: page %d of story %d has no map with Spine objects", page, story);
        return;
    }
    const engine::ValueMap& properties = spineGroup->getProperties();
    maxWidth = integer(properties, "maxWidth");
    minWidth = integer(properties, "minWidth");

    Qustion question;
    question.qustion = text(properties, "qustion");
    question.answer = text(properties, "answer");
    question.choices = integer(properties, "choices");
    std::vector<std::string> names;
    if (question.choices == 3) names = {"choice1", "choice2", "choice3"};
    if (question.choices == 2) names = {"choice1", "choice2"};
    std::string* slots[] = {&question.choice1, &question.choice2, &question.choice3};
    std::size_t slot = 0;
    // The choices shown in a random order (for two, the third stays last).
    while (!names.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, names.size() - 1);
        const std::size_t drawn = pick(engine::randomGenerator());
        *slots[slot++] = text(properties, names[drawn]);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
    for (; slot < 3; ++slot) *slots[slot] = text(properties, "choice" + std::to_string(slot + 1));
    if (StoryScene* scene = StoryScene::getInstance()) scene->qustion = question;

    container->setPosition(static_cast<float>((maxWidth + minWidth) / 2), 0);

    const std::string animations = text(properties, "Animations");
    if (!animations.empty()) {
        const rapidjson::Document document = parseJson(animations, "Animations");
        if (document.HasMember("animations") && document["animations"].IsArray()) {
            for (const auto& entry : document["animations"].GetArray()) {
                if (!entry.IsObject()) continue;
                structAnimation action;
                action.name = member(entry, "name");
                action.index = static_cast<int>(memberNumber(entry, "index"));
                action.loop = memberFlag(entry, "loop");
                action.set = memberFlag(entry, "set");
                action.sound = member(entry, "sound");
                action.enableBefore = member(entry, "enableBefore");
                action.disableAfter = member(entry, "disableAfter");
                action.fireEventInEnd = member(entry, "fireEventInEnd");
                action.fireEventAtStart = member(entry, "fireEventAtStart");
                animationTable.push_back(action);
            }
        }
    }

    loadSpineObject(*spineGroup);
    if (const auto* touchGroup = map->getObjectGroup("touchPoints")) loadTouchPoints(*touchGroup);
    if (const auto* gemGroup = map->getObjectGroup("Gem")) loadGems(*gemGroup);

    Sound::playMusicStory(story, page, "back.mp3");
}

void AnimationLayer::loadSpineObject(const engine::TMXObjectGroup& group) {
    isMoveObjects.clear();
    for (const engine::ValueMap& object : group.getObjects()) {
        const std::string name = text(object, "name");
        SkeletonAnimationNode* spine = SkeletonAnimationNode::createWithJsonFile(name + ".json", name + ".atlas", 1);
        if (!spine) {
            engine::log("AnimationLayer: the Spine object %s cannot be made", name.c_str());
            continue;
        }
        spine->setPosition(SPINE_PLACE);
        if (spine->hasAnimation("default")) {
            spine->setAnimation(1, "default", true);
            Sound::playEffectStory(story, page, "default.mp3");
        }
        if (spine->hasAnimation("default3")) {
            spine->setAnimation(1, "default3", true);
            Sound::playEffectStory(story, page, "default3.mp3");
        }
        if (spine->hasAnimation("start")) startNodes.push_back(spine);

        const int layer = integer(object, "Layer");
        const int zOrder = integer(object, "zorder");
        const std::string move = text(object, "move");
        const std::string drift = text(object, "isMove");
        if (!move.empty()) {
            moveObjects.push_back(parseWalker<structMoveObject>(move, spine));
        } else if (!drift.empty()) {
            structObjectIsMove drifter;
            drifter.node = spine;
            drifter.wrapWidth = 16 * (layer * 0.1f - 1) + 559;
            const rapidjson::Document document = parseJson(drift, "isMove");
            if (document.HasMember("move") && document["move"].IsObject()) {
                const auto& values = document["move"];
                drifter.speed = static_cast<float>(memberNumber(values, "speed"));
                drifter.T1 = member(values, "T1");
                drifter.T2 = member(values, "T2");
            }
            isMoveObjects.push_back(drifter);
        }
        spineNodes.push_back(spine);
        container->addChild(spine, zOrder, getRatioForLayer(layer), SPINE_PLACE);
    }
}

void AnimationLayer::loadTouchPoints(const engine::TMXObjectGroup& group) {
    for (const engine::ValueMap& object : group.getObjects()) {
        TouchNode* region = TouchNode::createNode();
        if (!region) continue;
        const float x = number(object, "x");
        const float y = number(object, "y");
        const float width = number(object, "width");
        const float height = number(object, "height");
        region->setContentSize({width, height});
        region->setPosition(x, y);

        const std::string touches = text(object, "touches");
        if (!touches.empty()) {
            const rapidjson::Document document = parseJson(touches, "touches");
            if (document.HasMember("touches") && document["touches"].IsArray()) {
                for (const auto& name : document["touches"].GetArray()) {
                    if (name.IsString()) region->touches.emplace_back(name.GetString());
                }
            }
        }
        region->sequencePosition = flag(object, "index") ? 1 : 0;
        region->loop = flag(object, "loop");
        region->runOnly = flag(object, "runOnly");
        region->singleplay = flag(object, "singleplay");
        region->reset = flag(object, "reset");
        region->setAsRelativeAction = flag(object, "setAsRelativeAction");
        region->removeRelativeAction = flag(object, "removeRelativeAction");
        region->enableIFActionIsRuning = text(object, "enableIFActionIsRuning");
        region->disableAtRunAction = text(object, "disableAtRunAction");
        region->runAnimationAtEnd = text(object, "runAnimationAtEnd");
        region->runAfterActionText = text(object, "runAfterAction");
        region->runAfterAction = parseNameList(region->runAfterActionText, "runAfterAction");
        region->disableAfterActionText = text(object, "disableAfterAction");
        region->disableAfterAction = parseNameList(region->disableAfterActionText, "disableAfterAction");
        region->disableIFActionIsRuning = parseNameList(text(object, "disableIFActionIsRuning"), "disableIFActionIsRuning");
        region->removeTheAction = parseNameList(text(object, "removeTheAction"), "removeTheAction");
        region->toggle = flag(object, "toggle");
        if (region->toggle) {
            region->firstAction = text(object, "firstAction");
            region->secondAction = text(object, "secondAction");
        }
        region->action = text(object, "Action");
        region->regionName = text(object, "Name");
        region->moveable = flag(object, "moveable");
        region->sound = text(object, "sound");
        if (object.count("EnableInOrder")) region->enableInOrder = integer(object, "EnableInOrder");

        region->setOpacity(0);
        touchRegions.emplace_back(region);
        const std::string move = text(object, "move");
        if (!move.empty()) moveTouchObjects.push_back(parseWalker<structMoveTouchObject>(move, region));
        container->addChild(region, 100, getRatioForLayer(integer(object, "Layer")), engine::Vec2(x, y));

        if (engine::Sprite* guide = engine::Sprite::create("UI/touch.png")) {
            guide->setPosition(x + width / 2, y + height / 2);
            guide->setOpacity(0);
            addChild(guide, 100);
            touchGuides.emplace_back(guide);
        }
    }
    runTouchGuidAnimation();
}

void AnimationLayer::loadGems(const engine::TMXObjectGroup& group) {
    auto* store = engine::KeyValueStore::getInstance();
    for (const engine::ValueMap& object : group.getObjects()) {
        Gem* gem = Gem::initGem(text(object, "type"));
        if (!gem) continue;
        gem->setVisible(flag(object, "show"));
        gem->qustion = text(object, "qustion");
        gem->level = text(object, "level");
        gem->answer = text(object, "answer");
        gem->choices = integer(object, "choices");
        gem->choice1 = text(object, "choice1");
        gem->choice2 = text(object, "choice2");
        gem->choice3 = text(object, "choice3");
        gem->setPressedActionEnabled(true);
        gem->addTouchEventListener([gem](engine::Ref*, engine::ui::Widget::TouchEventType type) { gem->onTouched(type); });

        if (store->getBoolForKey(gem->persistedKey(), false)) continue;
        const engine::Size size = gem->getBoundingBox().size;
        if (engine::ParticleSystem* sparkle = Particle::newParticle(gem->getPosition() + engine::Vec2(size.width / 2, size.height / 2))) {
            gem->addChild(sparkle);
        }
        const engine::Vec2 offset(number(object, "x"), number(object, "y"));
        container->addChild(gem, integer(object, "zorder"), getRatioForLayer(integer(object, "Layer")), offset);
    }
}

// ---------------------------------------------------------------------------------------
// Taps and actions

bool AnimationLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    touchBegan_ = touch->getLocation();
    return touchEnabled;
}

void AnimationLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void AnimationLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 end = touch->getLocation();
    if (std::fabs(end.x - touchBegan_.x) > SWIPE_DISTANCE) return;
    const engine::Vec2 point = container ? container->convertToNodeSpace(end) : end;

    for (const auto& held : touchRegions) {
        TouchNode* region = held.get();
        if (!region->getBoundingBox().containsPoint(point)) continue;
        const int n = static_cast<int>(region->touches.size());
        int& i = region->sequencePosition;
        if (i > n || (region->runOnly && !runningActions.empty())) continue;
        if (i >= n && region->loop) i = 0;
        if (i >= n) continue;
        const std::string action = region->touches[static_cast<std::size_t>(i)];
        if (!region->runAfterActionText.empty() && !isKeyActionInRunningRunAfterActionList(region->runAfterAction)) continue;
        if (!region->enableIFActionIsRuning.empty() && !isCurrentRuningAction(region->enableIFActionIsRuning)) continue;
        if (!region->disableAfterActionText.empty() && isKeyActionInRunningDisableAfterActionList(region->disableAfterAction)) continue;
        if (region->singleplay && !currentActions.empty()) continue;
        if (isCurrentRuningActionList(region->disableIFActionIsRuning)) continue;
        if (!region->reset && isActionInRunning(action)) continue;
        if (!region->disableAtRunAction.empty() && isActionRunned(region->disableAtRunAction)) continue;

        runAnimationForAction(action, region);
        ++i;
        break;
    }
    tapMovingObjects(point);
}

void AnimationLayer::runAnimationForAction(const std::string& name, TouchNode* region) {
    const int found = getAnimationForAction(name);
    if (found < 0) return;
    const structAnimation action = animationTable[static_cast<std::size_t>(found)];
    const bool reset = region && region->reset;

    bool started = false;
    float longest = 0;
    for (SkeletonAnimationNode* spine : spineNodes) {
        if (!spine->hasAnimation(name)) continue;
        if (!action.set) {
            spine->addAnimation(action.index, name, action.loop, 0);
            continue;
        }
        if (spine->currentAnimationName(1) == name && isActionInRunning(name) && !reset) continue;
        spine->setAnimation(action.index, name, action.loop);
        const float duration = spine->animationDuration(name);
        engine::RefPtr<SkeletonAnimationNode> keep(spine);
        after(duration, [this, keep, action] { resumeDefultAnimationAtEnd(keep.get(), action); });
        started = true;
        longest = std::max(longest, duration);
    }
    if (!started) return;

    runningActions.push_back(name);
    ranActions.push_back(name);
    currentActions.push_back(name);
    if (!action.sound.empty()) Sound::playEffectStory(story, page, action.sound);
    if (!action.fireEventAtStart.empty()) startEventLog.push_back(action.fireEventAtStart);
    engine::RefPtr<TouchNode> keepRegion(region);
    after(longest, [this, action, keepRegion, name] { setAnimationEnded(action, keepRegion.get(), name); });
}

void AnimationLayer::resumeDefultAnimationAtEnd(SkeletonAnimationNode* spine, const structAnimation& action) {
    if (spine->hasAnimation("default")) spine->setAnimation(1, "default", true);
    if (action.index == 11 && spine->hasAnimation("default3")) spine->setAnimation(11, "default3", true);
}

void AnimationLayer::setAnimationEnded(const structAnimation& action, TouchNode* region, const std::string& name) {
    if (!action.fireEventInEnd.empty()) endEventLog.push_back(action.fireEventInEnd);
    removeActionFromList(name);
    if (region && region->setAsRelativeAction) keyActions.push_back(name);
    if (region && region->removeRelativeAction) removeActionFromList(name);
    if (region && !region->removeTheAction.empty()) removeKeyActionFromList(region->removeTheAction);
    // A chained action is current before the one that ended leaves the list.
    if (region && !region->runAnimationAtEnd.empty()) runAnimationForAction(region->runAnimationAtEnd, region);
    removeActionFromCurrentRuningActionList(name);
}

void AnimationLayer::setKeyInAnimationEnded(const std::string& name) {
    keyActions.push_back(name);
}

int AnimationLayer::getAnimationForAction(const std::string& name) const {
    for (std::size_t i = 0; i < animationTable.size(); ++i) {
        if (animationTable[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimationLayer::runAnimationForMovedObject(const std::string& name) {
    const int found = getAnimationForAction(name);
    if (found < 0) return;
    const std::string& sound = animationTable[static_cast<std::size_t>(found)].sound;
    if (!sound.empty()) Sound::playEffectStory(story, page, sound);
}

bool AnimationLayer::isActionInRunning(const std::string& name) const {
    return contains(runningActions, name);
}

bool AnimationLayer::isActionRunned(const std::string& name) const {
    return contains(ranActions, name);
}

bool AnimationLayer::isKeyActionInRunning(const std::string& name) const {
    return contains(keyActions, name);
}

bool AnimationLayer::isCurrentRuningAction(const std::string& name) const {
    return contains(currentActions, name);
}

bool AnimationLayer::isKeyActionInRunningRunAfterActionList(const std::vector<std::string>& names) const {
    return containsAny(keyActions, names);
}

bool AnimationLayer::isKeyActionInRunningDisableAfterActionList(const std::vector<std::string>& names) const {
    return containsAny(keyActions, names);
}

bool AnimationLayer::isCurrentRuningActionList(const std::vector<std::string>& names) const {
    return containsAny(currentActions, names);
}

void AnimationLayer::removeActionFromList(const std::string& name) {
    eraseFirst(runningActions, name);
}

void AnimationLayer::removeActionFromCurrentRuningActionList(const std::string& name) {
    eraseFirst(currentActions, name);
}

void AnimationLayer::removeKeyActionFromList(const std::vector<std::string>& names) {
    std::erase_if(keyActions, [&](const std::string& key) { return contains(names, key); });
}

// ---------------------------------------------------------------------------------------
// Start, description slide, touch guides

void AnimationLayer::runAnimationStart() {
    float longest = -1;
    for (SkeletonAnimationNode* spine : startNodes) {
        spine->setAnimation(1, "start", false);
        Sound::playEffectStory(story, page, "intro.mp3");
        longest = std::max(longest, spine->animationDuration("start"));
    }
    if (longest >= 0) after(longest, [this] { setKeyInAnimationEnded("start"); });
}

void AnimationLayer::showDescription() {
    if (container) container->setEnabled(false);
    descriptionReady = true;
    const bool rightToLeft = engine::KeyValueStore::getInstance()->getBoolForKey("isRTL", false);
    runAction(engine::MoveTo::create(0.5f, {rightToLeft ? -300.f : 300.f, 0}));
}

void AnimationLayer::hideDescription() {
    descriptionReady = false;
    runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {0, 0}), engine::CallFunc::create([this] {
                                           if (container) container->setEnabled(true);
                                           descriptionReady = true;
                                       })));
    runAnimationStart();
}

void AnimationLayer::runTouchGuidAnimation() {
    for (const auto& guide : touchGuides) {
        guide->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::FadeOut::create(1)));
    }
}

// ---------------------------------------------------------------------------------------
// Moving objects

void AnimationLayer::update(float) {
    moveDrifters();
    moveWalkers(moveObjects, true);
    moveWalkers(moveTouchObjects, false);
}

void AnimationLayer::moveDrifters() {
    const engine::Rect layer = getBoundingBox();
    for (std::size_t i = 0; i < isMoveObjects.size(); ++i) {
        structObjectIsMove& drifter = isMoveObjects[i];
        SkeletonAnimationNode* spine = drifter.node;
        const float w = drifter.wrapWidth;
        const engine::Rect band(-(w / 2 + layer.size.width / 2), layer.getMinY(),
                                layer.size.width + w / 2 + layer.size.width / 2, layer.size.height);
        const engine::Rect object(spine->getPosition(), {spine->getSkeletonWidth(), spine->getSkeletonHeight()});
        drifter.offset += drifter.speed;
        if (drifter.fading) continue;
        if (object.intersectsRect(band)) {
            spine->refreshPose();
            container->setDisplacement(spine, {drifter.offset, 0});
            spine->setPositionX(spine->getPositionX() + drifter.speed);
        } else {
            drifter.fading = true;
            spine->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                      engine::CallFunc::create([this, i] { wrapDrifter(i); }),
                                                      engine::FadeIn::create(0)));
        }
    }
}

void AnimationLayer::wrapDrifter(std::size_t index) {
    structObjectIsMove& drifter = isMoveObjects[index];
    const float layerWidth = getBoundingBox().size.width;
    const float d = drifter.node->getPositionX() - drifter.offset;
    drifter.offset = (drifter.wrapWidth - layerWidth) - d;
    drifter.node->setPositionX(drifter.wrapWidth - layerWidth);
    drifter.fading = false;
}

template <typename Entry>
void AnimationLayer::moveWalkers(std::vector<Entry>& entries, bool advanceAnimation) {
    for (Entry& walker : entries) {
        engine::Node* node = walker.node;
        const float x = node->getPositionX();
        if (x > walker.end) {
            if (walker.scale) continue;
            if (!walker.repeat) break;
            if (advanceAnimation) static_cast<SkeletonAnimationNode*>(node)->advance(1);
            const float s = x - walker.offset;
            walker.offset = walker.start - s;
            node->setPositionX(walker.start);
        }
        const float step = walker.direction < 1 ? -walker.speed : walker.speed;
        walker.offset += step;
        node->setPositionX(node->getPositionX() + step);
        container->setDisplacement(node, {walker.offset, 0});
    }
}

void AnimationLayer::tapMovingObjects(const engine::Vec2& point) {
    for (structMoveObject& walker : moveObjects) {
        auto* spine = static_cast<SkeletonAnimationNode*>(walker.node);
        spine->refreshPose();
        if (!spine->getSkeletonBoundingBox().containsPoint(point)) continue;
        const std::string& name = walker.state == 1 || walker.T2.empty() ? walker.T1 : walker.T2;
        spine->setAnimation(1, name, false);
        runAnimationForMovedObject(name);
        walker.state = 2;
    }
    for (structObjectIsMove& drifter : isMoveObjects) {
        SkeletonAnimationNode* spine = drifter.node;
        spine->refreshPose();
        if (!spine->getSkeletonBoundingBox().containsPoint(point)) continue;
        // With two animations the taps alternate between them; with one it plays every time.
        const std::string& name = drifter.state == 1 || drifter.T2.empty() ? drifter.T1 : drifter.T2;
        spine->setAnimation(1, name, false);
        runAnimationForMovedObject(name);
        if (drifter.state == 1) {
            drifter.state = 2;
        } else if (!drifter.T2.empty()) {
            drifter.state = 1;
        }
    }
}
