/*
 * Samples a slot's keyed colour components and overwrites those in its colour and dark colour;
 * components without a channel keep their value, and the setup colour plays no part.
 */
#include "spine/ColorTimeline.h"

#include "spine/Skeleton.h"
#include "spine/Slot.h"

#include <algorithm>
#include <array>

namespace spine {

void ColorTimeline::apply(Skeleton& skeleton, float time) const {
    // Room for one channel per component, seven in all.
    std::array<float, 7> values{};
    if (!sample(time, values)) return;
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(slot_)];
    // References, so the assignments below change the slot itself.
    Color& color = slot.getColor();
    Color& dark = slot.getDarkColor();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Curves may overshoot between keys; a component never leaves 0..1.
        const float value = std::clamp(values[i], 0.f, 1.f);
        switch (components_[i]) {
        case Component::Red: color.r = value; break;
        case Component::Green: color.g = value; break;
        case Component::Blue: color.b = value; break;
        case Component::Alpha: color.a = value; break;
        case Component::DarkRed: dark.r = value; break;
        case Component::DarkGreen: dark.g = value; break;
        case Component::DarkBlue: dark.b = value; break;
        }
    }
}

} // namespace spine
