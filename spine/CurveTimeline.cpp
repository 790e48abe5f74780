/*
 * Keys are stored flat, one row of channels per key, in two parallel arrays of values and curves:
 * with two channels, the second number of key 3 is at 3 * 2 + 1 = 7.
 */
#include "spine/CurveTimeline.h"

namespace spine {

void CurveTimeline::addFrame(float time, std::span<const float> values) {
    addTime(time);
    // Missing values become 0 and surplus ones are dropped, so every key adds one full row to both
    // arrays and the indexing holds.
    for (std::size_t channel = 0; channel < channels_; ++channel) {
        values_.push_back(channel < values.size() ? values[channel] : 0);
        curves_.push_back(Curve::linear());
    }
}

void CurveTimeline::setCurve(std::size_t frame, std::size_t channel, const Curve& curve) {
    curves_[frame * channels_ + channel] = curve;
}

bool CurveTimeline::sample(float time, std::span<float> values) const {
    const std::optional<std::size_t> found = frameAt(time);
    if (!found) return false;
    const std::size_t frame = *found;
    const std::size_t next = frame + 1;
    for (std::size_t channel = 0; channel < channels_ && channel < values.size(); ++channel) {
        const float from = getFrameValue(frame, channel);
        // The last key has no next one to read, so its value is held.
        values[channel] = next == getFrameCount()
                              ? from
                              : curves_[frame * channels_ + channel].value(time, getFrameTime(frame), from,
                                                                           getFrameTime(next),
                                                                           getFrameValue(next, channel));
    }
    return true;
}

} // namespace spine
