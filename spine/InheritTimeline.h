#pragma once

#include "spine/Inherit.h"
#include "spine/KeyedTimeline.h"

#include <vector>

namespace spine {

// Keys of what a bone takes from its parent, each held until the next (4.2 files).
class InheritTimeline : public KeyedTimeline {
public:
    explicit InheritTimeline(int bone) : bone_(bone) {}

    void addFrame(float time, Inherit inherit) {
        addTime(time);
        inherits_.push_back(inherit);
    }
    void apply(Skeleton& skeleton, float time) const override;

private:
    int bone_;
    std::vector<Inherit> inherits_;
};

} // namespace spine
