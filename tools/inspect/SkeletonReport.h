#pragma once

#include "spine/SkeletonData.h"

#include <optional>
#include <string>
#include <vector>

// What the game makes of a skeleton export, written as JSON.
namespace inspect {

struct PoseRequest {
    std::string animation;
    float time = 0;
};

// The game's frame step, at which a pose is played up to its time when the skeleton
// has physics, and the most steps played (an hour of frames).
constexpr float POSE_STEP = 1 / 60.f;
constexpr int MAX_POSE_STEPS = 60 * 60 * 60;

// Every bone, slot, skin, constraint and animation of the data with the setup pose's
// box, in the skins worn (none: the default skin alone); with a pose, the posed state
// after the animation is applied at that time with every constraint, the skeleton at
// the origin, y up: every bone's world transform and every slot's attachment, colour,
// dark colour, place in the draw order and its attachment's world vertices. False
// (with the message in `error`) when the pose names no animation or a skin the data
// lacks.
bool skeletonReport(const spine::SkeletonData& data, const std::vector<std::string>& skins,
                    const std::optional<PoseRequest>& pose, std::string& json, std::string& error);

} // namespace inspect
