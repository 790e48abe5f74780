#pragma once

#include "spine/KeyedTimeline.h"

#include <vector>

namespace spine {

class SequenceAttachment;

// Keys of which frame of a picture sequence a slot shows: from each key on, the frame
// it names, held or advanced every `delay` seconds by its mode.
class SequenceTimeline : public KeyedTimeline {
public:
    enum class Mode { Hold, Once, Loop, Pingpong, OnceReverse, LoopReverse, PingpongReverse };

    struct Key {
        Mode mode = Mode::Hold;
        int frame = 0;
        float delay = 0;
    };

    SequenceTimeline(int slot, const SequenceAttachment& sequence) : slot_(slot), sequence_(sequence) {}

    void addFrame(float time, const Key& key);
    // Only while the slot shows this sequence.
    void apply(Skeleton& skeleton, float time) const override;
    // The frame shown `elapsed` seconds after a key, of `count` frames.
    static int frameAt(const Key& key, float elapsed, int count);

private:
    int slot_;
    const SequenceAttachment& sequence_;
    std::vector<Key> keys_;
};

} // namespace spine
