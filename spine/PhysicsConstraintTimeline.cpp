/*
 * Plays keyed values into the settings of physics constraints. apply samples the curve once, then
 * hands the value to one constraint by index or, for a negative index, to each constraint whose
 * data marks this setting as global. It changes the live settings and not the setup values, and
 * does nothing when sampling gives no value.
 */
#include "spine/PhysicsConstraintTimeline.h"

#include "spine/Skeleton.h"

#include <algorithm>
#include <array>

namespace spine {

namespace {

bool isGlobal(const PhysicsConstraintData::Global& global, PhysicsConstraintTimeline::Setting setting) {
    using Setting = PhysicsConstraintTimeline::Setting;
    switch (setting) {
    case Setting::Inertia: return global.inertia;
    case Setting::Strength: return global.strength;
    case Setting::Damping: return global.damping;
    case Setting::Mass: return global.mass;
    case Setting::Wind: return global.wind;
    case Setting::Gravity: return global.gravity;
    case Setting::Mix: return global.mix;
    }
    return false;
}

// Overwrites the setting without blending. A mass of 4 is stored as 0.25, and zero or a negative
// mass is held at 1e-6 so that the division stays finite.
void set(PhysicsConstraintData::Settings& settings, PhysicsConstraintTimeline::Setting setting, float value) {
    using Setting = PhysicsConstraintTimeline::Setting;
    switch (setting) {
    case Setting::Inertia: settings.inertia = value; break;
    case Setting::Strength: settings.strength = value; break;
    case Setting::Damping: settings.damping = value; break;
    // Keyed as the editor shows it, a mass.
    case Setting::Mass: settings.massInverse = 1 / std::max(value, 1e-6f); break;
    case Setting::Wind: settings.wind = value; break;
    case Setting::Gravity: settings.gravity = value; break;
    case Setting::Mix: settings.mix = value; break;
    }
}

} // namespace

void PhysicsConstraintTimeline::apply(Skeleton& skeleton, float time) const {
    std::array<float, 1> value{};
    if (!sample(time, value)) return;
    auto& constraints = skeleton.getPhysicsConstraints();
    if (constraint_ >= 0) {
        set(constraints[static_cast<std::size_t>(constraint_)].getSettings(), setting_, value[0]);
        return;
    }
    // Constraints without the flag keep the value they have.
    for (PhysicsConstraint& physics : constraints) {
        if (isGlobal(physics.getData().global, setting_)) set(physics.getSettings(), setting_, value[0]);
    }
}

} // namespace spine
