#pragma once

namespace spine {

class Skeleton;

// Keys of one animated property and how to pose a skeleton from them.
class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton for the animation time; before the first key nothing changes.
    virtual void apply(Skeleton& skeleton, float time) const = 0;
    // The time of the last key.
    virtual float getDuration() const = 0;
};

} // namespace spine
