/*
 * Builds a story page from its definition, answers taps on it and moves its wandering objects.
 * loadSubStory fills the node lists that everything else walks through. A tap goes from
 * onTouchEnded to tapAt, which asks TapRules about the touched regions and hands an admitted
 * action to runAnimationForAction; delayed steps then bring the skeletons back to their default
 * and end the action, which may start a chained one. Walkers and drifters stand apart from this:
 * update moves them each frame, and a tap on them changes no action list.
 */
#include "story/AnimationLayer.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "core/Language.h"
#include "core/Sound.h"
#include "story/Gem.h"
#include "story/PageReader.h"
#include "story/Particle.h"
#include "story/SkeletonAnimationNode.h"
#include "story/TapOrPan.h"
#include "story/TouchNode.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {


constexpr int CONTAINER_TAG = 100;
// Every Spine object stands here in the container; its skeleton places the character.
const engine::Vec2 SPINE_PLACE(559, 0);

// Copies the definition's fields into the base part of the entry, so one function serves both
// walking skeletons and walking touch regions.
template <typename Entry>
Entry walker(const WalkDefinition& walk, engine::Node* node) {
    Entry entry;
    static_cast<WalkDefinition&>(entry) = walk;
    entry.node = node;
    return entry;
}

// The page's question as this visit shows it: three text choices in a random order;
// of two, the first two in a random order and the third where it stands.
Qustion shownQuestion(const Qustion& authored) {
    Qustion question = authored;
    // The pointers lead into the authored question, not into the copy: the copy's choices are
    // overwritten while names are still being drawn, and a choice read from there could already be
    // another one.
    std::vector<const std::string*> names;
    if (authored.choices == 3) names = {&authored.choice1, &authored.choice2, &authored.choice3};
    if (authored.choices == 2) names = {&authored.choice1, &authored.choice2};
    std::string* slots[] = {&question.choice1, &question.choice2, &question.choice3};
    std::size_t slot = 0;
    while (!names.empty()) {
        const auto drawn = static_cast<std::size_t>(engine::randomBetween(0, static_cast<int>(names.size()) - 1));
        *slots[slot++] = *names[drawn];
        // A drawn name leaves the list, so no choice is shown twice. With two choices only the
        // first two slots are filled; with any count but 2 or 3 the list is empty and the copy
        // stays as authored.
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
    return question;
}

} // namespace

AnimationLayer::AnimationLayer(GameSession& session) : session_(session) {}

AnimationLayer* AnimationLayer::create(GameSession& session) {
    return engine::createAutoreleased(new AnimationLayer(session), &AnimationLayer::init);
}

AnimationLayer::~AnimationLayer() = default;

bool AnimationLayer::init() {
    if (!LayerColor::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    scheduleUpdate();
    return true;
}

engine::Vec2 AnimationLayer::getRatioForLayer(int layer) {
    // Layer 5 gives 0.5 and layer 10 gives 1. The vertical ratio is 0 for every layer.
    return {layer * 0.1f, 0};
}

// The wait belongs to the layer's own actions, because the steps handed in here capture the layer.
void AnimationLayer::after(float seconds, std::function<void()> step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step))));
}

// ---------------------------------------------------------------------------------------
// Loading

void AnimationLayer::loadSubStory(const PageFiles& files) {
    // Kept first, since the loaders below find their files through files_.
    files_ = files;
    story = files.story();
    page = files.page();
    container = engine::ParallaxNode::create();
    container->setPosition(0, 0);
    addChild(container, 1, CONTAINER_TAG);

    const PageDefinition definition = PageReader::read(files_.path(ContentLayout::pageFolder(story, page) + "story.tmx"));
    // The container already stands by now, so an unreadable page is an empty one: no objects, no
    // music, and both pan limits as they were.
    if (!definition.readable) return;
    maxWidth = definition.maxWidth;
    minWidth = definition.minWidth;
    qustion = shownQuestion(definition.question);
    // The page opens halfway between its limits: with maxWidth 0 and minWidth -400 the container
    // starts at -200.
    container->setPosition(static_cast<float>((maxWidth + minWidth) / 2), 0);
    animationTable = definition.animationTable;

    loadSpineObject(definition.spineObjects);
    loadTouchPoints(definition.touchPoints);
    loadGems(definition.gems);

    session_.sound().playMusicStory(files_, "back.mp3");
}

void AnimationLayer::loadSpineObject(const std::vector<SpineObjectDefinition>& objects) {
    isMoveObjects.clear();
    for (const SpineObjectDefinition& object : objects) {
        SkeletonAnimationNode* spine =
            SkeletonAnimationNode::createWithJsonFile(files_.path(object.name + ".json"), files_.path(object.name + ".atlas"), 1);
        if (!spine) {
            engine::log("AnimationLayer: the Spine object %s cannot be made", object.name.c_str());
            continue;
        }
        spine->setPosition(SPINE_PLACE);
        // A skin the skeleton lacks leaves it in its default skin (logged).
        if (!object.skins.empty()) spine->setSkins(object.skins);
        if (spine->hasAnimation("default")) {
            spine->setAnimation(1, "default", true);
            session_.sound().playEffectStory(files_, "default.mp3");
        }
        if (spine->hasAnimation("default3")) {
            spine->setAnimation(1, "default3", true);
            session_.sound().playEffectStory(files_, "default3.mp3");
        }
        if (spine->hasAnimation("start")) startNodes.push_back(spine);

        // An object is a walker or a drifter, not both; a walk wins when the definition has the
        // two.
        if (object.walk) {
            moveObjects.push_back(walker<structMoveObject>(*object.walk, spine));
        } else if (object.drift) {
            structObjectIsMove drifter;
            drifter.node = spine;
            // Layer 10 gives 559, layer 5 gives 16 * -0.5 + 559 = 551, layer 20 gives 575.
            drifter.wrapWidth = 16 * (static_cast<float>(object.layer) * 0.1f - 1) + 559;
            drifter.speed = object.drift->speed;
            drifter.T1 = object.drift->T1;
            drifter.T2 = object.drift->T2;
            isMoveObjects.push_back(drifter);
        }
        spineNodes.push_back(spine);
        container->addChild(spine, object.zorder, getRatioForLayer(object.layer), SPINE_PLACE);
    }
}

void AnimationLayer::loadTouchPoints(const std::vector<TouchPointDefinition>& points) {
    for (const TouchPointDefinition& point : points) {
        TouchNode* region = TouchNode::createNode();
        if (!region) continue;
        region->setContentSize({point.width, point.height});
        region->setPosition(point.x, point.y);
        // Only the rule part of the region is assigned; its place, size and outline are set
        // separately.
        static_cast<TouchRule&>(*region) = point.rule;
        // Positions count from 0, so 1 makes the first tap begin at the second one.
        region->sequencePosition = point.startAtSecond ? 1 : 0;
        region->outline = point.outline;
        region->setOpacity(0);
        touchRegions.emplace_back(region);
        if (point.walk) moveTouchObjects.push_back(walker<structMoveTouchObject>(*point.walk, region));
        container->addChild(region, 100, getRatioForLayer(point.layer), engine::Vec2(point.x, point.y));

        if (engine::Sprite* guide = engine::Sprite::create("UI/touch.png")) {
            // A region's position is its lower left corner, so half its size is added: x 100 and
            // width 40 put the guide at 120.
            guide->setPosition(point.x + point.width / 2, point.y + point.height / 2);
            guide->setOpacity(0);
            addChild(guide, 100);
            touchGuides.emplace_back(guide);
        }
    }
    runTouchGuidAnimation();
}

void AnimationLayer::loadGems(const std::vector<GemDefinition>& gems) {
    auto* store = &session_.store();
    for (const GemDefinition& definition : gems) {
        Gem* gem = Gem::initGem(session_, definition.type);
        if (!gem) continue;
        gem->setVisible(definition.show);
        gem->level = definition.level;
        gem->question = definition.question;
        gem->setPressedActionEnabled(true);
        // The gem is captured as a plain pointer: it keeps this listener itself, and a counted
        // pointer would make it hold itself alive.
        gem->addTouchEventListener([gem](engine::Ref*, engine::ui::Widget::TouchEventType type) { gem->onTouched(type); });

        // A gem whose key is already stored as true is never put on the page.
        if (store->getBoolForKey(gem->persistedKey(), false)) continue;
        const engine::Size size = gem->getBoundingBox().size;
        if (engine::ParticleSystem* sparkle = Particle::newParticle(gem->getPosition() + engine::Vec2(size.width / 2, size.height / 2))) {
            gem->addChild(sparkle);
        }
        container->addChild(gem, definition.zorder, getRatioForLayer(definition.layer),
                            engine::Vec2(definition.x, definition.y));
    }
}

// ---------------------------------------------------------------------------------------
// Taps and actions

bool AnimationLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Noted before the answer is given; onTouchEnded measures from here whether the finger tapped
    // or panned.
    touchBegan_ = touch->getLocation();
    // While touchEnabled is false, its initial value, the touch is refused and no end follows for
    // it.
    return touchEnabled;
}

void AnimationLayer::onTouchMoved(engine::Touch*, engine::Event*) {}

void AnimationLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (TapOrPan::isTapOnPage(touchBegan_, touch->getLocation())) tapAt(touch->getLocation());
}

void AnimationLayer::tapAt(const engine::Vec2& location) {
    // Regions and moving objects are children of the container, so the point is taken into its
    // space; otherwise a panned page would be hit in the wrong place.
    const engine::Vec2 point = container ? container->convertToNodeSpace(location) : location;
    for (const auto& held : touchRegions) {
        TouchNode* region = held.get();
        if (!region->containsPoint(point)) continue;
        const TapRules::Admission admission = TapRules::admit(*region, region->sequencePosition, *this);
        // Stored even when nothing fires, because the rules may move the position on without
        // admitting an action.
        region->sequencePosition = admission.position;
        // A region that fires nothing lets the tap through to the next one under the same point.
        // The first that fires ends the search, so one tap starts at most one region's action.
        if (!admission.fires()) continue;
        runAnimationForAction(admission.action, region);
        break;
    }
    // Reached whether or not a region fired: one tap can start an action and also set off a walker
    // or drifter.
    tapMovingObjects(point);
}

void AnimationLayer::panBy(const engine::Vec2& delta) {
    if (!container) return;
    const float x = container->getPositionX();
    // Each direction has its own limit, so a container standing at one end can still be moved back
    // towards the other.
    if ((x <= static_cast<float>(minWidth) && delta.x < 0) || (x > static_cast<float>(maxWidth) && delta.x > 0)) return;
    container->setPosition(container->getPosition() + delta);
}

void AnimationLayer::runAnimationForAction(const std::string& name, TouchNode* region) {
    const int found = getAnimationForAction(name);
    if (found < 0) return;
    // Copied, because the delayed steps below need the action long after this call has returned.
    const structAnimation action = animationTable[static_cast<std::size_t>(found)];
    // Without a region there is nothing to reset.
    const bool reset = region && region->reset;

    bool started = false;
    float longest = 0;
    for (SkeletonAnimationNode* spine : spineNodes) {
        if (!spine->hasAnimation(name)) continue;
        // An action without set is only queued behind what plays. The flag belongs to the action,
        // not to the skeleton, so started stays false for it: no sound, no event, no end step and
        // no chained action.
        if (!action.set) {
            spine->addAnimation(action.index, name, action.loop, 0);
            continue;
        }
        if (TapRules::start(action, reset, spine->currentAnimationName(1), *this) == TapRules::OnSkeleton::Skip) continue;
        spine->setAnimation(action.index, name, action.loop);
        const float duration = spine->animationDuration(name);
        // The counted pointer keeps the skeleton alive until its delayed step has run.
        engine::RefPtr<SkeletonAnimationNode> keep(spine);
        // Each skeleton goes back after its own duration, while the action ends with the longest.
        // With 1.2 and 2 seconds the first resumes its default at 1.2 and setAnimationEnded runs
        // at 2. A looping action is timed in the same way, by one pass.
        after(duration, [this, keep, action] { resumeDefultAnimationAtEnd(keep.get(), action); });
        started = true;
        longest = std::max(longest, duration);
    }
    // When every skeleton lacks the animation or is skipped by the rules, the lists, the sound and
    // the logs stay untouched.
    if (!started) return;

    TapRules::started(*this, name);
    if (!action.sound.empty()) session_.sound().playEffectStory(files_, action.sound);
    if (!action.fireEventAtStart.empty()) startEventLog.push_back(action.fireEventAtStart);
    engine::RefPtr<TouchNode> keepRegion(region);
    after(longest, [this, action, keepRegion, name] { setAnimationEnded(action, keepRegion.get(), name); });
}

void AnimationLayer::resumeDefultAnimationAtEnd(SkeletonAnimationNode* spine, const structAnimation& action) {
    if (spine->hasAnimation("default")) spine->setAnimation(1, "default", true);
    // Only an action on index 11 has displaced what plays there, so only then is default3 started
    // on it again.
    if (action.index == 11 && spine->hasAnimation("default3")) spine->setAnimation(11, "default3", true);
}

void AnimationLayer::setAnimationEnded(const structAnimation& action, TouchNode* region, const std::string& name) {
    if (!action.fireEventInEnd.empty()) endEventLog.push_back(action.fireEventInEnd);
    // TapRules::end settles the lists and names the action to follow, or gives an empty name when
    // the chain is over. The chained action is started with the same region, so that region's
    // reset applies to it too.
    const std::string chained = TapRules::end(*this, region, name);
    if (!chained.empty()) runAnimationForAction(chained, region);
    // Comes last, so the start of the chained action is judged before the finished one is taken
    // out of the current actions.
    TapRules::leaveCurrent(*this, name);
}

void AnimationLayer::setKeyInAnimationEnded(const std::string& name) {
    keyActions.push_back(name);
}

// Gives the index of the first entry with this name, or -1, which callers must test before they
// index the table.
int AnimationLayer::getAnimationForAction(const std::string& name) const {
    for (std::size_t i = 0; i < animationTable.size(); ++i) {
        if (animationTable[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Plays the table's sound for a tapped walker or drifter. The animation was already set by
// tapMovingObjects, and a name missing from the table is simply silent.
void AnimationLayer::runAnimationForMovedObject(const std::string& name) {
    const int found = getAnimationForAction(name);
    if (found < 0) return;
    const std::string& sound = animationTable[static_cast<std::size_t>(found)].sound;
    if (!sound.empty()) session_.sound().playEffectStory(files_, sound);
}

bool AnimationLayer::isActionInRunning(const std::string& name) const {
    return TapRules::contains(runningActions, name);
}

bool AnimationLayer::isActionRunned(const std::string& name) const {
    return TapRules::contains(ranActions, name);
}

bool AnimationLayer::isKeyActionInRunning(const std::string& name) const {
    return TapRules::contains(keyActions, name);
}

bool AnimationLayer::isCurrentRuningAction(const std::string& name) const {
    return TapRules::contains(currentActions, name);
}

// This and the next query search the same key actions; what differs is the list of names the
// caller passes.
bool AnimationLayer::isKeyActionInRunningRunAfterActionList(const std::vector<std::string>& names) const {
    return TapRules::containsAny(keyActions, names);
}

bool AnimationLayer::isKeyActionInRunningDisableAfterActionList(const std::vector<std::string>& names) const {
    return TapRules::containsAny(keyActions, names);
}

bool AnimationLayer::isCurrentRuningActionList(const std::vector<std::string>& names) const {
    return TapRules::containsAny(currentActions, names);
}

// Takes out one entry, where removeKeyActionFromList clears the key actions of all the names
// given.
void AnimationLayer::removeActionFromList(const std::string& name) {
    TapRules::eraseFirst(runningActions, name);
}

void AnimationLayer::removeActionFromCurrentRuningActionList(const std::string& name) {
    TapRules::eraseFirst(currentActions, name);
}

void AnimationLayer::removeKeyActionFromList(const std::vector<std::string>& names) {
    TapRules::eraseAll(keyActions, names);
}

// ---------------------------------------------------------------------------------------
// Start, description slide, touch guides

void AnimationLayer::runAnimationStart() {
    // Below any real duration, so that a page without start nodes is told apart from one whose
    // start lasts 0 seconds: only the second records the key.
    float longest = -1;
    for (SkeletonAnimationNode* spine : startNodes) {
        spine->setAnimation(1, "start", false);
        session_.sound().playEffectStory(files_, "intro.mp3");
        longest = std::max(longest, spine->animationDuration("start"));
    }
    // The key "start" is recorded once, after the longest start animation, so actions that wait
    // for it cannot begin while a character is still in its intro.
    if (longest >= 0) after(longest, [this] { setKeyInAnimationEnded("start"); });
}

void AnimationLayer::showDescription() {
    if (container) container->setEnabled(false);
    // DescriptionLayer::close gives up while this is false, so the panel can be closed as soon as
    // it is asked for.
    descriptionReady = true;
    runAction(engine::MoveTo::create(0.5f, {session_.language().isRightToLeft() ? -300.f : 300.f, 0}));
}

void AnimationLayer::hideDescription() {
    // False for the half second of the slide back; the callback sets it again together with the
    // container.
    descriptionReady = false;
    runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, {0, 0}), engine::CallFunc::create([this] {
                                           if (container) container->setEnabled(true);
                                           descriptionReady = true;
                                       })));
    // The start animations begin with the slide and do not wait for its end.
    runAnimationStart();
}

void AnimationLayer::runTouchGuidAnimation() {
    for (const auto& guide : touchGuides) {
        // One second in and one second out: the guides end at opacity 0, as they began, so the
        // flash can be run again.
        guide->runAction(engine::Sequence::create(engine::FadeIn::create(1), engine::FadeOut::create(1)));
    }
}

// ---------------------------------------------------------------------------------------
// Moving objects

void AnimationLayer::update(float) {
    moveDrifters();
    // True only for moveObjects, whose nodes are skeletons. The entries of moveTouchObjects hold
    // touch regions, which moveWalkers must not cast to a skeleton.
    moveWalkers(moveObjects, true);
    moveWalkers(moveTouchObjects, false);
}

void AnimationLayer::moveDrifters() {
    const engine::Rect layer = getBoundingBox();
    for (std::size_t i = 0; i < isMoveObjects.size(); ++i) {
        structObjectIsMove& drifter = isMoveObjects[i];
        SkeletonAnimationNode* spine = drifter.node;
        const float w = drifter.wrapWidth;
        // The band ends at the layer's right edge and reaches left beyond it. With w 559 and a
        // layer 1000 wide it runs from -779.5 to 1000, so a drifter coming back at 559 - 1000 =
        // -441 is inside it.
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
            // Raised before the fade starts, so the following frames skip this drifter instead of
            // starting another fade each time.
            drifter.fading = true;
            // The drifter is put back between the two fades, while it cannot be seen. The callback
            // keeps the index, so isMoveObjects must keep its order and length while a fade runs.
            spine->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                      engine::CallFunc::create([this, i] { wrapDrifter(i); }),
                                                      engine::FadeIn::create(0)));
        }
    }
}

void AnimationLayer::wrapDrifter(std::size_t index) {
    structObjectIsMove& drifter = isMoveObjects[index];
    const float layerWidth = getBoundingBox().size.width;
    // The gap between position and offset is carried over the jump. With a target of -441, x 1010
    // and offset 460 the gap is 550, and the new offset is -441 - 550 = -991.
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
            // A walker with scale stays where it is once it has passed its end.
            if (walker.scale) continue;
            if (!walker.repeat) break;
            if (advanceAnimation) static_cast<SkeletonAnimationNode*>(node)->advance(1);
            // Keeps the gap between position and offset, as wrapDrifter does. With start -200, x
            // 903 and offset 403 the gap is 500 and the offset becomes -700.
            const float s = x - walker.offset;
            walker.offset = walker.start - s;
            node->setPositionX(walker.start);
        }
        // A direction of 0 or less goes left, 1 or more goes right. A walker just sent back to its
        // start takes this step in the same frame.
        const float step = walker.direction < 1 ? -walker.speed : walker.speed;
        walker.offset += step;
        node->setPositionX(node->getPositionX() + step);
        container->setDisplacement(node, {walker.offset, 0});
    }
}

void AnimationLayer::tapMovingObjects(const engine::Vec2& point) {
    for (structMoveObject& walker : moveObjects) {
        auto* spine = static_cast<SkeletonAnimationNode*>(walker.node);
        // The pose is refreshed first so that the box tested belongs to where the skeleton is now.
        spine->refreshPose();
        if (!spine->getSkeletonBoundingBox().containsPoint(point)) continue;
        // In state 1 a tap plays T1 and moves on to state 2, where later taps play T2. Nothing
        // here leads back to 1, and without a T2 each tap plays T1.
        const std::string& name = walker.state == 1 || walker.T2.empty() ? walker.T1 : walker.T2;
        spine->setAnimation(1, name, false);
        runAnimationForMovedObject(name);
        walker.state = 2;
    }
    // There is no early exit in either loop: where objects overlap, each one under the point
    // answers the tap.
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
