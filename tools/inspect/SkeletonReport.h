#pragma once

#include "spine/SkeletonData.h"

#include <optional>
#include <string>

// What the game makes of a skeleton export, written as JSON.
namespace inspect {

struct PoseRequest {
    std::string animation;
    float time = 0;
};

// Every bone, slot, skin, constraint and animation of the data with the setup pose's
// box; with a pose, only every bone's world transform after the animation is applied
// at that time, with every constraint, the skeleton at the origin, y up. False (with
// the message in `error`) when the pose names no animation of the data.
bool skeletonReport(const spine::SkeletonData& data, const std::optional<PoseRequest>& pose, std::string& json,
                    std::string& error);

} // namespace inspect
