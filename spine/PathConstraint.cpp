/*
 * Moves, turns and optionally stretches a chain of bones so that they follow the path shown by a
 * slot. On each pose apply turns the path's vertices into cubic curves, works out the gap before
 * each position from the bones' current lengths, has computePositions turn the gaps into points
 * with directions, and then blends each bone towards its point by the mix settings. The steps must
 * run in that order, since each reads the scratch vectors that the one before it filled. Those
 * vectors are members, so that their storage is reused from pose to pose.
 */
#include "spine/PathConstraint.h"

#include "spine/Bone.h"
#include "spine/PathAttachment.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spine {

namespace {

constexpr float kTiny = 1e-5f;
constexpr float kPi = std::numbers::pi_v<float>;

engine::Vec2 bezier(const std::array<engine::Vec2, 4>& c, float u) {
    const float v = 1 - u;
    return c[0] * (v * v * v) + c[1] * (3 * v * v * u) + c[2] * (3 * v * u * u) + c[3] * (u * u * u);
}

// The derivative of bezier by u, so its direction is the tangent. It is zero where control points
// coincide, as at u = 0 when the out-handle lies on its point, and onCurve has to allow for that.
engine::Vec2 slope(const std::array<engine::Vec2, 4>& c, float u) {
    const float v = 1 - u;
    return (c[1] - c[0]) * (3 * v * v) + (c[2] - c[1]) * (6 * v * u) + (c[3] - c[2]) * (3 * u * u);
}

float directionOf(engine::Vec2 v) {
    return std::atan2(v.y, v.x);
}

// The length of a curve as the sum of the chords between `steps` equal steps of its parameter.
float chords(const std::array<engine::Vec2, 4>& c, int steps, float* cumulative = nullptr) {
    float length = 0;
    engine::Vec2 last = c[0];
    for (int i = 1; i <= steps; ++i) {
        const engine::Vec2 next = bezier(c, static_cast<float>(i) / static_cast<float>(steps));
        length += (next - last).length();
        last = next;
        // The array needs room for `steps` values: entry i - 1 is the length up to the end of
        // chord i, and the last entry equals the returned total.
        if (cumulative) cumulative[i - 1] = length;
    }
    return length;
}

} // namespace

// Keeps a reference to the data and pointers into the skeleton's slots and bones, so these must
// stay in place for as long as the constraint is used.
PathConstraint::PathConstraint(const PathConstraintData& data, Skeleton& skeleton)
    : data_(data), settings_(data.setup), slot_(&skeleton.getSlots()[static_cast<std::size_t>(data.slot)]),
      skeleton_(skeleton) {
    for (const int bone : data.bones) bones_.push_back(&skeleton.getBones()[static_cast<std::size_t>(bone)]);
    // For a list already in index order parentsFirst_ stays empty, and the closing loop of apply
    // then has nothing to do.
    if (!std::is_sorted(data.bones.begin(), data.bones.end())) {
        parentsFirst_ = bones_;
        std::sort(parentsFirst_.begin(), parentsFirst_.end(),
                  [](const Bone* a, const Bone* b) { return a->getData().index < b->getData().index; });
    }
}

bool PathConstraint::collectCurves(const PathAttachment& path) {
    path.computeWorldVertices(skeleton_, *slot_, vertices_);
    closed_ = path.isClosed();
    const std::size_t points = vertices_.size() / 3;
    const std::size_t count = closed_ ? points : points - 1;
    curves_.clear();
    if (points < 2) return false;
    for (std::size_t c = 0; c < count; ++c) {
        const std::size_t next = (c + 1) % points;
        // Each point takes three vertices: in-handle, point, out-handle. Curve 0 is therefore made
        // of vertices 1, 2, 3 and 4. On a closed path the last curve wraps to vertices 0 and 1.
        curves_.push_back({vertices_[c * 3 + 1], vertices_[c * 3 + 2], vertices_[next * 3], vertices_[next * 3 + 1]});
    }
    return true;
}

std::pair<std::size_t, float> PathConstraint::curveAt(float distance) const {
    // Finds the first curve that ends at or after the distance. With ends 100 and 250, a distance
    // of 130 gives curve 1 and the fraction 30 / 150 = 0.2. A distance that rounding puts past the
    // last end stays on the last curve, and a curve without length gives 0.
    const auto end = std::lower_bound(curveEnds_.begin(), curveEnds_.end(), distance);
    const auto curve = std::min(static_cast<std::size_t>(end - curveEnds_.begin()), curveEnds_.size() - 1);
    const float start = curve == 0 ? 0 : curveEnds_[curve - 1];
    const float span = curveEnds_[curve] - start;
    return {curve, span > 0 ? std::clamp((distance - start) / span, 0.f, 1.f) : 0.f};
}

PathConstraint::Position PathConstraint::onCurve(std::size_t curve, float u) const {
    const std::array<engine::Vec2, 4>& c = curves_[curve];
    // At the very start the handle gives the direction. The negated test also sends a u that is
    // not a number here.
    if (!(u > kTiny)) return {c[0], directionOf(c[1] - c[0])};
    const engine::Vec2 toward = slope(c, u);
    // Where the curve stands still, the chord's direction.
    const float direction = toward.length() > kTiny ? directionOf(toward) : directionOf(c[3] - c[0]);
    return {bezier(c, u), direction};
}

void PathConstraint::computePositions(const PathAttachment& path, bool tangents) {
    // Curve lengths: the editor's for a path not walked at constant speed (when they fit
    // its curves), else each estimated from four chords.
    const std::vector<float>& given = path.getLengths();
    // The comparison of sizes also guards front(): apply goes on only after collectCurves has
    // found a curve, so a list of equal size is not empty. curveAt searches by halving and
    // therefore needs the ends in rising order.
    const bool even = !path.isConstantSpeed() && given.size() == curves_.size() &&
                      std::is_sorted(given.begin(), given.end()) && given.front() >= 0;
    curveEnds_.clear();
    if (even) {
        curveEnds_ = given;
    } else {
        float total = 0;
        for (const auto& curve : curves_) curveEnds_.push_back(total += chords(curve, 4));
    }
    const float pathLength = curveEnds_.back();

    float position = settings_.position;
    if (data_.positionMode == PathConstraintData::PositionMode::Percent) position *= pathLength;
    float multiplier = 1;
    if (data_.spacingMode == PathConstraintData::SpacingMode::Percent) multiplier = pathLength;
    if (data_.spacingMode == PathConstraintData::SpacingMode::Proportional) {
        // Undoes the count that apply multiplied into the shares. With four spaces, bone lengths
        // adding up to 40, spacing 1 and a path of 200, a bone of 10 gets 10 * 4 / 40 = 1 there
        // and 1 * 200 / 4 = 50 here, a quarter of the path.
        multiplier = pathLength / static_cast<float>(spaces_.size());
    }

    positions_.clear();
    // No curve has this index, so the first curve walked always fills `segments`. After that the
    // table is rebuilt only when the curve changes.
    std::size_t segmentsOf = curves_.size();
    std::array<float, 10> segments{};
    for (std::size_t i = 0; i < spaces_.size(); ++i) {
        const float space = spaces_[i] * multiplier;
        position += space;
        float p = position;
        // apply reads a direction only in tangent mode or where a space is zero, so the others are
        // set to 0 below.
        const bool direction = tangents || (i > 0 && space == 0);
        if (closed_) {
            // fmod keeps the sign, hence the added length: on a path of 100, 250 becomes 50 and
            // -30 becomes 70.
            p = pathLength > 0 ? std::fmod(p, pathLength) : 0;
            if (p < 0) p += pathLength;
        } else if (p < 0 || p > pathLength) {
            // Beyond an end, straight on from the end point along its handle.
            const auto& c = p < 0 ? curves_.front() : curves_.back();
            const engine::Vec2 from = p < 0 ? c[0] : c[3];
            const float along = p < 0 ? directionOf(c[1] - c[0]) : directionOf(c[3] - c[2]);
            // Negative before the start, so that the point moves backwards against the direction
            // of the first handle.
            const float beyond = p < 0 ? p : p - pathLength;
            positions_.push_back({from + engine::Vec2(std::cos(along), std::sin(along)) * beyond, along});
            continue;
        }
        auto [curve, fraction] = curveAt(p);
        if (!even) {
            // The fraction of the estimated length, walked by the curve's ten chords.
            if (curve != segmentsOf) {
                chords(curves_[curve], 10, segments.data());
                segmentsOf = curve;
            }
            const float target = fraction * segments.back();
            const auto end = std::min<std::size_t>(
                static_cast<std::size_t>(std::lower_bound(segments.begin(), segments.end(), target) - segments.begin()),
                segments.size() - 1);
            const float start = end == 0 ? 0 : segments[end - 1];
            const float span = segments[end] - start;
            // Turns a length back into a parameter: a target a quarter of the way into the fourth
            // chord has end = 3 and gives (3 + 0.25) / 10 = 0.325.
            fraction = (static_cast<float>(end) + (span > 0 ? (target - start) / span : 0)) / 10;
        }
        Position at = onCurve(curve, fraction);
        if (!direction) at.direction = 0;
        positions_.push_back(at);
    }
}

void PathConstraint::apply() {
    // The cast also gives null when the slot has no attachment, and the bones then keep their
    // pose.
    const auto* path = dynamic_cast<const PathAttachment*>(slot_->getAttachment());
    if (!path || bones_.empty()) return;
    const PathConstraintData::Settings& s = settings_;
    if (s.mixRotate <= 0 && s.mixX <= 0 && s.mixY <= 0) return;
    if (!collectCurves(*path)) return;
    using Mode = PathConstraintData::RotateMode;
    const bool tangents = data_.rotateMode == Mode::Tangent;
    const bool scale = data_.rotateMode == Mode::ChainScale;

    // The distance from each bone to the next, from the bones as they stand: in chain
    // modes one more, to where the last bone's tip goes.
    const std::size_t boneCount = bones_.size();
    // The first space stays 0, which puts the first bone at the constraint's position itself.
    spaces_.assign(tangents ? boneCount : boneCount + 1, 0);
    lengths_.assign(boneCount, 0);
    float lengthSum = 0;
    for (std::size_t i = 0; i + 1 < spaces_.size(); ++i) {
        const Bone& bone = *bones_[i];
        const float setupLength = bone.getData().length;
        const float length = setupLength * bone.getWorldScaleX();
        lengths_[i] = length;
        switch (data_.spacingMode) {
        case PathConstraintData::SpacingMode::Percent:
            spaces_[i + 1] = s.spacing;
            break;
        case PathConstraintData::SpacingMode::Proportional:
            // A bone with almost no setup length has nothing to measure by and takes the plain
            // spacing. The other modes that use the length do the same, which also avoids dividing
            // by zero.
            spaces_[i + 1] = setupLength < kTiny ? s.spacing : length;
            if (setupLength >= kTiny) lengthSum += length;
            break;
        case PathConstraintData::SpacingMode::Length:
            // The bone's length and the spacing, both as the bone's scale stretches them.
            spaces_[i + 1] = setupLength < kTiny ? s.spacing : (setupLength + s.spacing) * length / setupLength;
            break;
        case PathConstraintData::SpacingMode::Fixed:
            spaces_[i + 1] = setupLength < kTiny ? s.spacing : s.spacing * length / setupLength;
            break;
        }
    }
    if (data_.spacingMode == PathConstraintData::SpacingMode::Proportional && lengthSum > 0) {
        const float share = static_cast<float>(spaces_.size()) / lengthSum * s.spacing;
        for (std::size_t i = 1; i < spaces_.size(); ++i) spaces_[i] *= share;
    }
    computePositions(*path, tangents);

    // A mirrored path turns the offset the other way. Chained with no offset, each bone
    // starts at the tip of the one before as it is turned, not on the path.
    const engine::AffineTransform& pathBone = slot_->getBone().getWorldTransform();
    float offsetRotation = data_.offsetRotation * kPi / 180;
    if (pathBone.a * pathBone.d - pathBone.b * pathBone.c < 0) offsetRotation = -offsetRotation;
    const bool tip = data_.rotateMode == Mode::Chain && data_.offsetRotation == 0;
    engine::Vec2 from = positions_[0].point;
    for (std::size_t i = 0; i < boneCount; ++i) {
        Bone& bone = *bones_[i];
        engine::AffineTransform world = bone.getWorldTransform();
        world.tx += (from.x - world.tx) * s.mixX;
        world.ty += (from.y - world.ty) * s.mixY;
        // True only in tangent mode, which has no position after the last bone's. Chain modes have
        // one more position than bones.
        const bool last = i + 1 == positions_.size();
        const engine::Vec2 to = last ? from : positions_[i + 1].point;
        const engine::Vec2 step = to - from;
        if (scale && lengths_[i] > kTiny) {
            // Only the x axis is stretched, by the share mixRotate gives: a step of 150 for a
            // length of 100 at mix 0.5 gives 1.25.
            const float stretch = (step.length() / lengths_[i] - 1) * s.mixRotate + 1;
            world.a *= stretch;
            world.b *= stretch;
        }
        engine::Vec2 next = to;
        if (s.mixRotate > 0) {
            float turn = 0;
            if (tangents) turn = positions_[i].direction;
            else if (spaces_[i + 1] == 0) turn = positions_[i + 1].direction;
            else turn = directionOf(step);
            turn -= std::atan2(world.b, world.a);
            if (tip) {
                const float c = std::cos(turn), sn = std::sin(turn);
                const float length = bone.getData().length;
                const engine::Vec2 tipAt(length * (c * world.a - sn * world.b), length * (sn * world.a + c * world.b));
                // Since `to - step` is `from`, full mix puts the next bone at this one's turned
                // tip, and a lower mix moves it back towards the path point.
                next = to + (tipAt - step) * s.mixRotate;
            } else {
                turn += offsetRotation;
            }
            // Brings the turn within half a circle before mixing, so that the bone takes the
            // shorter way: 270 degrees becomes -90, and half mix turns it by -45 instead of 135.
            turn -= std::ceil(turn / (2 * kPi) - 0.5f) * 2 * kPi;
            turn *= s.mixRotate;
            const float c = std::cos(turn), sn = std::sin(turn);
            world = {c * world.a - sn * world.b, sn * world.a + c * world.b, c * world.c - sn * world.d,
                     sn * world.c + c * world.d, world.tx, world.ty};
        }
        from = next;
        bone.setWorldTransform(world);
    }
    // Bones listed tip first were posed against parents that moved after them: their
    // poses are found again from where they now stand.
    for (Bone* bone : parentsFirst_) bone->setWorldTransform(bone->getWorldTransform());
}

} // namespace spine
