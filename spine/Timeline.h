#pragma once

namespace spine {

class Skeleton;

// Keys of one animated property and how to pose a skeleton from them.
class Timeline {
public:
    virtual ~Timeline() = default;
    // Poses the skeleton for the animation time; before the first key nothing changes.
    virtual void apply(Skeleton& skeleton, float time) const = 0;
    // Acts on the keys that play passed from one animation time (not included) to
    // another; only keys that act once, as a physics reset does, do anything here.
    virtual void applyPassed(Skeleton&, float /*from*/, float /*to*/) const {}
    // The time of the last key.
    virtual float getDuration() const = 0;
};

} // namespace spine
