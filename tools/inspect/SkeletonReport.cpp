#include "tools/inspect/SkeletonReport.h"

#include "tools/inspect/JsonOut.h"

#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/SequenceAttachment.h"
#include "spine/Skeleton.h"

#include <memory>

namespace inspect {

namespace {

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

const char* blendName(spine::BlendMode blend) {
    switch (blend) {
    case spine::BlendMode::Normal: return "normal";
    case spine::BlendMode::Additive: return "additive";
    case spine::BlendMode::Multiply: return "multiply";
    case spine::BlendMode::Screen: return "screen";
    }
    return "normal";
}

std::string attachmentType(const spine::Attachment& attachment) {
    if (const auto* mesh = dynamic_cast<const spine::MeshAttachment*>(&attachment)) {
        return mesh->isWeighted() ? "weighted mesh" : "mesh";
    }
    if (const auto* sequence = dynamic_cast<const spine::SequenceAttachment*>(&attachment)) {
        return "sequence of " + std::to_string(sequence->getFrameCount());
    }
    if (dynamic_cast<const spine::ClippingAttachment*>(&attachment)) return "clipping";
    if (dynamic_cast<const spine::PathAttachment*>(&attachment)) return "path";
    return dynamic_cast<const spine::RegionAttachment*>(&attachment) ? "region" : "other";
}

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
        if (bone.parent >= 0) writeString(out, data.getBones()[static_cast<std::size_t>(bone.parent)].name);
        else out.Null();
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
    out.EndObject();
}

} // namespace

bool skeletonReport(const spine::SkeletonData& data, const std::optional<PoseRequest>& pose, std::string& json,
                    std::string& error) {
    // The report reads the data, the skeleton shares it.
    const std::shared_ptr<const spine::SkeletonData> shared(&data, [](const spine::SkeletonData*) {});
    spine::Skeleton skeleton(shared);
    rapidjson::StringBuffer buffer;
    JsonOut out(buffer);
    out.SetIndent(' ', 2);
    if (pose) {
        const spine::Animation* animation = data.findAnimation(pose->animation);
        if (!animation) {
            error = "no animation \"" + pose->animation + "\"";
            return false;
        }
        animation->apply(skeleton, std::min(std::max(pose->time, 0.f), animation->getDuration()));
        skeleton.updateWorldTransform();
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
