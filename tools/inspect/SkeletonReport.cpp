/*
 * Turns loaded skeleton data into JSON text in one of two shapes: a listing of the setup data, or
 * the world state after an animation has been played to a time. skeletonReport is the way in: it
 * builds a skeleton over the caller's data, puts on the requested skins, then either poses it and
 * hands it to writePose or runs the listing writers in turn. The writers share one JsonOut over a
 * single string buffer, so the order of their calls is the order of the output, and each has to
 * close the arrays and objects it opens. Names are checked before anything is written, and the
 * caller's string is filled only once the document is complete.
 */
#include "tools/inspect/SkeletonReport.h"

#include "tools/inspect/JsonOut.h"

#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/SequenceAttachment.h"
#include "spine/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace inspect {

namespace {

// The switch lists the enumerators without a default, so a compiler can warn when one is added.
// The return after it covers a value outside the enumeration, which is reported as "normal".
const char* inheritName(spine::Inherit inherit) {
    switch (inherit) {
    case spine::Inherit::Normal: return "normal";
    case spine::Inherit::OnlyTranslation: return "onlyTranslation";
    case spine::Inherit::NoRotationOrReflection: return "noRotationOrReflection";
    case spine::Inherit::NoScale: return "noScale";
    case spine::Inherit::NoScaleOrReflection: return "noScaleOrReflection";
    }
    return "normal";
}

// Built like inheritName: a new enumerator needs its own case here, or it is reported as "normal".
const char* blendName(spine::BlendMode blend) {
    switch (blend) {
    case spine::BlendMode::Normal: return "normal";
    case spine::BlendMode::Additive: return "additive";
    case spine::BlendMode::Multiply: return "multiply";
    case spine::BlendMode::Screen: return "screen";
    }
    return "normal";
}

// The first matching cast wins, so the order decides the name of an object that is of more than
// one of these types. Meshes are tested first and split by whether they carry bone weights. A kind
// that none of the casts knows becomes "other" rather than an error.
std::string attachmentType(const spine::Attachment& attachment) {
    if (const auto* mesh = dynamic_cast<const spine::MeshAttachment*>(&attachment)) {
        return mesh->isWeighted() ? "weighted mesh" : "mesh";
    }
    if (const auto* sequence = dynamic_cast<const spine::SequenceAttachment*>(&attachment)) {
        // The frame count is part of the type's text: a sequence with 8 frames reads "sequence of
        // 8".
        return "sequence of " + std::to_string(sequence->getFrameCount());
    }
    if (dynamic_cast<const spine::ClippingAttachment*>(&attachment)) return "clipping";
    if (dynamic_cast<const spine::PathAttachment*>(&attachment)) return "path";
    return dynamic_cast<const spine::RegionAttachment*>(&attachment) ? "region" : "other";
}

// Turns bone indices into names, so that a reader need not count through the bone list. The lookup
// has no range check: the indices must come from the same data.
void writeNames(JsonOut& out, const spine::SkeletonData& data, const std::vector<int>& bones) {
    out.StartArray();
    for (const int bone : bones) writeString(out, data.getBones()[static_cast<std::size_t>(bone)].name);
    out.EndArray();
}

void writeBones(JsonOut& out, const spine::SkeletonData& data) {
    out.Key("bones");
    out.StartArray();
    for (const spine::BoneData& bone : data.getBones()) {
        out.StartObject();
        out.Key("name");
        writeString(out, bone.name);
        out.Key("parent");
        // A negative parent index marks a bone without a parent. It is written as null, which
        // keeps the key present for each bone.
        if (bone.parent >= 0) writeString(out, data.getBones()[static_cast<std::size_t>(bone.parent)].name);
        else out.Null();
        // The key and value pairs are written in the order they stand here. The values are the
        // bone's setup pose, relative to its parent, not world positions.
        const std::pair<const char*, float> numbers[] = {
            {"length", bone.length},          {"x", bone.setup.x},           {"y", bone.setup.y},
            {"rotation", bone.setup.rotation}, {"scaleX", bone.setup.scaleX}, {"scaleY", bone.setup.scaleY},
            {"shearX", bone.setup.shearX},     {"shearY", bone.setup.shearY}};
        for (const auto& [key, value] : numbers) {
            out.Key(key);
            writeNumber(out, value);
        }
        out.Key("inherit");
        out.String(inheritName(bone.inherit));
        out.EndObject();
    }
    out.EndArray();
}

void writeSlots(JsonOut& out, const spine::SkeletonData& data) {
    out.Key("slots");
    out.StartArray();
    for (const spine::SlotData& slot : data.getSlots()) {
        out.StartObject();
        out.Key("name");
        writeString(out, slot.name);
        out.Key("bone");
        writeString(out, data.getBones()[static_cast<std::size_t>(slot.bone)].name);
        out.Key("attachment");
        // An empty name means that the slot shows nothing in the setup pose; null keeps that apart
        // from an attachment's name.
        if (slot.attachment.empty()) out.Null();
        else writeString(out, slot.attachment);
        out.Key("blend");
        out.String(blendName(slot.blend));
        out.Key("color");
        out.StartArray();
        for (const float c : {slot.color.r, slot.color.g, slot.color.b, slot.color.a}) writeNumber(out, c);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

void writeSkins(JsonOut& out, const spine::SkeletonData& data) {
    out.Key("skins");
    out.StartArray();
    for (const spine::Skin& skin : data.getSkins()) {
        out.StartObject();
        out.Key("name");
        writeString(out, skin.getName());
        out.Key("attachments");
        out.StartObject();
        for (const auto& [slot, attachments] : skin.getAttachments()) {
            // The slot's name serves as a key here. Inside an object RapidJSON's writer takes
            // values alternately as name and value, so a plain string in the name's place does the
            // work of Key(). The same holds for the attachment names below; a value left out would
            // shift the pairs.
            writeString(out, data.getSlots()[static_cast<std::size_t>(slot)].name);
            out.StartObject();
            for (const auto& [name, attachment] : attachments) {
                writeString(out, name);
                writeString(out, attachmentType(*attachment));
            }
            out.EndObject();
        }
        out.EndObject();
        out.EndObject();
    }
    out.EndArray();
}

// The constraints are grouped by kind, so their place in this array is not the order in which they
// are applied. The "order" number carries that.
void writeConstraints(JsonOut& out, const spine::SkeletonData& data) {
    out.Key("constraints");
    out.StartArray();
    for (const spine::IkConstraintData& ik : data.getIkConstraints()) {
        out.StartObject();
        out.Key("type");
        out.String("ik");
        out.Key("name");
        writeString(out, ik.name);
        out.Key("order");
        out.Int(ik.order);
        out.Key("bones");
        writeNames(out, data, ik.bones);
        out.Key("target");
        writeString(out, data.getBones()[static_cast<std::size_t>(ik.target)].name);
        out.Key("mix");
        writeNumber(out, ik.setup.mix);
        out.Key("bendPositive");
        // The direction is a signed number and comes out as a flag: 1 gives true, -1 gives false.
        out.Bool(ik.setup.bendDirection > 0);
        out.EndObject();
    }
    for (const spine::TransformConstraintData& transform : data.getTransformConstraints()) {
        out.StartObject();
        out.Key("type");
        out.String("transform");
        out.Key("name");
        writeString(out, transform.name);
        out.Key("order");
        out.Int(transform.order);
        out.Key("bones");
        writeNames(out, data, transform.bones);
        out.Key("target");
        writeString(out, data.getBones()[static_cast<std::size_t>(transform.target)].name);
        out.Key("local");
        out.Bool(transform.local);
        out.Key("relative");
        out.Bool(transform.relative);
        out.EndObject();
    }
    for (const spine::PathConstraintData& path : data.getPathConstraints()) {
        out.StartObject();
        out.Key("type");
        out.String("path");
        out.Key("name");
        writeString(out, path.name);
        out.Key("order");
        out.Int(path.order);
        out.Key("bones");
        writeNames(out, data, path.bones);
        out.Key("target");
        // For a path constraint "target" names a slot, not a bone as in the two kinds above, so
        // the index is looked up in the slot list.
        writeString(out, data.getSlots()[static_cast<std::size_t>(path.slot)].name);
        out.EndObject();
    }
    out.EndArray();
}

void writeAnimations(JsonOut& out, const spine::SkeletonData& data) {
    out.Key("animations");
    out.StartArray();
    for (const spine::Animation& animation : data.getAnimations()) {
        out.StartObject();
        out.Key("name");
        writeString(out, animation.getName());
        out.Key("duration");
        writeNumber(out, animation.getDuration());
        out.Key("timelines");
        out.StartArray();
        for (const std::string& kind : animation.getTimelineKinds()) writeString(out, kind);
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
}

// Writes [r, g, b, a], or [r, g, b] for a slot's dark colour, which is reported without an alpha.
void writeColor(JsonOut& out, const spine::Color& color, bool withAlpha) {
    out.StartArray();
    for (const float c : {color.r, color.g, color.b}) writeNumber(out, c);
    if (withAlpha) writeNumber(out, color.a);
    out.EndArray();
}

// Slots in the data's order, each with its place in the draw order.
void writeSlotPoses(JsonOut& out, const spine::Skeleton& skeleton) {
    // Inverts the draw order, which lists slots from back to front, into a table from a slot's
    // data index to its place. If the draw order holds the slots with indices 2, 0, 1, then
    // places[2] is 0, places[0] is 1 and places[1] is 2.
    std::vector<std::size_t> places(skeleton.getSlots().size());
    for (std::size_t i = 0; i < skeleton.getDrawOrder().size(); ++i) {
        places[static_cast<std::size_t>(skeleton.getDrawOrder()[i]->getData().index)] = i;
    }
    // One buffer serves all the slots, to spare an allocation for each. The loop below prints its
    // whole content, so this relies on computeWorldVertices replacing what the slot before left
    // there.
    std::vector<engine::Vec2> vertices;
    out.Key("slots");
    out.StartArray();
    for (const spine::Slot& slot : skeleton.getSlots()) {
        out.StartObject();
        out.Key("name");
        writeString(out, slot.getData().name);
        out.Key("drawOrder");
        out.Uint64(places[static_cast<std::size_t>(slot.getData().index)]);
        out.Key("color");
        writeColor(out, slot.getColor(), true);
        out.Key("dark");
        // Whether there is a dark colour is a matter of the slot's data; its present value is read
        // from the slot itself, since an animation may have changed it.
        if (slot.getData().darkColor) writeColor(out, slot.getDarkColor(), false);
        else out.Null();
        const spine::Attachment* attachment = slot.getAttachment();
        out.Key("attachment");
        if (attachment) writeString(out, attachment->getName());
        else out.Null();
        if (attachment) {
            // Name and type describe the attachment set on the slot, while the vertices come from
            // the one shown for it. For a sequence the type can therefore say "sequence of 8"
            // beside the corners of a single frame.
            const spine::Attachment& shown = attachment->shownFor(slot);
            out.Key("type");
            writeString(out, attachmentType(*attachment));
            out.Key("vertices");
            out.StartArray();
            // An inactive bone leaves the array empty, but the key is still written, so a reader
            // finds "vertices" wherever there is an attachment.
            if (slot.getBone().isActive()) {
                shown.computeWorldVertices(skeleton, slot, vertices);
                for (const engine::Vec2& vertex : vertices) {
                    out.StartArray();
                    writeNumber(out, vertex.x);
                    writeNumber(out, vertex.y);
                    out.EndArray();
                }
            }
            out.EndArray();
        }
        out.EndObject();
    }
    out.EndArray();
}

// Only reads the skeleton: the world transforms must be up to date before the call, which pose()
// sees to as its last step.
void writePose(JsonOut& out, const spine::Skeleton& skeleton) {
    out.StartObject();
    out.Key("bones");
    out.StartArray();
    for (const spine::Bone& bone : skeleton.getBones()) {
        const engine::AffineTransform& world = bone.getWorldTransform();
        out.StartObject();
        out.Key("name");
        writeString(out, bone.getData().name);
        const std::pair<const char*, float> numbers[] = {{"worldX", world.tx}, {"worldY", world.ty}, {"a", world.a},
                                                         {"b", world.b},       {"c", world.c},       {"d", world.d}};
        for (const auto& [key, value] : numbers) {
            out.Key(key);
            writeNumber(out, value);
        }
        out.EndObject();
    }
    out.EndArray();
    writeSlotPoses(out, skeleton);
    out.EndObject();
}

// Plays the animation up to the time as the game would: at the frame step, so that
// physics swings as it does on a page; in one step when nothing simulates.
void pose(spine::Skeleton& skeleton, const spine::Animation& animation, float time) {
    const bool simulates = !skeleton.getPhysicsConstraints().empty();
    // Rounded up, so a remainder gets a step of its own: 0.04 s is 2.4 frames and takes 3 steps.
    // With physics and a time of 0 the result is 0 steps, which leads to the single application
    // below. The cap of 216000 steps ends a longer animation at about 3600 s.
    const int steps = simulates ? std::min(static_cast<int>(std::ceil(time / POSE_STEP)), MAX_POSE_STEPS) : 0;
    for (int step = 1; step <= steps; ++step) {
        const float at = std::min(time, static_cast<float>(step) * POSE_STEP);
        // The step's length is the difference of two clamped times, so the lengths add up to the
        // time asked for and the last may be shorter. For 0.04 s they are about 0.0167, 0.0167 and
        // 0.0067.
        skeleton.update(at - std::min(time, static_cast<float>(step - 1) * POSE_STEP));
        // World transforms are computed from the local pose, so they have to follow the animation.
        // They are needed in each step, not just the last, because simulated motion builds on the
        // step before.
        animation.apply(skeleton, at);
        skeleton.updateWorldTransform();
    }
    if (steps == 0) {
        animation.apply(skeleton, time);
        skeleton.updateWorldTransform();
    }
}

} // namespace

// On failure `json` is left as it was and `error` says why; on success `error` is not touched.
bool skeletonReport(const spine::SkeletonData& data, const std::vector<std::string>& skins,
                    const std::optional<PoseRequest>& request, std::string& json, std::string& error) {
    // The report reads the data, the skeleton shares it.
    const std::shared_ptr<const spine::SkeletonData> shared(&data, [](const spine::SkeletonData*) {});
    // The pointer above has a deleter that does nothing, so ownership stays with the caller and
    // the data is not freed when the skeleton goes. The data only has to outlive this call.
    spine::Skeleton skeleton(shared);
    // All names are checked before any skin is worn, and the first unknown one ends the report
    // with its name in the message.
    for (const std::string& skin : skins) {
        if (!data.findSkin(skin)) {
            error = "no skin \"" + skin + "\"";
            return false;
        }
    }
    if (!skins.empty()) {
        skeleton.setSkins(skins);
        // Changing skins can change which attachments and bones take part, so the transforms are
        // computed again before the bounds or a pose are read from them.
        skeleton.updateWorldTransform();
    }
    rapidjson::StringBuffer buffer;
    JsonOut out(buffer);
    out.SetIndent(' ', 2);
    if (request) {
        const spine::Animation* animation = data.findAnimation(request->animation);
        if (!animation) {
            error = "no animation \"" + request->animation + "\"";
            return false;
        }
        // The time is held between 0 and the animation's duration: on a 2 s animation, -1 gives
        // the pose at 0 and 5 gives the one at 2. Nothing loops.
        pose(skeleton, *animation, std::min(std::max(request->time, 0.f), animation->getDuration()));
        writePose(out, skeleton);
        json = buffer.GetString();
        return true;
    }
    out.StartObject();
    out.Key("version");
    writeString(out, data.getVersion());
    writeBones(out, data);
    writeSlots(out, data);
    writeSkins(out, data);
    writeConstraints(out, data);
    writeAnimations(out, data);
    // No animation has been applied on this branch, so the box is that of the setup pose in the
    // chosen skins.
    const engine::Rect box = skeleton.getBounds();
    out.Key("bounds");
    out.StartObject();
    const std::pair<const char*, float> numbers[] = {
        {"x", box.origin.x}, {"y", box.origin.y}, {"width", box.size.width}, {"height", box.size.height}};
    for (const auto& [key, value] : numbers) {
        out.Key(key);
        writeNumber(out, value);
    }
    out.EndObject();
    out.EndObject();
    json = buffer.GetString();
    return true;
}

} // namespace inspect
