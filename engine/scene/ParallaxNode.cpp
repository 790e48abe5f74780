/*
 * Cancels a node's own movement for chosen children and gives back a share of it, set per axis by
 * each child's ratio. The figures sit in a list of entries kept beside the node's child list. The
 * per-frame update and the drawing pass go through the same check, which rewrites child positions
 * only when the summed position has changed. A position that other code sets on such a child
 * therefore lasts only until the next move.
 */
#include "engine/scene/ParallaxNode.h"

#include <algorithm>
#include <limits>

namespace engine {

ParallaxNode* ParallaxNode::create() {
    return createAutoreleased<ParallaxNode>();
}

void ParallaxNode::addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset) {
    // Node::addChild refuses, and logs, a child that has a parent already.
    const bool adopted = child && !child->getParent();
    Node::addChild(child, localZOrder);
    if (!adopted) return;
    entries_.push_back({child, ratio, offset, Vec2()});
    if (enabled_) place(entries_.back(), absolutePosition());
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::setDisplacement(Node* child, const Vec2& displacement) {
    for (Entry& entry : entries_) {
        if (entry.child == child) entry.displacement = displacement;
    }
}

Vec2 ParallaxNode::getDisplacement(const Node* child) const {
    const Entry* entry = find(child);
    return entry ? entry->displacement : Vec2();
}

Vec2 ParallaxNode::getRatio(const Node* child) const {
    const Entry* entry = find(child);
    return entry ? entry->ratio : Vec2();
}

Vec2 ParallaxNode::getOffset(const Node* child) const {
    const Entry* entry = find(child);
    return entry ? entry->offset : Vec2();
}

void ParallaxNode::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(std::numeric_limits<int>::max());
}

void ParallaxNode::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParallaxNode::update(float) {
    placeChildrenIfMoved();
}

void ParallaxNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    placeChildrenIfMoved();
    Node::visit(renderer, parentTransform);
}

// A plain sum of positions: the scale and rotation of the ancestors are not applied.
Vec2 ParallaxNode::absolutePosition() const {
    Vec2 position = getPosition();
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        position += ancestor->getPosition();
    }
    return position;
}

void ParallaxNode::placeChildrenIfMoved() {
    if (!enabled_) return;
    const Vec2 absolute = absolutePosition();
    // lastPosition_ is empty until the first enabled check, and an empty optional equals no value,
    // so that check places the children even at (0, 0).
    if (lastPosition_ == absolute) return;
    for (const Entry& entry : entries_) place(entry, absolute);
    lastPosition_ = absolute;
}

void ParallaxNode::place(const Entry& entry, Vec2 absolute) {
    // With absolute.x = 100, ratio.x = 0.5, offset.x = 10 and no displacement, x becomes -100 + 50
    // + 10 = -40.
    entry.child->setPosition(-absolute.x + absolute.x * entry.ratio.x + entry.offset.x + entry.displacement.x,
                             -absolute.y + absolute.y * entry.ratio.y + entry.offset.y + entry.displacement.y);
}

const ParallaxNode::Entry* ParallaxNode::find(const Node* child) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.child == child; });
    return found == entries_.end() ? nullptr : &*found;
}

} // namespace engine
