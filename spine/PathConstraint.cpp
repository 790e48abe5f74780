#include "spine/PathConstraint.h"

#include "spine/Angle.h"
#include "spine/Bone.h"
#include "spine/PathAttachment.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

constexpr int kSamplesPerCurve = 32;
constexpr float kTiny = 1e-5f;

engine::Vec2 bezier(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float u) {
    const float v = 1 - u;
    return p0 * (v * v * v) + p1 * (3 * v * v * u) + p2 * (3 * v * u * u) + p3 * (u * u * u);
}

engine::Vec2 slope(engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, float u) {
    const float v = 1 - u;
    return (p1 - p0) * (3 * v * v) + (p2 - p1) * (6 * v * u) + (p3 - p2) * (3 * u * u);
}

} // namespace

PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data_(data), settings_(data.setup), slot_(&skeleton.getSlots()[static_cast<std::size_t>(data.slot)]),
      skeleton_(skeleton) {
    for (const int bone : data.bones) bones_.push_back(&skeleton.getBones()[static_cast<std::size_t>(bone)]);
}

void PathConstraint::pointAt(float distance, engine::Vec2& point, float& direction) const {
    const float total = lengths_.back();
    if (closed_ && total > kTiny) {
        distance = std::fmod(distance, total);
        if (distance < 0) distance += total;
    }
    // Beyond an end: straight on along the first or last piece.
    std::size_t piece = 0;
    if (distance >= total) {
        piece = lengths_.size() - 2;
    } else if (distance > 0) {
        piece = static_cast<std::size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin()) - 1;
    }
    const engine::Vec2 a = samples_[piece], b = samples_[piece + 1];
    const float span = lengths_[piece + 1] - lengths_[piece];
    const float u = span > kTiny ? (distance - lengths_[piece]) / span : 0;
    point = a + (b - a) * u;
    // The curve's own direction there; the chord's where the curve stands still.
    const engine::Vec2 tangent = tangents_[piece] + (tangents_[piece + 1] - tangents_[piece]) * std::clamp(u, 0.f, 1.f);
    direction = tangent.length() > kTiny ? angle::of(tangent.x, tangent.y) : angle::of(b.x - a.x, b.y - a.y);
}

void PathConstraint::apply() {
    const auto* path = dynamic_cast<const PathAttachment*>(slot_->getAttachment());
    if (!path || bones_.empty()) return;
    const PathConstraintData::Settings& s = settings_;
    if (s.mixRotate <= 0 && s.mixX <= 0 && s.mixY <= 0) return;
    path->computeWorldVertices(skeleton_, *slot_, vertices_);
    closed_ = path->isClosed();
    const std::size_t points = vertices_.size() / 3;
    const std::size_t curves = closed_ ? points : points - 1;
    if (points < 2 || curves == 0) return;

    // Each curve from a point, by its out-handle and the next point's in-handle, to the
    // next point; sampled so that distances along the path can be measured.
    samples_.assign(1, vertices_[1]);
    tangents_.assign(1, slope(vertices_[1], vertices_[2], vertices_[3 % vertices_.size()], vertices_[4 % vertices_.size()], 0));
    lengths_.assign(1, 0);
    for (std::size_t c = 0; c < curves; ++c) {
        const engine::Vec2 p0 = vertices_[c * 3 + 1];
        const engine::Vec2 p1 = vertices_[c * 3 + 2];
        const engine::Vec2 p2 = vertices_[((c + 1) % points) * 3];
        const engine::Vec2 p3 = vertices_[((c + 1) % points) * 3 + 1];
        for (int i = 1; i <= kSamplesPerCurve; ++i) {
            const engine::Vec2 next = bezier(p0, p1, p2, p3, static_cast<float>(i) / kSamplesPerCurve);
            lengths_.push_back(lengths_.back() + (next - samples_.back()).length());
            samples_.push_back(next);
            tangents_.push_back(slope(p0, p1, p2, p3, static_cast<float>(i) / kSamplesPerCurve));
        }
    }
    // Without constant speed each curve covers its share of the editor's lengths,
    // evenly in its parameter (when the lengths fit the curves; else by length).
    const std::vector<float>& given = path->getLengths();
    if (!path->isConstantSpeed() && given.size() == curves && std::is_sorted(given.begin(), given.end()) &&
        given.front() >= 0) {
        for (std::size_t c = 0; c < curves; ++c) {
            const float start = c == 0 ? 0 : given[c - 1];
            for (int i = 1; i <= kSamplesPerCurve; ++i) {
                lengths_[c * kSamplesPerCurve + static_cast<std::size_t>(i)] =
                    start + (given[c] - start) * static_cast<float>(i) / kSamplesPerCurve;
            }
        }
    }
    const float total = lengths_.back();

    float distance = data_.positionMode == PathConstraintData::PositionMode::Percent ? s.position * total : s.position;
    float lengthSum = 0;
    for (const Bone* bone : bones_) lengthSum += bone->getData().length * bone->getWorldScaleX();
    // Where each bone goes, and where the one after it would.
    std::vector<float>& at = distances_;
    at.clear();
    for (std::size_t i = 0; i <= bones_.size(); ++i) {
        at.push_back(distance);
        if (i == bones_.size()) break;
        const float length = bones_[i]->getData().length * bones_[i]->getWorldScaleX();
        switch (data_.spacingMode) {
        case PathConstraintData::SpacingMode::Length: distance += length + s.spacing; break;
        case PathConstraintData::SpacingMode::Fixed: distance += s.spacing; break;
        case PathConstraintData::SpacingMode::Percent: distance += s.spacing * total; break;
        case PathConstraintData::SpacingMode::Proportional:
            distance += lengthSum > kTiny ? s.spacing * total * length / lengthSum : 0;
            break;
        }
    }

    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& bone = *bones_[i];
        engine::Vec2 point, next;
        float direction = 0, unused = 0;
        pointAt(at[i], point, direction);
        pointAt(at[i + 1], next, unused);
        engine::AffineTransform world = bone.getWorldTransform();
        world.tx += (point.x - world.tx) * s.mixX;
        world.ty += (point.y - world.ty) * s.mixY;
        if (data_.rotateMode != PathConstraintData::RotateMode::Tangent) {
            const engine::Vec2 toNext = next - engine::Vec2(world.tx, world.ty);
            if (toNext.length() > kTiny) direction = angle::of(toNext.x, toNext.y);
            const float length = std::hypot(world.a, world.b) * bone.getData().length;
            if (data_.rotateMode == PathConstraintData::RotateMode::ChainScale && length > kTiny) {
                const float scale = (toNext.length() / length - 1) * s.mixRotate + 1;
                world.a *= scale;
                world.b *= scale;
            }
        }
        if (s.mixRotate > 0) {
            const float turn = angle::wrap(direction + data_.offsetRotation - angle::of(world.a, world.b)) * s.mixRotate;
            const engine::AffineTransform turned = engine::AffineTransform::rotation(angle::toRadians(turn)).concat(world);
            world = {turned.a, turned.b, turned.c, turned.d, world.tx, world.ty};
        }
        bone.setWorldTransform(world);
    }
}

} // namespace spine
