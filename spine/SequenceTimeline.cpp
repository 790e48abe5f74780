/*
 * Stores one key per frame time and turns the time since the latest key into a frame number for
 * the slot. The times live in KeyedTimeline and the keys here, matched by index, so addFrame must
 * add to both. The static frameAt does the arithmetic and apply stores its result in the slot.
 */
#include "spine/SequenceTimeline.h"

#include "spine/SequenceAttachment.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace spine {

void SequenceTimeline::addFrame(float time, const Key& key) {
    addTime(time);
    keys_.push_back(key);
}

int SequenceTimeline::frameAt(const Key& key, float elapsed, int count) {
    if (count <= 0) return 0;
    long step = key.frame;
    if (key.mode != Mode::Hold && key.delay > 0 && elapsed > 0) {
        // Bounded so that a tiny delay or a long animation cannot overflow.
        step += static_cast<long>(std::min(std::floor(elapsed / key.delay), 1e9f));
    }
    const long last = count - 1;
    // There and back again without showing either end twice in a row.
    const long round = std::max(2 * last, 1L);
    // Four frames give last 3 and round 6, so steps 0 to 6 show 0, 1, 2, 3, 2, 1, 0. A single
    // frame has round 1 and stays at 0.
    const auto pingpong = [&](long i) {
        const long at = i % round;
        return at > last ? round - at : at;
    };
    long frame = step;
    switch (key.mode) {
    case Mode::Hold: frame = step; break;
    case Mode::Once: frame = std::min(step, last); break;
    case Mode::Loop: frame = step % count; break;
    case Mode::Pingpong: frame = pingpong(step); break;
    case Mode::OnceReverse: frame = std::max(last - step, 0L); break;
    case Mode::LoopReverse: frame = last - step % count; break;
    case Mode::PingpongReverse: frame = last - pingpong(step); break;
    }
    // A held key skips the wrapping above, so a frame outside the sequence is caught here.
    return static_cast<int>(std::clamp(frame, 0L, last));
}

void SequenceTimeline::apply(Skeleton& skeleton, float time) const {
    Slot& slot = skeleton.getSlots()[static_cast<std::size_t>(slot_)];
    if (slot.getAttachment() != &sequence_) return;
    const std::optional<std::size_t> found = KeyedTimeline::frameAt(time);
    if (!found) return;
    const Key& key = keys_[*found];
    slot.setSequenceFrame(frameAt(key, time - getFrameTime(*found), static_cast<int>(sequence_.getFrameCount())));
}

} // namespace spine
