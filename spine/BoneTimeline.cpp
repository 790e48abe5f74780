/*
 * Writes the sampled channels into the bone's animated pose, without touching its applied pose or
 * world transform.
 */
#include "spine/BoneTimeline.h"

#include "spine/Bone.h"
#include "spine/Skeleton.h"

#include <array>

namespace spine {

void BoneTimeline::apply(Skeleton& skeleton, float time) const {
    // Channel i drives properties_[i], and there is room for two.
    std::array<float, 2> values{};
    if (!sample(time, values)) return;
    Bone& bone = skeleton.getBones()[static_cast<std::size_t>(bone_)];
    const BonePose& setup = bone.getData().setup;
    BonePose& pose = bone.getPose();
    // Counts from the setup pose, so repeated calls do not add up: rotation 30 keyed 15 gives 45,
    // scale 2 keyed 1.5 gives 3.
    for (std::size_t i = 0; i < properties_.size(); ++i) {
        const float value = values[i];
        switch (properties_[i]) {
        case Property::Rotation: pose.rotation = setup.rotation + value; break;
        case Property::X: pose.x = setup.x + value; break;
        case Property::Y: pose.y = setup.y + value; break;
        case Property::ScaleX: pose.scaleX = setup.scaleX * value; break;
        case Property::ScaleY: pose.scaleY = setup.scaleY * value; break;
        case Property::ShearX: pose.shearX = setup.shearX + value; break;
        case Property::ShearY: pose.shearY = setup.shearY + value; break;
        }
    }
}

} // namespace spine
