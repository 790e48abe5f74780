#pragma once

#include "spine/CurveTimeline.h"

#include <vector>

namespace spine {

// Keys of a slot's tint: each channel drives one colour component, of the slot's colour
// or (two-colour tint) of its dark colour.
class ColorTimeline : public CurveTimeline {
public:
    enum class Component { Red, Green, Blue, Alpha, DarkRed, DarkGreen, DarkBlue };

    ColorTimeline(int slot, std::vector<Component> components)
        : CurveTimeline(components.size()), slot_(slot), components_(std::move(components)) {}

    int getSlot() const { return slot_; }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int slot_;
    std::vector<Component> components_;
};

} // namespace spine
