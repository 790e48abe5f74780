/*
 * Draws part of a sprite as a fan of triangles instead of drawing the sprite itself. draw() asks
 * for an outline in fractions of the sprite, from radialOutline() or barOutline(), and vertexAt()
 * turns each point into a placed vertex with its texture coordinates. The sprite supplies the
 * texture, its rectangle, the flips, a tint and the blend. The setters clamp the percentage,
 * midpoint and change rate, and the outline code relies on those ranges to stay inside the unit
 * square.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace engine {

namespace {
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;

Vec2 clampToUnit(const Vec2& p) {
    return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

// Where a ray from inside the unit square leaves it.
Vec2 exitPoint(const Vec2& from, const Vec2& direction) {
    // A direction that hardly moves along an axis sets no limit there, which keeps rounding
    // leftovers in sin and cos from dividing by almost nothing.
    constexpr float EPSILON = 1e-6f;
    // The nearest edge wins: from (0.5, 0.5) towards (1, 0) only the right edge counts, t is 0.5
    // and the exit is (1, 0.5).
    float t = std::numeric_limits<float>::max();
    if (direction.x > EPSILON) t = std::min(t, (1 - from.x) / direction.x);
    if (direction.x < -EPSILON) t = std::min(t, -from.x / direction.x);
    if (direction.y > EPSILON) t = std::min(t, (1 - from.y) / direction.y);
    if (direction.y < -EPSILON) t = std::min(t, -from.y / direction.y);
    return clampToUnit(from + direction * t);
}

// One axis of a bar: the span of the given extent around the midpoint, kept in 0 .. 1.
std::pair<float, float> barSpan(float midpoint, float extent) {
    float low = midpoint - extent / 2;
    float high = midpoint + extent / 2;
    // A span that sticks out is shifted, not cut, so its length stays the extent: midpoint 0 with
    // extent 0.4 gives -0.2 .. 0.2, then 0 .. 0.4. With an extent of at most 1, the shift cannot
    // push the other end out.
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    return {low, high};
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleased<ProgressTimer>(sprite);
}

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::init(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken when the sprite is set. A null sprite leaves the old size, and draw() then
    // shows nothing.
    if (sprite) setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = clampToUnit(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = clampToUnit(rate);
}

std::vector<Vec2> ProgressTimer::radialOutline() const {
    const float sweep = percentage_ / 100 * TWO_PI;
    const float side = reverse_ ? -1.f : 1.f;
    // Angle of a point seen from the midpoint, turning the timer's way from 12 o'clock.
    auto angleOf = [&](const Vec2& p) {
        // Giving atan2 x before y measures from 12 o'clock instead of from the x axis, and side
        // mirrors x for the reverse direction. From the centre, corner (1, 1) is at an eighth of a
        // turn clockwise and at seven eighths in reverse.
        const float angle = std::atan2(side * (p.x - midpoint_.x), p.y - midpoint_.y);
        return angle < 0 ? angle + TWO_PI : angle;
    };
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
        const float angle = angleOf(corner);
        if (angle < sweep) corners.emplace_back(angle, corner);
    }
    // The fan needs its points in sweep order, which changes with the direction, so the fixed
    // corner list cannot be used as it stands.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> outline{midpoint_, Vec2(midpoint_.x, 1)};
    for (const auto& corner : corners) outline.push_back(corner.second);
    // The last point is where the sweep's hand meets the edge. At 25 percent from the centre the
    // outline is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
    outline.push_back(exitPoint(midpoint_, {side * std::sin(sweep), std::cos(sweep)}));
    return outline;
}

std::vector<Vec2> ProgressTimer::barOutline() const {
    const float fraction = percentage_ / 100;
    // A rate of 1 lets the extent grow from 0 to 1 and a rate of 0 holds it at 1; a rate of 0.5 at
    // 25 percent gives 1 - 0.5 + 0.125 = 0.625.
    const auto [left, right] = barSpan(midpoint_.x, 1 - barChangeRate_.x + barChangeRate_.x * fraction);
    const auto [bottom, top] = barSpan(midpoint_.y, 1 - barChangeRate_.y + barChangeRate_.y * fraction);
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Vertex ProgressTimer::vertexAt(const Vec2& point, const AffineTransform& transform, const Color4B& color) const {
    const Size size = getContentSize();
    const Texture2D* texture = sprite_->getTexture();
    const Rect& rect = sprite_->getTextureRect();
    // Texture rectangles count rows from the picture's top.
    const float across = sprite_->isFlippedX() ? 1 - point.x : point.x;
    // Points count up from the bottom but texture rows count down, so it is the unflipped case
    // that inverts y.
    const float down = sprite_->isFlippedY() ? point.y : 1 - point.y;
    const Vec2 texCoords =
        texture->texCoordsAt(rect.getMinX() + across * rect.size.width, rect.getMinY() + down * rect.size.height);
    return {transform.apply(Vec2(point.x * size.width, point.y * size.height)), color, texCoords};
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!sprite_ || !sprite_->getTexture() || percentage_ <= 0) return;
    const std::vector<Vec2> outline = type_ == Type::RADIAL ? radialOutline() : barOutline();

    const Color3B tint = multiplyColor(getDisplayedColor(), sprite_->getColor());
    const Color4B color{tint.r, tint.g, tint.b, multiplyChannel(getDisplayedOpacity(), sprite_->getOpacity())};
    std::vector<Vertex> vertices;
    for (const Vec2& point : outline) vertices.push_back(vertexAt(point, transform, color));
    std::vector<std::uint16_t> indices;
    // Each triangle joins the first vertex to two neighbours, so the 4 points of a bar give (0, 1,
    // 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
    }
    renderer->addTriangles(sprite_->getTexture(), sprite_->getGLProgramState(), sprite_->getBlendFunc(),
                           vertices.data(), vertices.size(), indices.data(), indices.size(), getGlobalZOrder());
}

} // namespace engine
