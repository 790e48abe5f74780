/*
 * Holds an animation's timelines and events and plays them onto a skeleton. The constructor sorts
 * its input and works out the duration once; apply then forwards one time to each timeline, and
 * applyPassed hands them the interval that playback has just crossed.
 */
#include "spine/Animation.h"

#include <algorithm>
#include <cmath>

namespace spine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, std::vector<Event> events,
                     std::vector<std::string> kinds)
    : name_(std::move(name)), timelines_(std::move(timelines)), events_(std::move(events)), kinds_(std::move(kinds)) {
    std::sort(kinds_.begin(), kinds_.end());
    kinds_.erase(std::unique(kinds_.begin(), kinds_.end()), kinds_.end());
    // Stable, so events at the same time keep the order they were given in. The sort must precede
    // the use of events_.back() below as the latest time.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    for (const auto& timeline : timelines_) duration_ = std::max(duration_, timeline->getDuration());
    if (!events_.empty()) duration_ = std::max(duration_, events_.back().time);
}

void Animation::apply(Skeleton& skeleton, float time) const {
    for (const auto& timeline : timelines_) timeline->apply(skeleton, time);
}

} // namespace spine

namespace spine {

void Animation::applyPassed(Skeleton& skeleton, float from, float to, bool loop) const {
    // Written as a negation so that a NaN time also returns here.
    if (!(to > from)) return;
    const auto passed = [&](float start, float end) {
        for (const auto& timeline : timelines_) timeline->applyPassed(skeleton, start, end);
    };
    if (!loop || duration_ <= 0) {
        passed(from, to);
        return;
    }
    auto firstLoop = static_cast<long>(std::floor(std::max(from, 0.f) / duration_));
    const auto lastLoop = static_cast<long>(std::floor(to / duration_));
    // Passing the keys once more than twice changes nothing.
    firstLoop = std::max(firstLoop, lastLoop - 1);
    // With a duration of 2, going from 1.5 to 2.5 calls passed(1.5, 2.5) and then passed(-0.5,
    // 0.5), which covers keys at the end and at 0.
    for (long loopIndex = firstLoop; loopIndex <= lastLoop; ++loopIndex) {
        const float start = static_cast<float>(loopIndex) * duration_;
        passed(from - start, to - start);
    }
}

} // namespace spine
