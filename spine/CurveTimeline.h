#pragma once

#include "spine/Curve.h"
#include "spine/KeyedTimeline.h"

#include <cstddef>
#include <span>
#include <vector>

namespace spine {

// Keys of one or more numbers that change together (x and y of a translation, the
// components of a colour), each number with its own curve to the next key.
class CurveTimeline : public KeyedTimeline {
public:
    explicit CurveTimeline(std::size_t channelCount) : channels_(channelCount) {}

    std::size_t getChannelCount() const { return channels_; }
    float getFrameValue(std::size_t frame, std::size_t channel) const { return values_[frame * channels_ + channel]; }

    // Appends a key with a linear curve to the next.
    void addFrame(float time, std::span<const float> values);
    // Sets the curve from the key to the next one.
    void setCurve(std::size_t frame, std::size_t channel, const Curve& curve);
    // The numbers at the time, held after the last key; false before the first key.
    bool sample(float time, std::span<float> values) const;

private:
    std::size_t channels_;
    std::vector<float> values_;
    std::vector<Curve> curves_;
};

} // namespace spine
