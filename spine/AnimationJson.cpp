/*
 * Turns one animation of a skeleton's JSON into an Animation. The read method walks the sections
 * of the map; each section reader resolves names against data_, builds timelines and notes their
 * kinds in kinds_. Numeric timelines go through readKeys, which adds the frames and then lets
 * readCurve and curveOf set the curves between neighbours. Both 3.8 and 4.x layouts are accepted,
 * with before4_ deciding how curve arrays and rotations are read. data_ must be filled beforehand,
 * since an entry whose name it lacks is logged and dropped while the rest still loads.
 */
#include "spine/AnimationJson.h"

#include "spine/Angle.h"
#include "spine/AttachmentTimeline.h"
#include "spine/ColorTimeline.h"
#include "spine/ConstraintTimeline.h"
#include "spine/DeformTimeline.h"
#include "spine/DrawOrderTimeline.h"
#include "spine/InheritTimeline.h"
#include "spine/JsonValues.h"
#include "spine/VertexAttachment.h"
#include "spine/PhysicsConstraintTimeline.h"
#include "spine/PhysicsResetTimeline.h"
#include "spine/SequenceAttachment.h"
#include "spine/SequenceTimeline.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace spine {

namespace {

// One row per bone timeline name. The lists properties and fields run in parallel: channel i keys
// properties[i] and is read from the member fields[i], so both must have the same length. A
// missing member gives fallback, 1 for scales and 0 otherwise, and translation marks lengths,
// which take the skeleton's scale.
struct BoneTimelineKind {
    const char* name;
    std::vector<BoneTimeline::Property> properties;
    std::vector<const char*> fields;
    float fallback;
    bool translation;
};

// Built on the first call and then kept. Callers take begin() and end() from separate calls, which
// works because each call returns the same vector.
const std::vector<BoneTimelineKind>& boneTimelineKinds() {
    using P = BoneTimeline::Property;
    static const std::vector<BoneTimelineKind> kinds = {
        {"rotate", {P::Rotation}, {"value"}, 0, false},
        {"translate", {P::X, P::Y}, {"x", "y"}, 0, true},
        {"translatex", {P::X}, {"value"}, 0, true},
        {"translatey", {P::Y}, {"value"}, 0, true},
        {"scale", {P::ScaleX, P::ScaleY}, {"x", "y"}, 1, false},
        {"scalex", {P::ScaleX}, {"value"}, 1, false},
        {"scaley", {P::ScaleY}, {"value"}, 1, false},
        {"shear", {P::ShearX, P::ShearY}, {"x", "y"}, 0, false},
        {"shearx", {P::ShearX}, {"value"}, 0, false},
        {"sheary", {P::ShearY}, {"value"}, 0, false},
    };
    return kinds;
}

// One row per colour timeline name. The order of components must match the order in which
// readSlotTimelines fills the channels: light red, green and blue, then alpha if there is one,
// then the three dark channels.
struct ColorTimelineKind {
    const char* name;
    std::vector<ColorTimeline::Component> components;
    // The key's member holding the colour, or the alpha for "alpha".
    const char* field;
    bool twoColour;
};

const std::vector<ColorTimelineKind>& colorTimelineKinds() {
    using C = ColorTimeline::Component;
    static const std::vector<ColorTimelineKind> kinds = {
        {"color", {C::Red, C::Green, C::Blue, C::Alpha}, "color", false},
        {"rgba", {C::Red, C::Green, C::Blue, C::Alpha}, "color", false},
        {"rgb", {C::Red, C::Green, C::Blue}, "color", false},
        {"alpha", {C::Alpha}, "value", false},
        // Two-colour tint: the light colour's channels, then the dark colour's.
        {"twoColor", {C::Red, C::Green, C::Blue, C::Alpha, C::DarkRed, C::DarkGreen, C::DarkBlue}, "light", true},
        {"rgba2", {C::Red, C::Green, C::Blue, C::Alpha, C::DarkRed, C::DarkGreen, C::DarkBlue}, "light", true},
        {"rgb2", {C::Red, C::Green, C::Blue, C::DarkRed, C::DarkGreen, C::DarkBlue}, "light", true},
    };
    return kinds;
}

// Stands for a draw order offset that cannot be read.
constexpr int kNoPlace = std::numeric_limits<int>::min();

} // namespace

// The order of the sections here is the order in which Animation::apply later runs the timelines.
// One reader can serve several animations in turn, because the name, used in the log lines, and
// the kinds are reset first; unsupported_ is not reset here, so it gathers over all of them.
Animation AnimationJson::read(const std::string& name, const rapidjson::Value& map) {
    animation_ = name;
    kinds_.clear();
    Timelines timelines;
    std::vector<Event> events;
    if (const rapidjson::Value* bones = json::object(map, "bones")) readBoneTimelines(*bones, timelines);
    if (const rapidjson::Value* slots = json::object(map, "slots")) readSlotTimelines(*slots, timelines);
    // 3.8: deform -> skin -> slot -> attachment -> keys; 4.x: attachments -> skin ->
    // slot -> attachment -> {"deform": keys, "sequence": keys}.
    if (const rapidjson::Value* deform = json::object(map, "deform")) readAttachmentTimelines(*deform, timelines, false);
    if (const rapidjson::Value* attachments = json::object(map, "attachments")) {
        readAttachmentTimelines(*attachments, timelines, true);
    }
    if (const rapidjson::Value* ik = json::object(map, "ik")) readIkTimelines(*ik, timelines);
    if (const rapidjson::Value* transform = json::object(map, "transform")) {
        readTransformTimelines(*transform, timelines);
    }
    if (const rapidjson::Value* path = json::object(map, "path")) readPathTimelines(*path, timelines);
    if (const rapidjson::Value* physics = json::object(map, "physics")) readPhysicsTimelines(*physics, timelines);
    const rapidjson::Value* drawOrder = json::array(map, "drawOrder");
    if (!drawOrder) drawOrder = json::array(map, "draworder");
    if (drawOrder) {
        timelines.push_back(readDrawOrder(*drawOrder));
        kinds_.push_back("drawOrder");
    }
    if (const rapidjson::Value* keys = json::array(map, "events")) {
        events = readEvents(*keys);
        kinds_.push_back("events");
    }
    // kinds_ may hold repeats, such as "rotate" once per bone; the constructor sorts its copy and
    // drops them.
    return Animation(name, std::move(timelines), std::move(events), kinds_);
}

void AnimationJson::readBoneTimelines(const rapidjson::Value& bones, Timelines& timelines) {
    for (const auto& boneEntry : bones.GetObject()) {
        const BoneData* bone = data_.findBone(boneEntry.name.GetString());
        if (!bone || !boneEntry.value.IsObject()) {
            engine::log("SkeletonJson: %s: animation %s: no bone %s", data_.getName().c_str(), animation_.c_str(),
                        boneEntry.name.GetString());
            continue;
        }
        for (const auto& timelineEntry : boneEntry.value.GetObject()) {
            const std::string type = timelineEntry.name.GetString();
            // Inherit keys hold a name instead of numbers and no curve is read for them, so they
            // bypass the table and readKeys. A key without "inherit" counts as "normal".
            if (type == "inherit" && timelineEntry.value.IsArray()) {
                auto timeline = std::make_unique<InheritTimeline>(bone->index);
                for (const rapidjson::Value& key : timelineEntry.value.GetArray()) {
                    if (key.IsObject()) {
                        timeline->addFrame(json::number(key, "time", 0), inheritNamed(json::string(key, "inherit", "normal")));
                    }
                }
                timelines.push_back(std::move(timeline));
                kinds_.push_back(type);
                continue;
            }
            const auto kind = std::find_if(boneTimelineKinds().begin(), boneTimelineKinds().end(),
                                           [&](const BoneTimelineKind& k) { return type == k.name; });
            if (kind == boneTimelineKinds().end()) {
                unsupported_.insert("bone timelines \"" + type + "\"");
                continue;
            }
            if (!timelineEntry.value.IsArray()) continue;
            auto timeline = std::make_unique<BoneTimeline>(bone->index, kind->properties);
            // Lengths take the skeleton's scale, while angles, scales and shears stay as written:
            // with scale_ 0.5 an x of 20 becomes 10. The same factor goes on to readKeys, since
            // curve handles are in the units of the values.
            const float valueScale = kind->translation ? scale_ : 1;
            readKeys(
                *timeline, timelineEntry.value,
                [&](const rapidjson::Value& key, std::span<float> values) {
                    // The member named in fields wins. A rotation without "value" falls back to
                    // "angle" and then to 0; a "scale" key with only an "x" of 2 gives 2 and 1.
                    for (std::size_t i = 0; i < values.size(); ++i) {
                        // 3.8 writes a rotation as "angle".
                        const float fallback =
                            kind->properties[i] == BoneTimeline::Property::Rotation ? json::number(key, "angle", 0)
                                                                                     : kind->fallback;
                        values[i] = json::number(key, kind->fields[i], fallback) * valueScale;
                    }
                },
                valueScale, before4_ && kind->properties[0] == BoneTimeline::Property::Rotation);
            timelines.push_back(std::move(timeline));
            kinds_.push_back(type);
        }
    }
}

// Attachment keys hold names and get a branch of their own; colour keys go through the table and
// readKeys.
void AnimationJson::readSlotTimelines(const rapidjson::Value& slots, Timelines& timelines) {
    for (const auto& slotEntry : slots.GetObject()) {
        const SlotData* slot = data_.findSlot(slotEntry.name.GetString());
        if (!slot || !slotEntry.value.IsObject()) {
            engine::log("SkeletonJson: %s: animation %s: no slot %s", data_.getName().c_str(), animation_.c_str(),
                        slotEntry.name.GetString());
            continue;
        }
        for (const auto& timelineEntry : slotEntry.value.GetObject()) {
            const std::string type = timelineEntry.name.GetString();
            const rapidjson::Value& keys = timelineEntry.value;
            if (!keys.IsArray()) continue;
            if (type == "attachment") {
                auto timeline = std::make_unique<AttachmentTimeline>(slot->index);
                for (const rapidjson::Value& key : keys.GetArray()) {
                    // A "name" that is null or missing becomes nullopt, which keeps it apart from
                    // an empty string.
                    const rapidjson::Value* attachment = json::member(key, "name");
                    timeline->addFrame(json::number(key, "time", 0),
                                       attachment && attachment->IsString()
                                           ? std::optional<std::string>(attachment->GetString())
                                           : std::nullopt);
                }
                timelines.push_back(std::move(timeline));
                kinds_.push_back(type);
                continue;
            }
            const auto kind = std::find_if(colorTimelineKinds().begin(), colorTimelineKinds().end(),
                                           [&](const ColorTimelineKind& k) { return type == k.name; });
            if (kind == colorTimelineKinds().end()) {
                unsupported_.insert("slot timelines \"" + type + "\"");
                continue;
            }
            auto timeline = std::make_unique<ColorTimeline>(slot->index, kind->components);
            readKeys(
                *timeline, keys,
                [&](const rapidjson::Value& key, std::span<float> values) {
                    // Only "alpha" has a single channel. Its field holds a plain number instead of
                    // a colour, so it must not reach json::color.
                    if (values.size() == 1) {
                        values[0] = json::number(key, kind->field, 1);
                        return;
                    }
                    const Color color = json::color(key, kind->field, Color());
                    // How many leading channels come from the light colour: 7 - 3 = 4 for "rgba2"
                    // and 6 - 3 = 3 for "rgb2", which so leaves out alpha. Without a dark colour
                    // every channel is light, so "rgb" copies 3 and "rgba" 4.
                    const std::size_t light = kind->twoColour ? values.size() - 3 : values.size();
                    const float components[] = {color.r, color.g, color.b, color.a};
                    std::copy_n(components, light, values.begin());
                    if (kind->twoColour) {
                        const Color dark = json::color(key, "dark", Color{0, 0, 0, 1});
                        values[light] = dark.r;
                        values[light + 1] = dark.g;
                        values[light + 2] = dark.b;
                    }
                },
                1, false);
            timelines.push_back(std::move(timeline));
            kinds_.push_back(type);
        }
    }
}

// The index of the named constraint in the list, or -1 (logged).
template <typename Data>
int AnimationJson::constraintIndex(const std::vector<Data>& constraints, const char* name) const {
    // Shared by the ik, transform, path and physics readers, which must test for a negative result
    // before they use it as an index.
    const int index = indexOfNamed(constraints, name);
    if (index < 0) {
        engine::log("SkeletonJson: %s: animation %s: no constraint %s", data_.getName().c_str(), animation_.c_str(),
                    name);
    }
    return index;
}

void AnimationJson::readIkTimelines(const rapidjson::Value& constraints, Timelines& timelines) {
    for (const auto& entry : constraints.GetObject()) {
        const int index = constraintIndex(data_.getIkConstraints(), entry.name.GetString());
        if (index < 0 || !entry.value.IsArray()) continue;
        // Values and curve handles stay in the file's units here, hence the factor 1 given to
        // readKeys; scale_ is handed to the timeline instead.
        auto timeline = std::make_unique<IkConstraintTimeline>(index, scale_);
        readKeys(
            *timeline, entry.value,
            [&](const rapidjson::Value& key, std::span<float> values) {
                values[0] = json::number(key, "mix", 1);
                values[1] = json::number(key, "softness", 0);
                // Flags are no channels, so they are added beside them. readKeys runs this
                // callback once for each key it accepts, right before addFrame, which keeps the
                // n-th flags matched to the n-th frame.
                timeline->addFlags({json::boolean(key, "bendPositive", true) ? 1 : -1,
                                    json::boolean(key, "compress", false), json::boolean(key, "stretch", false)});
            },
            1, false);
        timelines.push_back(std::move(timeline));
        kinds_.push_back("ik");
    }
}

// Six channels in a fixed order: rotate, x, y, scale x, scale y, shear y. A mix given under
// neither its 4.x nor its 3.8 name ends up as 1, or as the x value where y follows x.
void AnimationJson::readTransformTimelines(const rapidjson::Value& constraints, Timelines& timelines) {
    for (const auto& entry : constraints.GetObject()) {
        const int index = constraintIndex(data_.getTransformConstraints(), entry.name.GetString());
        if (index < 0 || !entry.value.IsArray()) continue;
        auto timeline = std::make_unique<TransformConstraintTimeline>(index);
        readKeys(
            *timeline, entry.value,
            [&](const rapidjson::Value& key, std::span<float> values) {
                // 4.x names each mix; 3.8 has one per kind ("translateMix" for x and y).
                values[0] = json::number(key, "mixRotate", json::number(key, "rotateMix", 1));
                values[1] = json::number(key, "mixX", json::number(key, "translateMix", 1));
                // Falls back to the x mix, so values[1] must be set first. A "translateMix" of
                // 0.5, or a "mixX" of 0.5 without "mixY", gives 0.5 for both. The y scale below
                // follows values[3] in the same way.
                values[2] = json::number(key, "mixY", values[1]);
                values[3] = json::number(key, "mixScaleX", json::number(key, "scaleMix", 1));
                values[4] = json::number(key, "mixScaleY", values[3]);
                values[5] = json::number(key, "mixShearY", json::number(key, "shearMix", 1));
            },
            1, false);
        timelines.push_back(std::move(timeline));
        kinds_.push_back("transform");
    }
}

// Walks both layouts down to the attachment. With nested false, the entry's value is itself the
// array of deform keys; with nested true, it is an object that may hold "sequence", "deform" or
// both, each giving its own timeline. An unknown skin or slot drops just its own branch.
void AnimationJson::readAttachmentTimelines(const rapidjson::Value& skins, Timelines& timelines, bool nested) {
    for (const auto& skinEntry : skins.GetObject()) {
        const Skin* skin = data_.findSkin(skinEntry.name.GetString());
        if (!skin || !skinEntry.value.IsObject()) {
            engine::log("SkeletonJson: %s: animation %s: no skin %s", data_.getName().c_str(), animation_.c_str(),
                        skinEntry.name.GetString());
            continue;
        }
        for (const auto& slotEntry : skinEntry.value.GetObject()) {
            const SlotData* slot = data_.findSlot(slotEntry.name.GetString());
            if (!slot || !slotEntry.value.IsObject()) {
                engine::log("SkeletonJson: %s: animation %s: no slot %s", data_.getName().c_str(), animation_.c_str(),
                            slotEntry.name.GetString());
                continue;
            }
            for (const auto& entry : slotEntry.value.GetObject()) {
                const std::string name = entry.name.GetString();
                if (const rapidjson::Value* keys = nested ? json::array(entry.value, "sequence") : nullptr) {
                    // The cast gives null both for a null attachment and for one of another class,
                    // so a single test covers both. The entry's deform keys are still read after
                    // that.
                    const auto* sequence =
                        dynamic_cast<const SequenceAttachment*>(skin->getAttachment(slot->index, name));
                    if (!sequence) {
                        engine::log("SkeletonJson: %s: animation %s: slot %s has no picture sequence %s",
                                    data_.getName().c_str(), animation_.c_str(), slot->name.c_str(), name.c_str());
                    } else {
                        timelines.push_back(readSequenceKeys(*keys, slot->index, *sequence));
                        kinds_.push_back("sequence");
                    }
                }
                const rapidjson::Value* keys = nested ? json::array(entry.value, "deform") : &entry.value;
                if (!keys || !keys->IsArray()) continue;
                const auto* vertices = dynamic_cast<const VertexAttachment*>(skin->getAttachment(slot->index, name));
                if (!vertices) {
                    engine::log("SkeletonJson: %s: animation %s: slot %s has no mesh %s to deform",
                                data_.getName().c_str(), animation_.c_str(), slot->name.c_str(), name.c_str());
                    continue;
                }
                timelines.push_back(readDeform(*keys, slot->index, *vertices));
                kinds_.push_back("deform");
            }
        }
    }
}

std::unique_ptr<Timeline> AnimationJson::readSequenceKeys(const rapidjson::Value& keys, int slot,
                                                          const SequenceAttachment& sequence) {
    using Mode = SequenceTimeline::Mode;
    static const std::pair<const char*, Mode> modes[] = {
        {"hold", Mode::Hold},        {"once", Mode::Once},
        {"loop", Mode::Loop},        {"pingpong", Mode::Pingpong},
        {"onceReverse", Mode::OnceReverse}, {"loopReverse", Mode::LoopReverse},
        {"pingpongReverse", Mode::PingpongReverse}};
    auto timeline = std::make_unique<SequenceTimeline>(slot, sequence);
    for (const rapidjson::Value& key : keys.GetArray()) {
        SequenceTimeline::Key read;
        const std::string mode = json::string(key, "mode", "hold");
        // An unknown mode name matches nothing and leaves the default mode of Key in place.
        for (const auto& [modeName, value] : modes) {
            if (mode == modeName) read.mode = value;
        }
        read.frame = std::max(json::integer(key, "index", 0), 0);
        read.delay = json::number(key, "delay", 0);
        timeline->addFrame(json::number(key, "time", 0), read);
    }
    return timeline;
}

// Each frame holds a whole list of offsets, which does not fit the few channels of readKeys. So
// this method makes its own two passes: frames first, then one curve for each gap between frames.
std::unique_ptr<Timeline> AnimationJson::readDeform(const rapidjson::Value& keys, int slot,
                                                    const VertexAttachment& attachment) {
    // Offsets of the setup vertices, or of every bone's part of a weighted vertex.
    const std::size_t count = attachment.getOffsetCount();
    auto timeline = std::make_unique<DeformTimeline>(slot, attachment, count);
    // The keys that became frames, so read[i] belongs to frame i. If the second of three keys is
    // refused, the first key's curve has to run to the third key, which is then frame 1.
    std::vector<const rapidjson::Value*> read;
    for (const rapidjson::Value& key : keys.GetArray()) {
        if (!key.IsObject()) continue;
        const float time = json::number(key, "time", 0);
        // The numbers given are x, y pairs from the number at "offset" on.
        const int offset = json::integer(key, "offset", 0);
        // A key without "vertices" is accepted: the empty list passes the check below and adds a
        // frame of default offsets.
        const std::vector<float> numbers = json::numbers(key, "vertices").value_or(std::vector<float>());
        // There are count pairs, so count * 2 numbers. With 4 pairs, an offset of 6 and 2 numbers
        // just fit, while 3 numbers would write past the end. The sign is tested first because a
        // negative offset would turn huge in the cast.
        if (offset < 0 || static_cast<std::size_t>(offset) + numbers.size() > count * 2) {
            engine::log("SkeletonJson: %s: animation %s: a deform key at %g names vertices the mesh %s lacks; left out",
                        data_.getName().c_str(), animation_.c_str(), static_cast<double>(time),
                        attachment.getName().c_str());
            continue;
        }
        std::vector<engine::Vec2> offsets(count);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // Even places are x and odd ones y, so an offset of 3 starts at the y of pair 1. Pairs
            // outside the given run keep their default value.
            const std::size_t at = static_cast<std::size_t>(offset) + i;
            (at % 2 == 0 ? offsets[at / 2].x : offsets[at / 2].y) = numbers[i] * scale_;
        }
        timeline->addFrame(time, std::move(offsets));
        read.push_back(&key);
    }
    // Adding 1 to frame, instead of taking 1 from the size, keeps an empty list from wrapping
    // round. The last key has no next frame, so its curve is not read.
    for (std::size_t frame = 0; frame + 1 < read.size(); ++frame) {
        // The curve runs from 0 to 1, the share of the way from one list of offsets to the next,
        // so channel 0 serves all vertices and no scale applies.
        timeline->setCurve(frame, curveOf(*read[frame], 0, timeline->getFrameTime(frame), 0,
                                          timeline->getFrameTime(frame + 1), 1, 1));
    }
    return timeline;
}

void AnimationJson::readPathTimelines(const rapidjson::Value& constraints, Timelines& timelines) {
    using Part = PathConstraintTimeline::Part;
    using Data = PathConstraintData;
    for (const auto& entry : constraints.GetObject()) {
        const int index = constraintIndex(data_.getPathConstraints(), entry.name.GetString());
        if (index < 0 || !entry.value.IsObject()) continue;
        const Data& path = data_.getPathConstraints()[static_cast<std::size_t>(index)];
        for (const auto& part : entry.value.GetObject()) {
            const std::string type = part.name.GetString();
            if (!part.value.IsArray()) continue;
            if (type == "position" || type == "spacing") {
                const bool position = type == "position";
                // Only values in pixels are lengths. With scale_ 0.5 a position of 100 pixels
                // becomes 50, but a position of 0.5 in another mode stays 0.5, and so do its curve
                // handles.
                const bool pixels = position ? path.positionInPixels() : path.spacingInPixels();
                const float valueScale = pixels ? scale_ : 1;
                auto timeline = std::make_unique<PathConstraintTimeline>(index, position ? Part::Position : Part::Spacing);
                readKeys(
                    *timeline, part.value,
                    [&](const rapidjson::Value& key, std::span<float> values) {
                        // 4.x keys "value", 3.8 the part's own name.
                        values[0] = json::number(key, "value", json::number(key, type.c_str(), 0)) * valueScale;
                    },
                    valueScale, false);
                timelines.push_back(std::move(timeline));
            } else if (type == "mix") {
                auto timeline = std::make_unique<PathConstraintTimeline>(index, Part::Mix);
                readKeys(
                    *timeline, part.value,
                    [&](const rapidjson::Value& key, std::span<float> values) {
                        values[0] = json::number(key, "mixRotate", json::number(key, "rotateMix", 1));
                        values[1] = json::number(key, "mixX", json::number(key, "translateMix", 1));
                        values[2] = json::number(key, "mixY", values[1]);
                    },
                    1, false);
                timelines.push_back(std::move(timeline));
            } else {
                unsupported_.insert("path timelines \"" + type + "\"");
                // Passes over the shared line below, so a part that gave no timeline does not add
                // "path" to the kinds.
                continue;
            }
            kinds_.push_back("path");
        }
    }
}

// Keys settings of one constraint or of all at once. For all, the index -1 is passed on to the
// timelines, so here it is a valid value and not just a failed search.
void AnimationJson::readPhysicsTimelines(const rapidjson::Value& constraints, Timelines& timelines) {
    using Setting = PhysicsConstraintTimeline::Setting;
    static const std::pair<const char*, Setting> settings[] = {
        {"inertia", Setting::Inertia}, {"strength", Setting::Strength}, {"damping", Setting::Damping},
        {"mass", Setting::Mass},       {"wind", Setting::Wind},         {"gravity", Setting::Gravity},
        {"mix", Setting::Mix}};
    for (const auto& entry : constraints.GetObject()) {
        // Keys under the name "" are for every constraint.
        const std::string name = entry.name.GetString();
        const int index = name.empty() ? -1 : constraintIndex(data_.getPhysicsConstraints(), name.c_str());
        // -1 stands for either "all constraints" or "not found"; the name tells them apart, and a
        // named entry with -1 is dropped.
        if ((!name.empty() && index < 0) || !entry.value.IsObject()) continue;
        for (const auto& part : entry.value.GetObject()) {
            const std::string type = part.name.GetString();
            if (!part.value.IsArray()) continue;
            // A reset acts once when playback passes it, so just its time is kept and there is no
            // value or curve to read.
            if (type == "reset") {
                auto timeline = std::make_unique<PhysicsResetTimeline>(index);
                for (const rapidjson::Value& key : part.value.GetArray()) {
                    if (key.IsObject()) timeline->addFrame(json::number(key, "time", 0));
                }
                timelines.push_back(std::move(timeline));
                kinds_.push_back("physics");
                continue;
            }
            const auto setting = std::find_if(std::begin(settings), std::end(settings),
                                              [&](const auto& known) { return type == known.first; });
            if (setting == std::end(settings)) {
                unsupported_.insert("physics timelines \"" + type + "\"");
                continue;
            }
            auto timeline = std::make_unique<PhysicsConstraintTimeline>(index, setting->second);
            readKeys(
                *timeline, part.value,
                [](const rapidjson::Value& key, std::span<float> values) { values[0] = json::number(key, "value", 0); },
                1, false);
            timelines.push_back(std::move(timeline));
            kinds_.push_back("physics");
        }
    }
}

// Fills a timeline in two passes, because a curve needs the time and value of its own frame and of
// the next. The callback turns one key into channel values; valueScale is the factor it has
// applied, needed again for the handles; angles makes each key turn the short way from the one
// before.
void AnimationJson::readKeys(CurveTimeline& timeline, const rapidjson::Value& keys, const KeyValues& values,
                             float valueScale, bool angles) {
    std::vector<const rapidjson::Value*> read;
    // The most channels a timeline keys: a two-colour tint's seven.
    std::array<float, 7> frame{};
    // A view of the first getChannelCount() floats of the array, so a kind with more than seven
    // channels would need a longer array.
    const std::span<float> channels(frame.data(), timeline.getChannelCount());
    for (const rapidjson::Value& key : keys.GetArray()) {
        if (!key.IsObject()) continue;
        const std::size_t count = timeline.getFrameCount();
        // The buffer is shared by all keys, so the callback must write every channel, or a value
        // of the previous key would stay in it.
        values(key, channels);
        if (angles && count > 0) {
            // The stored value is already unwrapped, so turns add up. Keys at 170, -170 and -50
            // become 170, 190 and 310: the first step is wrap(-340) = 20, the second wrap(-240) =
            // 120. Going from 170 straight to -170 would turn 340 degrees the other way.
            const float previous = timeline.getFrameValue(count - 1, 0);
            channels[0] = previous + angle::wrap(channels[0] - previous);
        }
        timeline.addFrame(json::number(key, "time", 0), channels);
        // Holds just the keys that became frames, so that places in read are also frame numbers in
        // the second pass.
        read.push_back(&key);
    }
    for (std::size_t frameIndex = 0; frameIndex + 1 < read.size(); ++frameIndex) {
        readCurve(timeline, frameIndex, *read[frameIndex], valueScale);
    }
}

// Sets one curve per channel for the stretch from this frame to the next, which must exist. A key
// without "curve" returns at once, leaving the timeline's own default for the stretch.
void AnimationJson::readCurve(CurveTimeline& timeline, std::size_t frame, const rapidjson::Value& key,
                              float valueScale) {
    if (!json::member(key, "curve")) return;
    const float t0 = timeline.getFrameTime(frame);
    const float t1 = timeline.getFrameTime(frame + 1);
    for (std::size_t c = 0; c < timeline.getChannelCount(); ++c) {
        timeline.setCurve(frame, c,
                          curveOf(key, c, t0, timeline.getFrameValue(frame, c), t1, timeline.getFrameValue(frame + 1, c),
                                  valueScale));
    }
}

// Picks the curve from the forms a key may use: none, a word, a number with "c2" to "c4", or an
// array. A form it cannot use becomes linear instead of failing the key. The end times and values
// matter only for 4.x handles, which are absolute.
Curve AnimationJson::curveOf(const rapidjson::Value& key, std::size_t channel, float t0, float v0, float t1, float v1,
                             float valueScale) const {
    const rapidjson::Value* curve = json::member(key, "curve");
    if (!curve) return Curve::linear();
    if (curve->IsString()) {
        return std::string(curve->GetString()) == "stepped" ? Curve::stepped() : Curve::linear();
    }
    // Before 4.0 handles are fractions of the way between the keys, shared by every channel.
    if (curve->IsNumber()) {
        // The number is the first of four; the others stand in members of their own. A "curve" of
        // 0.25 with a "c3" of 0.75 gives normalised(0.25, 0, 0.75, 1).
        return Curve::normalised(curve->GetFloat(), json::number(key, "c2", 0), json::number(key, "c3", 1),
                                 json::number(key, "c4", 1));
    }
    const auto handles = json::numbers(key, "curve");
    if (!handles) return Curve::linear();
    if (before4_) {
        return handles->size() == 4 ? Curve::normalised((*handles)[0], (*handles)[1], (*handles)[2], (*handles)[3])
                                    : Curve::linear();
    }
    // 4.x: four numbers per channel, the handles' times and values.
    if (channel * 4 + 4 > handles->size()) return Curve::linear();
    // Channel 1 reads numbers 4 to 7, so it needs an array of at least 8; the check above makes a
    // channel without its full four linear.
    const float* h = handles->data() + channel * 4;
    // Handle times stay as they are, but handle values must take the factor already in v0 and v1:
    // with 0.5, a handle at 40 between keys at 20 and 60 becomes 20 between 10 and 30.
    return Curve::bezier(t0, v0, h[0], h[1] * valueScale, h[2], h[3] * valueScale, t1, v1);
}

// Turns each key's slot moves into a full order, in which order[place] is the index of the slot at
// that place. With four slots and slot 2 moved by -2, the walk sets 0 and 1 aside, puts 2 at place
// 0, sets 3 aside and fills the gaps, giving 2, 0, 1, 3.
std::unique_ptr<Timeline> AnimationJson::readDrawOrder(const rapidjson::Value& keys) {
    auto timeline = std::make_unique<DrawOrderTimeline>();
    const std::size_t slotCount = data_.getSlots().size();
    for (const rapidjson::Value& key : keys.GetArray()) {
        const float time = json::number(key, "time", 0);
        const rapidjson::Value* offsets = json::array(key, "offsets");
        if (!offsets) {
            // A key without moves is stored as an empty list, not as the setup order written out.
            timeline->addFrame(time, {});
            continue;
        }
        std::vector<std::pair<int, int>> moves;
        bool broken = false;
        for (const rapidjson::Value& offset : offsets->GetArray()) {
            const SlotData* slot = data_.findSlot(json::string(offset, "slot", ""));
            // An offset that is there but no whole number in range breaks the key.
            const int shift = json::integer(offset, "offset", json::member(offset, "offset") ? kNoPlace : 0);
            if (!slot || shift == kNoPlace) broken = true;
            else moves.emplace_back(slot->index, shift);
        }
        // Sorted by slot index, which both the search for repeats and the single upward walk of
        // original rely on.
        std::sort(moves.begin(), moves.end());
        // A slot moved twice would take two places and leave one empty.
        const auto twice = std::adjacent_find(moves.begin(), moves.end(),
                                              [](const auto& a, const auto& b) { return a.first == b.first; });
        if (twice != moves.end()) broken = true;
        // Moved slots take their new places; the others fill the gaps in their setup order.
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        int original = 0;
        for (std::size_t m = 0; !broken && m < moves.size(); ++m) {
            const auto [slot, offset] = moves[m];
            while (original < slot) unchanged.push_back(original++);
            // original equals the moved slot here, so an offset counts from the slot's setup
            // place, whatever earlier moves did.
            const long place = static_cast<long>(original) + offset;
            // The place must exist and still be free. Slot 0 moved by 1 and slot 1 moved by 0 both
            // want place 1, so such a key is dropped whole.
            if (place < 0 || place >= static_cast<long>(slotCount) || order[static_cast<std::size_t>(place)] >= 0) {
                broken = true;
                break;
            }
            order[static_cast<std::size_t>(place)] = original++;
        }
        if (broken) {
            engine::log("SkeletonJson: %s: animation %s: a draw order key at %g is broken; left out",
                        data_.getName().c_str(), animation_.c_str(), static_cast<double>(time));
            continue;
        }
        while (original < static_cast<int>(slotCount)) unchanged.push_back(original++);
        // Each move keeps one slot out of unchanged and fills one place, so there are as many gaps
        // as unchanged slots and next cannot run past the end.
        auto next = unchanged.begin();
        for (int& place : order) {
            if (place < 0) place = *next++;
        }
        timeline->addFrame(time, std::move(order));
    }
    return timeline;
}

// Each event starts as a copy of its definition, so values the key leaves out keep the defined
// ones. The keys stay in file order here; the constructor of Animation sorts them by time.
std::vector<Event> AnimationJson::readEvents(const rapidjson::Value& keys) {
    std::vector<Event> events;
    for (const rapidjson::Value& key : keys.GetArray()) {
        const std::string name = json::string(key, "name", "");
        const Event* definition = data_.findEvent(name);
        if (!definition) {
            engine::log("SkeletonJson: %s: animation %s: no event %s", data_.getName().c_str(), animation_.c_str(),
                        name.c_str());
            continue;
        }
        Event event = *definition;
        event.time = json::number(key, "time", 0);
        event.intValue = json::integer(key, "int", definition->intValue);
        event.floatValue = json::number(key, "float", definition->floatValue);
        event.stringValue = json::string(key, "string", definition->stringValue);
        events.push_back(std::move(event));
    }
    return events;
}

} // namespace spine
