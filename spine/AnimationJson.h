#pragma once

#include "spine/Animation.h"
#include "spine/BoneTimeline.h"
#include "spine/CurveTimeline.h"
#include "spine/SkeletonData.h"

#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace spine {

class VertexAttachment;
class SequenceAttachment;

// Reads the animations of a skeleton file once its bones, slots and events are known.
class AnimationJson {
public:
    // `before4`: the file is from an editor older than 4.0 (curves and rotations are
    // written the old way). Features read past are added to `unsupported`.
    AnimationJson(const SkeletonData& data, float scale, bool before4, std::set<std::string>& unsupported)
        : data_(data), scale_(scale), before4_(before4), unsupported_(unsupported) {}

    // Timelines naming bones or slots that do not exist are left out (logged).
    Animation read(const std::string& name, const rapidjson::Value& map);

private:
    using Timelines = std::vector<std::unique_ptr<Timeline>>;
    // Fills a key's channel values.
    using KeyValues = std::function<void(const rapidjson::Value& key, std::span<float> values)>;

    void readBoneTimelines(const rapidjson::Value& bones, Timelines& timelines);
    void readSlotTimelines(const rapidjson::Value& slots, Timelines& timelines);
    // Deform (and, 4.x, sequence) timelines by skin, slot and attachment; `nested`: 4.x,
    // where an attachment's keys are under "deform" and "sequence".
    void readAttachmentTimelines(const rapidjson::Value& skins, Timelines& timelines, bool nested);
    std::unique_ptr<Timeline> readDeform(const rapidjson::Value& keys, int slot, const VertexAttachment& attachment);
    std::unique_ptr<Timeline> readSequenceKeys(const rapidjson::Value& keys, int slot,
                                               const SequenceAttachment& sequence);
    void readIkTimelines(const rapidjson::Value& constraints, Timelines& timelines);
    void readTransformTimelines(const rapidjson::Value& constraints, Timelines& timelines);
    void readPathTimelines(const rapidjson::Value& constraints, Timelines& timelines);
    void readPhysicsTimelines(const rapidjson::Value& constraints, Timelines& timelines);
    template <typename Data>
    int constraintIndex(const std::vector<Data>& constraints, const char* name) const;
    std::unique_ptr<Timeline> readDrawOrder(const rapidjson::Value& keys);
    std::vector<Event> readEvents(const rapidjson::Value& keys);
    // Adds the keys to the timeline with their curves. `valueScale` also scales the
    // values of curve handles; `angles` makes each step between keys the short way round.
    void readKeys(CurveTimeline& timeline, const rapidjson::Value& keys, const KeyValues& values, float valueScale,
                  bool angles);
    void readCurve(CurveTimeline& timeline, std::size_t frame, const rapidjson::Value& key, float valueScale);
    // The key's curve for one channel from (t0, v0) to the next key's (t1, v1).
    Curve curveOf(const rapidjson::Value& key, std::size_t channel, float t0, float v0, float t1, float v1,
                  float valueScale) const;

    const SkeletonData& data_;
    float scale_;
    bool before4_;
    std::set<std::string>& unsupported_;
    std::string animation_;
    // The kinds of timelines the animation being read keys.
    std::vector<std::string> kinds_;
};

} // namespace spine
