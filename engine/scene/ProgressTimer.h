#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

// Shows part of a sprite, by a percentage: a radial timer uncovers it clockwise from
// 12 o'clock around its midpoint; a bar timer uncovers a rectangle that grows from its
// midpoint along the axes its change rate names (midpoint (0, y) with rate (1, 0) fills
// left to right, midpoint (x, 0) with rate (0, 1) bottom to top). Points are fractions
// of the sprite, (0, 0) its lower-left corner. Its content size is the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // Radial by default.
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0 .. 100; 0 at first.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // (0.5, 0.5) by default.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // For bars: per axis, 1 grows with the percentage and 0 stays whole. (1, 1) by default.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // For radial timers: counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ~ProgressTimer() override;

private:
    // The shown part as a polygon that fans out from its first point.
    std::vector<Vec2> radialOutline() const;
    std::vector<Vec2> barOutline() const;
    Vertex vertexAt(const Vec2& point, const AffineTransform& transform, const Color4B& color) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
