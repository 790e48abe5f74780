#pragma once

#include "spine/Event.h"
#include "spine/Timeline.h"

#include <memory>
#include <string>
#include <vector>

namespace spine {

// A named set of timelines and event keys.
class Animation {
public:
    // `kinds`: the names of the kinds of timelines it keys, as the file writes them.
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, std::vector<Event> events,
              std::vector<std::string> kinds = {});

    const std::string& getName() const { return name_; }
    // The time of the last key over all timelines and events; 0 with no keys.
    float getDuration() const { return duration_; }
    // Sorted by time.
    const std::vector<Event>& getEvents() const { return events_; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return timelines_; }
    // Sorted, each once ("rotate", "rgba", "drawOrder", "events"...).
    const std::vector<std::string>& getTimelineKinds() const { return kinds_; }

    // Poses the skeleton for a time from 0 to the duration.
    void apply(Skeleton& skeleton, float time) const;
    // The keys that act once (physics resets) between two track times, `from` not
    // included; a looping animation passes its keys again on every loop.
    void applyPassed(Skeleton& skeleton, float from, float to, bool loop) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    std::vector<Event> events_;
    std::vector<std::string> kinds_;
    float duration_ = 0;
};

} // namespace spine
