#include "spine/CurveTimeline.h"

#include <algorithm>

namespace spine {

void CurveTimeline::addFrame(float time, std::span<const float> values) {
    times_.push_back(times_.empty() ? time : std::max(time, times_.back()));
    for (std::size_t channel = 0; channel < channels_; ++channel) {
        values_.push_back(channel < values.size() ? values[channel] : 0);
        curves_.push_back(Curve::linear());
    }
}

void CurveTimeline::setCurve(std::size_t frame, std::size_t channel, const Curve& curve) {
    curves_[frame * channels_ + channel] = curve;
}

bool CurveTimeline::sample(float time, std::span<float> values) const {
    if (times_.empty() || time < times_.front()) return false;
    const std::size_t next =
        static_cast<std::size_t>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin());
    const std::size_t frame = next - 1;
    for (std::size_t channel = 0; channel < channels_ && channel < values.size(); ++channel) {
        const float from = getFrameValue(frame, channel);
        values[channel] = next == times_.size()
                              ? from
                              : curves_[frame * channels_ + channel].value(time, times_[frame], from, times_[next],
                                                                           getFrameValue(next, channel));
    }
    return true;
}

} // namespace spine
