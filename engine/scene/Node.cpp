/*
 * Keeps the scene tree: ownership and order of children, placement, tint, life cycle and drawing.
 * Adding a child retains it, pushes the inherited colour and opacity down and, under a running
 * parent, enters it; detaching a running child calls its exit hooks before the release. Sorting is
 * lazy: changes set a flag and the next ordered walk sorts. Actions and timers live in the
 * Director's managers, keyed by the node; entering resumes them and exiting pauses them. Hooks may
 * change the tree, so the life-cycle walks go over retained copies of the child list.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {
std::uint64_t nextOrderOfArrival = 1;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* eventDispatcher() { return Director::getInstance()->getEventDispatcher(); }
} // namespace

Node::Node() : anchorPoint_(0, 0) {}

Node::~Node() {
    // No exit hooks run here. A child that others still hold lives on, and would keep a dangling
    // parent_ if it were not cleared.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    eventDispatcher()->removeEventListenersForTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    // The check leaves a node untouched when it was refused for belonging to another parent. The
    // tag is set after the add, so in a running parent the child's onEnter does not see it yet.
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child && child->parent_ == this) child->name_ = name;
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: no child given");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: node already has a parent");
        return;
    }
    insertChild(child, localZOrder);
    // The tint is settled before onEnter, so the hook finds the displayed colour and opacity up to
    // date. While the parent is still in a transition, the second hook is left to the parent's own
    // onEnterTransitionDidFinish.
    child->updateDisplayedOpacity(cascadedOpacity());
    child->updateDisplayedColor(cascadedColor());
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the child list; detachChild or the destructor releases it.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenNeedSorting_ = true;
}

// The result is the live list, so a walk that adds or removes children needs a copy of it.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenNeedSorting_) return;
    // std::sort may reorder equal elements, so the arrival number breaks ties: A, B and C added
    // with z-orders 0, 0 and -1 come out as C, A, B.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSorting_ = false;
}

// With duplicate tags the first in draw order wins: the lowest z-order, then the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The child may be released here; keep it until its exit hooks have run.
    RefPtr<Node> keep(child);
    // onExit pauses actions and timers. Without cleanup they are kept, and go on when the node
    // enters again.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    const auto found = std::find(children_.begin(), children_.end(), child);
    // The hooks may already have removed the child or given it a new parent; a second release
    // would drop a reference this list no longer holds.
    if (found == children_.end() || child->parent_ != this) return;
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The copy holds a reference to each child, and removeChild checks the parent again, so a
    // child that a hook has already removed is skipped.
    const std::vector<RefPtr<Node>> leaving(children_.begin(), children_.end());
    for (const auto& child : leaving) removeChild(child.get(), cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A new arrival number puts the child in front of siblings with an equal z-order, even when
    // its own z-order does not change.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenNeedSorting_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    if (parent_) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchorPoint) {
    anchorPoint_ = anchorPoint;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// Maps the node's space to its parent's, with scale and rotation acting about the anchor. A 40 x
// 20 node at (100, 50) with anchor (0.5, 0.5) and scale 2 has its anchor at (20, 10), so the
// offset is (100 - 40, 50 - 20) = (60, 30), and the anchor lands on (100, 50).
AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Unscaled and unturned, the node then has its lower-left corner at position_; scaling and
    // turning still go about the anchor.
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // Most nodes are not turned: scaling about the anchor and moving need no trigonometry.
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, origin.x - scaleX_ * anchor.x, origin.y - scaleY_ * anchor.y};
    // The sign is flipped, so 90 degrees becomes -pi/2. The rightmost factor below acts first:
    // move the anchor to zero, scale, rotate, then move to the origin.
    const float radians = -rotation_ * std::numbers::pi_v<float> / 180.f;
    return AffineTransform::translation(origin.x, origin.y)
        .concat(AffineTransform::rotation(radians))
        .concat(AffineTransform::scale(scaleX_, scaleY_))
        .concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor goes on the left, since its transform acts after those of the nodes beneath
    // it.
    for (const Node* p = parent_; p; p = p->parent_) transform = p->getNodeToParentTransform().concat(transform);
    return transform;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // Measured from the anchor: in a 40 x 20 node anchored at its middle, node point (25, 10)
    // becomes (5, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

std::uint8_t Node::cascadedOpacity() const {
    // A node that does not cascade hands on 255, the value that changes nothing.
    return cascadeOpacity_ ? displayedOpacity_ : 255;
}

Color3B Node::cascadedColor() const {
    return cascadeColor_ ? displayedColor_ : Color3B::WHITE;
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->cascadedOpacity() : 255);
}

// The node's own value stays in realOpacity_, so repeated updates do not compound. Without
// cascading, the children do not depend on the result and the walk stops here.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiplyChannel(realOpacity_, parentOpacity);
    if (cascadeOpacity_) {
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ ? parent_->cascadedColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiplyColor(realColor_, parentColor);
    if (cascadeColor_) {
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Needed in both directions: switching off has to give the children back values free of this
    // node's opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(cascadedOpacity());
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(cascadedColor());
}

// Children enter before this node counts as running. A child that a sibling's hook has removed, or
// that is already running, is skipped.
void Node::onEnter() {
    transitionFinished_ = false;
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
    running_ = true;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Cleared first, so that a child added by an exit hook is not entered.
    running_ = false;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

// Where onExit pauses, this discards the actions and timers of the whole subtree; event listeners
// are left alone.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<RefPtr<Node>> children(children_.begin(), children_.end());
    for (const auto& child : children) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action given");
        return nullptr;
    }
    // On a node that is not running the action is added paused; the resume in onEnter sets it
    // going.
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback captures this without a reference, and relies on the destructor to unschedule
    // it.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
    schedule(callback, 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

// Acts on this node and not on its children. It also pauses event listeners, which onExit does
// not, and leaves running_ unchanged.
void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeEventListenersForTarget(this);
}

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // A hidden node's children are skipped with it, whatever their own flags say.
    if (!visible_) return;
    visitWithTransform(renderer, parentTransform.concat(getNodeToParentTransform()));
}

void Node::visitWithTransform(Renderer* renderer, const AffineTransform& transform) {
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Children with a negative z-order are drawn behind the node and the rest in front: with -1, 0
    // and 2, the node comes after the first. One index runs through both loops, which relies on
    // the sort above.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform);
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Keeps the order of visitWithTransform, and the two must change together. It does not look at
// visible_, so hidden nodes are visited too.
void Node::visitInDrawOrder(const std::function<void(Node*)>& visitor) {
    sortChildrenIfNeeded();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visitInDrawOrder(visitor);
    visitor(this);
    for (; i < children_.size(); ++i) children_[i]->visitInDrawOrder(visitor);
}

} // namespace engine
