#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

#include <optional>
#include <vector>

namespace engine {

// Moves its children at their own speeds as it moves. Whenever the node's absolute
// position p (its position plus those of its ancestors) has changed, each child added
// with a ratio is placed at −p + p·ratio + offset + displacement: the node's own move
// is cancelled for the child, so ratio 1 moves with the node and ratio 0 stays put on
// screen. The displacement lets a child that travels by itself keep where it has got
// to. Children added without a ratio are left alone.
class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    using Node::addChild;
    // Placed at once (when enabled) for the node's present position.
    void addChild(Node* child, int localZOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;

    // While disabled, children are not placed; once enabled again, they are at the
    // next check if the node has moved since they last were.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Takes effect the next time the children are placed; a node that is not a
    // parallax child is ignored (a new child starts with none).
    void setDisplacement(Node* child, const Vec2& displacement);
    // (0, 0) for a node that is not a parallax child, as are the two below.
    Vec2 getDisplacement(const Node* child) const;
    Vec2 getRatio(const Node* child) const;
    Vec2 getOffset(const Node* child) const;

    // The position is checked after every other update of the frame, so that a move
    // made by them shows in the same frame, and again before drawing.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ~ParallaxNode() override = default;

private:
    struct Entry {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
        Vec2 displacement;
    };

    Vec2 absolutePosition() const;
    void placeChildrenIfMoved();
    static void place(const Entry& entry, Vec2 absolute);
    const Entry* find(const Node* child) const;

    // Children are retained by the node itself; an entry lives as long as its child stays.
    std::vector<Entry> entries_;
    bool enabled_ = true;
    std::optional<Vec2> lastPosition_;
};

} // namespace engine
