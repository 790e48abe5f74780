/*
 * Copies sampled keys into the settings of one constraint, replacing what was there; when sample
 * gives nothing, the settings stay as they are. The constraints themselves are not run here.
 */
#include "spine/ConstraintTimeline.h"

#include "spine/Skeleton.h"

#include <algorithm>
#include <array>

namespace spine {

void IkConstraintTimeline::apply(Skeleton& skeleton, float time) const {
    std::array<float, 2> values{};
    if (!sample(time, values)) return;
    IkConstraintData::Settings& settings =
        skeleton.getIkConstraints()[static_cast<std::size_t>(constraint_)].getSettings();
    settings.mix = values[0];
    // Keyed softness 10 with scale 0.5 becomes 5.
    settings.softness = values[1] * scale_;
    // Flags are not interpolated but taken from the key frameAt finds, or the first when there is
    // none. At least one entry must exist, since an empty list would make size() - 1 wrap.
    const Flags& flags = flags_[std::min(frameAt(time).value_or(0), flags_.size() - 1)];
    settings.bendDirection = flags.bendDirection;
    settings.compress = flags.compress;
    settings.stretch = flags.stretch;
}

void TransformConstraintTimeline::apply(Skeleton& skeleton, float time) const {
    std::array<float, 6> values{};
    if (!sample(time, values)) return;
    TransformConstraintData::Mix& mix =
        skeleton.getTransformConstraints()[static_cast<std::size_t>(constraint_)].getMix();
    // Channel order must match the field order of Mix.
    mix = {values[0], values[1], values[2], values[3], values[4], values[5]};
}

void PathConstraintTimeline::apply(Skeleton& skeleton, float time) const {
    std::array<float, 3> values{};
    if (!sample(time, values)) return;
    PathConstraintData::Settings& settings =
        skeleton.getPathConstraints()[static_cast<std::size_t>(constraint_)].getSettings();
    switch (part_) {
    case Part::Position: settings.position = values[0]; break;
    case Part::Spacing: settings.spacing = values[0]; break;
    case Part::Mix:
        settings.mixRotate = values[0];
        settings.mixX = values[1];
        settings.mixY = values[2];
        break;
    }
}

} // namespace spine
