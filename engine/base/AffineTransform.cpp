/*
 * Builds, combines and inverts 2D affine transforms, and finds the box around a transformed
 * rectangle. Results are new values; the operands stay unchanged. Braced results list the fields
 * in the order a, b, c, d, tx, ty.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::translation(float x, float y) {
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

// With y up, positive angles turn counter-clockwise: a quarter turn takes (1, 0) to about (0, 1).
AffineTransform AffineTransform::rotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

AffineTransform AffineTransform::scale(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Once rotated, any corner can be the outermost, so two opposite ones would not do.
    const Vec2 corners[] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                            apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // The other translation passes through this matrix first: scaling by 2 after moving by 5 gives
    // a tx of 10.
    return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
            b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // A transform that flattens an axis, such as scale(0, 1), cannot be undone; returning identity
    // avoids the division by zero.
    if (determinant == 0) return identity();
    const float inv = 1 / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
