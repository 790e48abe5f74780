/*
 * Builds SkeletonData from JSON: readFile loads the text, and readText parses it and runs the
 * section readers in turn. Their order matters, since later sections name items of earlier ones:
 * slots name bones, constraints name bones or slots, skins name all of these, and linked meshes
 * wait until every skin is read. A broken bone or slot refuses the whole skeleton, while a broken
 * constraint or attachment is only left out. Positions and lengths are multiplied by scale_ as
 * they are read; angles, scale factors and mixes are not. State for the current file is kept in
 * members that readText sets anew.
 */
#include "spine/SkeletonJson.h"

#include "spine/AnimationJson.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/Clipper.h"
#include "spine/JsonValues.h"
#include "spine/PathAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/RegionAttachment.h"
#include "spine/SequenceAttachment.h"
#include "spine/SkeletonLimits.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace spine {

namespace {

// A blend name it does not know counts as normal, so it never fails a file.
BlendMode blendFrom(const std::string& name) {
    if (name == "additive") return BlendMode::Additive;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    return BlendMode::Normal;
}

// -1 when there is no bone of that name.
int boneIndex(const SkeletonData& data, const std::string& name) {
    const BoneData* bone = data.findBone(name);
    return bone ? bone->index : -1;
}

// A section for which json::array gives nothing counts as 0, so withinLimits can add up sections
// that a file leaves out.
std::size_t sizeOf(const rapidjson::Value& root, const char* key) {
    const rapidjson::Value* values = json::array(root, key);
    return values ? values->Size() : 0;
}

} // namespace

// Runs on the parsed document before any of it becomes skeleton data, so an oversized file is
// refused before the section readers allocate for it.
bool SkeletonJson::withinLimits(const rapidjson::Value& root) const {
    // Logs and gives false, so that each check can refuse in a single return.
    const auto refuse = [&](const char* what, std::size_t count, std::size_t limit) {
        engine::log("SkeletonJson: %s has %zu %s, more than the %zu a skeleton may have; refused", name_.c_str(),
                    count, what, limit);
        return false;
    };
    if (const std::size_t bones = sizeOf(root, "bones"); bones > limits::MAX_BONES) {
        return refuse("bones", bones, limits::MAX_BONES);
    }
    if (const std::size_t slots = sizeOf(root, "slots"); slots > limits::MAX_SLOTS) {
        return refuse("slots", slots, limits::MAX_SLOTS);
    }
    // The four kinds share one limit: 3 IK, 2 transform, 1 path and 4 physics constraints count as
    // 10.
    const std::size_t constraints =
        sizeOf(root, "ik") + sizeOf(root, "transform") + sizeOf(root, "path") + sizeOf(root, "physics");
    if (constraints > limits::MAX_CONSTRAINTS) return refuse("constraints", constraints, limits::MAX_CONSTRAINTS);
    return true;
}

std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& file) {
    auto* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);
    if (fullPath.empty()) {
        engine::log("SkeletonJson: no skeleton %s", file.c_str());
        return nullptr;
    }
    // The name as the caller gave it, not the full path, is passed on and becomes the data's name
    // in the log.
    return readText(files->getStringFromFile(fullPath), file);
}

std::shared_ptr<SkeletonData> SkeletonJson::readText(const std::string& json, const std::string& name) {
    // One reader may read several files. Linked meshes left from the last one hold skin and slot
    // indices of that file and must not be linked into this one.
    name_ = name;
    unsupported_.clear();
    linkedMeshes_.clear();

    rapidjson::Document document;
    if (!engine::parseJson(json, document, ("SkeletonJson: " + name).c_str())) return nullptr;
    if (!document.IsObject()) {
        engine::log("SkeletonJson: %s is not a skeleton", name.c_str());
        return nullptr;
    }
    if (!withinLimits(document)) return nullptr;

    // The data stays local until the end, so a caller gets either a skeleton read to its last
    // section or null.
    auto data = std::make_shared<SkeletonData>();
    data->name_ = name;
    if (const rapidjson::Value* skeleton = json::object(document, "skeleton")) {
        data->version_ = json::string(*skeleton, "spine", "");
        data->x_ = json::number(*skeleton, "x", 0) * scale_;
        data->y_ = json::number(*skeleton, "y", 0) * scale_;
        data->width_ = json::number(*skeleton, "width", 0) * scale_;
        data->height_ = json::number(*skeleton, "height", 0) * scale_;
        // The default is scaled as well: at a scale of 0.5, a skeleton object that does not give
        // it gets 50.
        data->referenceScale_ = json::number(*skeleton, "referenceScale", 100) * scale_;
    }
    int major = 0;
    // Only the leading number counts: "3.8.99" gives 3 and is before 4, "4.1.0" gives 4 and is
    // not. An empty version matches no number and is read as 4 or newer.
    before4_ = std::sscanf(data->version_.c_str(), "%d", &major) == 1 && major < 4;

    // Only these two can refuse the file, because everything after them refers to bones and slots
    // by index.
    if (!readBones(document, *data) || !readSlots(document, *data)) return nullptr;
    readIkConstraints(document, *data);
    readTransformConstraints(document, *data);
    readPathConstraints(document, *data);
    readPhysicsConstraints(document, *data);
    readSkins(document, *data);
    // A linked mesh may name a parent in a skin that comes later in the file, so linking waits for
    // readSkins to finish.
    linkMeshes(*data);
    readEvents(document, *data);
    // Animations are read last, when the bones, slots, constraints, skins and events are in place,
    // but before the list of unsupported features is logged, since their reader is handed that
    // list too.
    readAnimations(document, *data);

    if (!unsupported_.empty()) {
        std::string list;
        // Features are gathered over the whole file and joined into a single log line, with a
        // comma before each but the first.
        for (const std::string& feature : unsupported_) list += (list.empty() ? "" : ", ") + feature;
        engine::log("SkeletonJson: %s uses what is not supported, read past: %s", name.c_str(), list.c_str());
    }
    return data;
}

bool SkeletonJson::readBones(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* bones = json::array(root, "bones");
    if (!bones || bones->Empty()) {
        engine::log("SkeletonJson: %s has no bones", name_.c_str());
        return false;
    }
    for (const rapidjson::Value& map : bones->GetArray()) {
        BoneData bone;
        // Taken before the bone is added, the index equals its place in bones_. Skeleton makes its
        // bones in the same order and looks them up by this number.
        bone.index = static_cast<int>(data.bones_.size());
        bone.name = json::string(map, "name", "");
        if (bone.name.empty()) {
            engine::log("SkeletonJson: %s: bone %d has no name", name_.c_str(), bone.index);
            return false;
        }
        if (const rapidjson::Value* parent = json::member(map, "parent"); parent && parent->IsString()) {
            // Only bones already read can be found, which rules out a bone being its own ancestor
            // and puts parents before children. Skeleton's constructor and its single passes over
            // the bones depend on that order.
            bone.parent = boneIndex(data, parent->GetString());
            if (bone.parent < 0) {
                engine::log("SkeletonJson: %s: bone %s: parent %s is not listed before it", name_.c_str(),
                            bone.name.c_str(), parent->GetString());
                return false;
            }
        }
        bone.length = json::number(map, "length", 0) * scale_;
        bone.setup.x = json::number(map, "x", 0) * scale_;
        bone.setup.y = json::number(map, "y", 0) * scale_;
        bone.setup.rotation = json::number(map, "rotation", 0);
        bone.setup.scaleX = json::number(map, "scaleX", 1);
        bone.setup.scaleY = json::number(map, "scaleY", 1);
        bone.setup.shearX = json::number(map, "shearX", 0);
        bone.setup.shearY = json::number(map, "shearY", 0);
        // "inherit" since 4.2, "transform" before.
        bone.inherit = inheritNamed(json::string(map, "inherit", json::string(map, "transform", "normal")));
        bone.skinRequired = json::boolean(map, "skin", false);
        data.bones_.push_back(std::move(bone));
    }
    return true;
}

bool SkeletonJson::readSlots(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* slots = json::array(root, "slots");
    // A skeleton without slots is accepted, unlike one without bones: it can still be posed.
    if (!slots) return true;
    for (const rapidjson::Value& map : slots->GetArray()) {
        SlotData slot;
        slot.index = static_cast<int>(data.slots_.size());
        slot.name = json::string(map, "name", "");
        const std::string bone = json::string(map, "bone", "");
        slot.bone = boneIndex(data, bone);
        // Skeleton's constructor indexes its bones with this number without checking it, so a slot
        // whose bone is unknown must not get through.
        if (slot.name.empty() || slot.bone < 0) {
            engine::log("SkeletonJson: %s: slot %d (%s) has no name or no known bone (%s)", name_.c_str(),
                        slot.index, slot.name.c_str(), bone.c_str());
            return false;
        }
        slot.color = json::color(map, "color", Color());
        // Without a "dark" entry the optional colour is left unset, and Skeleton fills in black
        // when it sets the slot up.
        if (json::member(map, "dark")) {
            // "RRGGBB"; an unreadable one tints black to black, as without it.
            slot.darkColor = json::color(map, "dark", Color{0, 0, 0, 1});
            // Alpha is set to 1 whatever the colour text gave.
            slot.darkColor->a = 1;
        }
        slot.attachment = json::string(map, "attachment", "");
        slot.blend = blendFrom(json::string(map, "blend", "normal"));
        data.slots_.push_back(std::move(slot));
    }
    return true;
}

// Shared by IK and transform constraints, whose target is a bone; a path constraint targets a slot
// and does its own lookup. On false, `bones` may be partly filled, so the caller has to drop the
// constraint. The bones keep the order of the file, which the IK check relies on.
bool SkeletonJson::boneIndices(const rapidjson::Value& constraint, const SkeletonData& data, std::vector<int>& bones,
                               int& target) {
    const std::string name = json::string(constraint, "name", "");
    const std::string targetName = json::string(constraint, "target", "");
    target = boneIndex(data, targetName);
    if (target < 0) {
        engine::log("SkeletonJson: %s: constraint %s: no target bone %s; left out", name_.c_str(), name.c_str(),
                    targetName.c_str());
        return false;
    }
    const rapidjson::Value* names = json::array(constraint, "bones");
    if (!names || names->Empty()) {
        engine::log("SkeletonJson: %s: constraint %s has no bones; left out", name_.c_str(), name.c_str());
        return false;
    }
    for (const rapidjson::Value& bone : names->GetArray()) {
        // An entry that is not a string is treated like an unknown name.
        const int index = bone.IsString() ? boneIndex(data, bone.GetString()) : -1;
        if (index < 0) {
            engine::log("SkeletonJson: %s: constraint %s names a bone that does not exist; left out", name_.c_str(),
                        name.c_str());
            return false;
        }
        bones.push_back(index);
    }
    return true;
}

void SkeletonJson::readIkConstraints(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* constraints = json::array(root, "ik");
    if (!constraints) return;
    for (const rapidjson::Value& map : constraints->GetArray()) {
        IkConstraintData ik;
        ik.name = json::string(map, "name", "");
        if (!boneIndices(map, data, ik.bones, ik.target)) continue;
        // Two bones count as a chain only when the second hangs directly from the first. A
        // grandparent and its grandchild fail, and so does a pair listed child first.
        const bool chain =
            ik.bones.size() == 2 && data.bones_[static_cast<std::size_t>(ik.bones[1])].parent == ik.bones[0];
        if (ik.bones.size() > 2 || (ik.bones.size() == 2 && !chain)) {
            engine::log("SkeletonJson: %s: IK %s needs one bone or a parent and its child; left out", name_.c_str(),
                        ik.name.c_str());
            continue;
        }
        ik.order = json::integer(map, "order", 0);
        ik.setup.mix = json::number(map, "mix", 1);
        // Softness is a length and is scaled, while the mix above it is a share and is not.
        ik.setup.softness = json::number(map, "softness", 0) * scale_;
        // The yes or no of the file becomes a sign: bending the positive way gives 1, the other
        // way -1.
        ik.setup.bendDirection = json::boolean(map, "bendPositive", true) ? 1 : -1;
        ik.setup.compress = json::boolean(map, "compress", false);
        ik.setup.stretch = json::boolean(map, "stretch", false);
        ik.uniform = json::boolean(map, "uniform", false);
        ik.skinRequired = json::boolean(map, "skin", false);
        data.ikConstraints_.push_back(std::move(ik));
    }
}

void SkeletonJson::readTransformConstraints(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* constraints = json::array(root, "transform");
    if (!constraints) return;
    for (const rapidjson::Value& map : constraints->GetArray()) {
        TransformConstraintData transform;
        transform.name = json::string(map, "name", "");
        if (!boneIndices(map, data, transform.bones, transform.target)) continue;
        transform.order = json::integer(map, "order", 0);
        transform.offsetRotation = json::number(map, "rotation", 0);
        transform.offsetX = json::number(map, "x", 0) * scale_;
        transform.offsetY = json::number(map, "y", 0) * scale_;
        // These are offsets, so a missing one is 0, where a bone's own scale defaults to 1.
        transform.offsetScaleX = json::number(map, "scaleX", 0);
        transform.offsetScaleY = json::number(map, "scaleY", 0);
        transform.offsetShearY = json::number(map, "shearY", 0);
        // 4.x names each mix; 3.8 has one per kind ("translateMix" for x and y).
        TransformConstraintData::Mix& mix = transform.mix;
        // The inner read supplies the default of the outer one, so the newer name wins if a file
        // has both, and 1 is used if it has neither.
        mix.rotate = json::number(map, "mixRotate", json::number(map, "rotateMix", 1));
        mix.x = json::number(map, "mixX", json::number(map, "translateMix", 1));
        // Y follows x unless it is given: a file with only "translateMix" 0.5 gets 0.5 for both,
        // and one with only "mixX" 0.3 gets 0.3 for both.
        mix.y = json::number(map, "mixY", mix.x);
        mix.scaleX = json::number(map, "mixScaleX", json::number(map, "scaleMix", 1));
        mix.scaleY = json::number(map, "mixScaleY", mix.scaleX);
        mix.shearY = json::number(map, "mixShearY", json::number(map, "shearMix", 1));
        transform.skinRequired = json::boolean(map, "skin", false);
        transform.local = json::boolean(map, "local", false);
        transform.relative = json::boolean(map, "relative", false);
        data.transformConstraints_.push_back(std::move(transform));
    }
}

void SkeletonJson::readPathConstraints(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* constraints = json::array(root, "path");
    if (!constraints) return;
    for (const rapidjson::Value& map : constraints->GetArray()) {
        PathConstraintData path;
        path.name = json::string(map, "name", "");
        const std::string slotName = json::string(map, "target", "");
        // The target is looked up among the slots, not the bones, so readSlots must have run.
        const SlotData* slot = data.findSlot(slotName);
        const rapidjson::Value* names = json::array(map, "bones");
        if (!slot || !names || names->Empty()) {
            engine::log("SkeletonJson: %s: path constraint %s: no target slot %s or no bones; left out", name_.c_str(),
                        path.name.c_str(), slotName.c_str());
            continue;
        }
        bool known = true;
        for (const rapidjson::Value& bone : names->GetArray()) {
            const int index = bone.IsString() ? boneIndex(data, bone.GetString()) : -1;
            // The loop goes on after an unknown bone, so path.bones may hold -1 for a moment; the
            // test after the loop then drops the whole constraint.
            known = known && index >= 0;
            path.bones.push_back(index);
        }
        if (!known) {
            engine::log("SkeletonJson: %s: path constraint %s names a bone that does not exist; left out",
                        name_.c_str(), path.name.c_str());
            continue;
        }
        path.slot = slot->index;
        path.order = json::integer(map, "order", 0);
        path.skinRequired = json::boolean(map, "skin", false);
        using Data = PathConstraintData;
        // For all three modes, a word that is not recognised gives the same result as a missing
        // one: percent, length and tangent.
        path.positionMode = json::string(map, "positionMode", "percent") == "fixed" ? Data::PositionMode::Fixed
                                                                                     : Data::PositionMode::Percent;
        const std::string spacing = json::string(map, "spacingMode", "length");
        path.spacingMode = spacing == "fixed"        ? Data::SpacingMode::Fixed
                           : spacing == "percent"      ? Data::SpacingMode::Percent
                           : spacing == "proportional" ? Data::SpacingMode::Proportional
                                                       : Data::SpacingMode::Length;
        const std::string rotate = json::string(map, "rotateMode", "tangent");
        path.rotateMode = rotate == "chain"        ? Data::RotateMode::Chain
                          : rotate == "chainScale" ? Data::RotateMode::ChainScale
                                                   : Data::RotateMode::Tangent;
        path.offsetRotation = json::number(map, "rotation", 0);
        // Only a distance in pixels is scaled: at a scale of 0.5 a position of 200 pixels becomes
        // 100, while a share of 0.25 stays 0.25. The modes are set above first because path itself
        // is asked which case applies.
        path.setup.position = json::number(map, "position", 0) * (path.positionInPixels() ? scale_ : 1);
        path.setup.spacing = json::number(map, "spacing", 0) * (path.spacingInPixels() ? scale_ : 1);
        // 4.x names each mix; 3.8 has "rotateMix" and "translateMix".
        path.setup.mixRotate = json::number(map, "mixRotate", json::number(map, "rotateMix", 1));
        path.setup.mixX = json::number(map, "mixX", json::number(map, "translateMix", 1));
        // As for transform constraints, y takes the mix of x unless the file gives its own.
        path.setup.mixY = json::number(map, "mixY", path.setup.mixX);
        data.pathConstraints_.push_back(std::move(path));
    }
}

void SkeletonJson::readPhysicsConstraints(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* constraints = json::array(root, "physics");
    if (!constraints) return;
    for (const rapidjson::Value& map : constraints->GetArray()) {
        PhysicsConstraintData physics;
        physics.name = json::string(map, "name", "");
        // Physics names a single bone rather than a list, and has no target, so boneIndices does
        // not fit it.
        const std::string bone = json::string(map, "bone", "");
        physics.bone = boneIndex(data, bone);
        if (physics.bone < 0) {
            engine::log("SkeletonJson: %s: physics %s: no bone %s; left out", name_.c_str(), physics.name.c_str(),
                        bone.c_str());
            continue;
        }
        physics.order = json::integer(map, "order", 0);
        physics.skinRequired = json::boolean(map, "skin", false);
        // Shares of the simulation, 0 to 1 as the editor sets them.
        const auto share = [&](const char* key) { return std::clamp(json::number(map, key, 0), 0.f, 1.f); };
        // A missing share is 0 and one out of range is pulled to the nearer end, so 1.5 becomes 1.
        physics.x = share("x");
        physics.y = share("y");
        physics.rotate = share("rotate");
        physics.scaleX = share("scaleX");
        physics.shearX = share("shearX");
        // The limit is a distance, so its default is scaled too: 5000 becomes 2500 at a scale of
        // 0.5.
        physics.limit = json::number(map, "limit", 5000) * scale_;
        // A rate outside what a simulation needs would cost a frame thousands of steps.
        physics.step = 1 / std::clamp(json::number(map, "fps", 60), 1.f, 1000.f);
        PhysicsConstraintData::Settings& setup = physics.setup;
        setup.inertia = json::number(map, "inertia", 1);
        setup.strength = json::number(map, "strength", 100);
        setup.damping = json::number(map, "damping", 1);
        // The inverse is stored, so a mass of 2 gives 0.5. The floor keeps a mass of zero or less
        // from dividing by zero or turning the sign; it gives about a million instead.
        setup.massInverse = 1 / std::max(json::number(map, "mass", 1), 1e-6f);
        setup.wind = json::number(map, "wind", 0);
        setup.gravity = json::number(map, "gravity", 0);
        setup.mix = json::number(map, "mix", 1);
        // Each setting has a flag of its own, and one the file leaves out is off.
        PhysicsConstraintData::Global& global = physics.global;
        global.inertia = json::boolean(map, "inertiaGlobal", false);
        global.strength = json::boolean(map, "strengthGlobal", false);
        global.damping = json::boolean(map, "dampingGlobal", false);
        global.mass = json::boolean(map, "massGlobal", false);
        global.wind = json::boolean(map, "windGlobal", false);
        global.gravity = json::boolean(map, "gravityGlobal", false);
        global.mix = json::boolean(map, "mixGlobal", false);
        data.physicsConstraints_.push_back(std::move(physics));
    }
}

std::unique_ptr<Attachment> SkeletonJson::readPath(const rapidjson::Value& map, const std::string& name,
                                                   const SkeletonData& data) {
    const int vertexCount = json::integer(map, "vertexCount", 0);
    const auto vertices = json::numbers(map, "vertices");
    // The lambda returns nullptr, which converts to the empty pointer this method returns, so each
    // fault is logged and returned in one statement.
    const auto broken = [&](const char* what) {
        engine::log("SkeletonJson: %s: path %s: %s; left out", name_.c_str(), name.c_str(), what);
        return nullptr;
    };
    // The count must be a multiple of three from 6 up: 6 and 9 pass, 7 does not. Testing for less
    // than 6 first also keeps a negative count from becoming a huge one in the cast.
    if (vertexCount < 6 || vertexCount % 3 != 0 || static_cast<std::size_t>(vertexCount) > limits::MAX_MESH_VERTICES ||
        !vertices) {
        return broken("it needs its points in threes, two at least");
    }
    MeshAttachment::Geometry geometry;
    // readVertices gives null when all went well and otherwise the fault in words, which goes
    // straight into the log.
    if (const char* fault = readVertices(*vertices, static_cast<std::size_t>(vertexCount), data.bones_.size(), geometry)) {
        return broken(fault);
    }
    // A file without lengths gives an empty list here, not a failure.
    std::vector<float> lengths = json::numbers(map, "lengths").value_or(std::vector<float>());
    for (float& length : lengths) length *= scale_;
    return std::make_unique<PathAttachment>(name, std::move(geometry), json::boolean(map, "closed", false),
                                            json::boolean(map, "constantSpeed", true), std::move(lengths));
}

void SkeletonJson::readSkins(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* skins = json::member(root, "skins");
    if (!skins) return;
    if (skins->IsArray()) {
        for (const rapidjson::Value& skin : skins->GetArray()) {
            readSkin(json::string(skin, "name", ""), json::object(skin, "attachments"), data);
            // readSkin adds a skin even when it has no attachments, so the last one in the list is
            // the one just read.
            readSkinMembers(skin, data.skins_.back(), data);
        }
    } else if (skins->IsObject()) {
        // 3.7 and older: skin name -> slots.
        for (const auto& skin : skins->GetObject()) {
            // In this form the value holds nothing but slots, so there are no bones or constraints
            // to read for the skin.
            readSkin(skin.name.GetString(), skin.value.IsObject() ? &skin.value : nullptr, data);
        }
    }
}

// Turns the names a skin lists into the indices that Skeleton::updateActive searches for. They are
// places in the data's lists, not in the file's, so they stay right when an earlier constraint was
// left out; a skin that names such a constraint has the entry logged and skipped.
void SkeletonJson::readSkinMembers(const rapidjson::Value& map, Skin& skin, const SkeletonData& data) {
    const auto members = [&](const char* key, std::vector<int>& into, const auto& findIndex) {
        const rapidjson::Value* names = json::array(map, key);
        if (!names) return;
        for (const rapidjson::Value& name : names->GetArray()) {
            const int index = name.IsString() ? findIndex(std::string(name.GetString())) : -1;
            if (index < 0) {
                engine::log("SkeletonJson: %s: skin %s lists a %s that does not exist; left out", name_.c_str(),
                            skin.getName().c_str(), key);
                continue;
            }
            into.push_back(index);
        }
    };
    // Makes a lookup bound to one constraint list. The list is captured by reference, which holds
    // because the getters return the data's own vectors and these do not change during the calls.
    const auto byName = [](const auto& list) {
        return [&list](const std::string& name) { return indexOfNamed(list, name); };
    };
    members("bones", skin.getBones(), [&data](const std::string& name) { return boneIndex(data, name); });
    members("ik", skin.getIkConstraints(), byName(data.getIkConstraints()));
    members("transform", skin.getTransformConstraints(), byName(data.getTransformConstraints()));
    members("path", skin.getPathConstraints(), byName(data.getPathConstraints()));
    members("physics", skin.getPhysicsConstraints(), byName(data.getPhysicsConstraints()));
}

void SkeletonJson::readSkin(const std::string& name, const rapidjson::Value* slots, SkeletonData& data) {
    data.skins_.emplace_back(name);
    // The skin is remembered by index because a linked mesh keeps it until all skins are read, and
    // a pointer into skins_ would break once the vector grows.
    const std::size_t skin = data.skins_.size() - 1;
    // The skin is already in the list at this point, so it can be found by name even when it
    // brings only bones or constraints.
    if (!slots) return;
    for (const auto& slotEntry : slots->GetObject()) {
        const SlotData* slot = data.findSlot(slotEntry.name.GetString());
        if (!slot || !slotEntry.value.IsObject()) {
            engine::log("SkeletonJson: %s: skin %s: no slot %s", name_.c_str(), name.c_str(),
                        slotEntry.name.GetString());
            // Only this slot's attachments are lost; the rest of the skin is still read.
            continue;
        }
        for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
            const std::string key = attachmentEntry.name.GetString();
            // Null is an ordinary answer here: the attachment was broken, is a point, which is
            // never drawn, or is a linked mesh that linkMeshes adds later under the same key.
            if (auto attachment = readAttachment(attachmentEntry.value, key, slot->index, skin, data)) {
                data.skins_[skin].setAttachment(slot->index, key, std::move(attachment));
            }
        }
    }
}

// Wraps the atlas lookup so that each missing picture is logged; the caller then gives up on the
// attachment.
const AtlasRegion* SkeletonJson::findRegion(const std::string& path) {
    const AtlasRegion* region = atlas_.findRegion(path);
    if (!region) engine::log("SkeletonJson: %s: the atlas has no picture %s; not shown", name_.c_str(), path.c_str());
    return region;
}

std::unique_ptr<Attachment> SkeletonJson::readAttachment(const rapidjson::Value& map, const std::string& key, int slot,
                                                         std::size_t skin, const SkeletonData& data) {
    const std::string type = json::string(map, "type", "region");
    // Each name falls back to the one before it: an entry "hat" with neither name nor path shows
    // the picture "hat", and with the name "props/hat" it shows "props/hat". Skins still store it
    // under the key.
    const std::string name = json::string(map, "name", key);
    const std::string path = json::string(map, "path", name);
    const Color color = json::color(map, "color", Color());
    // Other types ignore a sequence entry and are read as single attachments.
    if (const rapidjson::Value* sequence = json::object(map, "sequence"); sequence && (type == "region" || type == "mesh")) {
        return readSequence(map, *sequence, name, path, color, data);
    }
    return readPicture(map, type, key, name, path, color, slot, skin, data);
}

std::unique_ptr<Attachment> SkeletonJson::readSequence(const rapidjson::Value& map, const rapidjson::Value& sequence,
                                                       const std::string& name, const std::string& path, Color color,
                                                       const SkeletonData& data) {
    // Frame i is the picture named by the path and the number start + i, written with
    // at least `digits` digits.
    const int count = json::integer(sequence, "count", 0);
    const int start = json::integer(sequence, "start", 1);
    // With at most 9 digits of padding and no negative numbers, the longest text is the 10 digits
    // of the largest int, which fits the 16 characters below.
    const int digits = std::clamp(json::integer(sequence, "digits", 0), 0, 9);
    // The last test keeps start + i within an int. Subtracting the count from the maximum, rather
    // than adding it to the start, keeps the test itself from overflowing; count is known to be
    // positive by then.
    if (count <= 0 || static_cast<std::size_t>(count) > limits::MAX_SEQUENCE_FRAMES || start < 0 ||
        start > std::numeric_limits<int>::max() - count) {
        engine::log("SkeletonJson: %s: sequence %s has %d frames from %d, which cannot be; not shown", name_.c_str(),
                    name.c_str(), count, start);
        return nullptr;
    }
    const std::string type = json::string(map, "type", "region");
    std::vector<std::unique_ptr<Attachment>> frames;
    const AtlasRegion* first = nullptr;
    for (int i = 0; i < count; ++i) {
        char number[16];
        // With the path "fire_", start 1 and 2 digits, the frames are "fire_01", "fire_02" and so
        // on; with 0 digits they are "fire_1", "fire_2".
        std::snprintf(number, sizeof number, "%0*d", digits, start + i);
        const std::string framePath = path + number;
        // Every frame is read from the same map, so all share one placement or mesh and differ
        // only in the picture. The two zeros stand for slot and skin, which readPicture uses for
        // linked meshes alone, and those never come here.
        std::unique_ptr<Attachment> frame = readPicture(map, type, name, name, framePath, color, 0, 0, data);
        // One missing frame drops the sequence, so frame numbers keep matching the pictures. As
        // count is at least 1, the list handed on below is never empty, which SequenceAttachment
        // requires.
        if (!frame) return nullptr;
        // readPicture has just found this picture, so the lookup finds it again and `first` is set
        // by the time it is dereferenced.
        if (!first) first = atlas_.findRegion(framePath);
        frames.push_back(std::move(frame));
    }
    // The setup frame is passed on as the file has it; SequenceAttachment pulls it into range.
    return std::make_unique<SequenceAttachment>(name, *first, color, std::move(frames),
                                                json::integer(sequence, "setup", 0));
}

// Reads a single attachment of the given type. The picture path is a parameter rather than read
// from the map, so that readSequence can ask for one frame after another.
std::unique_ptr<Attachment> SkeletonJson::readPicture(const rapidjson::Value& map, const std::string& type,
                                                      const std::string& key, const std::string& name,
                                                      const std::string& path, Color color, int slot,
                                                      std::size_t skin, const SkeletonData& data) {
    if (type == "region") {
        const AtlasRegion* region = findRegion(path);
        if (!region) return nullptr;
        RegionAttachment::Placement placement;
        placement.x = json::number(map, "x", 0) * scale_;
        placement.y = json::number(map, "y", 0) * scale_;
        placement.rotation = json::number(map, "rotation", 0);
        // The scale factors are left alone, since the width and height they multiply are already
        // scaled.
        placement.scaleX = json::number(map, "scaleX", 1);
        placement.scaleY = json::number(map, "scaleY", 1);
        // Without a size the picture's own.
        placement.width = json::number(map, "width", static_cast<float>(region->originalWidth)) * scale_;
        // The fallback is in pixels and is scaled like a size from the file: a picture 100 pixels
        // high is 50 high at a scale of 0.5.
        placement.height = json::number(map, "height", static_cast<float>(region->originalHeight)) * scale_;
        return std::make_unique<RegionAttachment>(name, *region, color, placement);
    }
    if (type == "mesh") {
        const AtlasRegion* region = findRegion(path);
        // The bone count goes along so that the weights can be checked against it.
        return region ? readMesh(map, name, *region, color, data.bones_.size()) : nullptr;
    }
    if (type == "linkedmesh") {
        if (const AtlasRegion* region = findRegion(path)) {
            // Whether the parent's deform timelines move it too: "timelines" since 4.0,
            // "deform" before.
            const bool timelines = json::boolean(map, "timelines", json::boolean(map, "deform", true));
            // The parent may not have been read yet, so everything needed to build the mesh is put
            // aside for linkMeshes. A mesh whose picture is missing is not queued.
            linkedMeshes_.push_back({skin, slot, key, name, json::string(map, "parent", ""),
                                     json::string(map, "skin", "default"), region, color, timelines});
        }
        return nullptr;
    }
    if (type == "clipping") return readClipping(map, name, data);
    if (type == "path") return readPath(map, name, data);
    if (type == "boundingbox") return readBoundingBox(map, name, data);
    // Points are never drawn.
    if (type == "point") return nullptr;
    // Unknown types are noted for the closing log line of readText instead of being logged one by
    // one.
    unsupported(type + " attachments");
    return nullptr;
}

std::unique_ptr<Attachment> SkeletonJson::readClipping(const rapidjson::Value& map, const std::string& name,
                                                       const SkeletonData& data) {
    const int vertexCount = json::integer(map, "vertexCount", 0);
    const auto vertices = json::numbers(map, "vertices");
    const auto broken = [&](const char* what) {
        engine::log("SkeletonJson: %s: clipping %s: %s; clips nothing", name_.c_str(), name.c_str(), what);
        return nullptr;
    };
    // The lower bound comes first, so a negative count never reaches the cast to an unsigned type.
    if (vertexCount < 3 || static_cast<std::size_t>(vertexCount) > Clipper::MAX_CORNERS || !vertices) {
        return broken("it needs 3 to 256 corners");
    }
    // A clipping polygon uses only the vertex part of the geometry; texture coordinates and
    // triangles stay empty.
    MeshAttachment::Geometry polygon;
    if (const char* fault = readVertices(*vertices, static_cast<std::size_t>(vertexCount), data.bones_.size(), polygon)) {
        return broken(fault);
    }
    // Without an end slot it clips the rest of the draw order.
    int endSlot = -1;
    if (const std::string end = json::string(map, "end", ""); !end.empty()) {
        const SlotData* slot = data.findSlot(end);
        // An end slot that is named but unknown refuses the polygon. Left at -1, it would instead
        // clip everything drawn after it.
        if (!slot) return broken("its end slot does not exist");
        endSlot = slot->index;
    }
    return std::make_unique<ClippingAttachment>(name, endSlot, std::move(polygon));
}

std::unique_ptr<Attachment> SkeletonJson::readBoundingBox(const rapidjson::Value& map, const std::string& name,
                                                          const SkeletonData& data) {
    const int vertexCount = json::integer(map, "vertexCount", 0);
    const auto vertices = json::numbers(map, "vertices");
    const auto broken = [&](const char* what) {
        engine::log("SkeletonJson: %s: bounding box %s: %s; left out", name_.c_str(), name.c_str(), what);
        return nullptr;
    };
    // As above, a count below 1 is refused before the cast, which would turn a negative one into a
    // huge number.
    if (vertexCount < 1 || static_cast<std::size_t>(vertexCount) > limits::MAX_MESH_VERTICES || !vertices) {
        return broken("its vertices are missing");
    }
    VertexAttachment::Geometry polygon;
    // The corners may be plain or weighted to bones, as for meshes, since the same reader takes
    // them.
    if (const char* fault = readVertices(*vertices, static_cast<std::size_t>(vertexCount), data.bones_.size(), polygon)) {
        return broken(fault);
    }
    return std::make_unique<BoundingBoxAttachment>(name, std::move(polygon));
}

std::unique_ptr<Attachment> SkeletonJson::readMesh(const rapidjson::Value& map, const std::string& name,
                                                   const AtlasRegion& region, Color color, std::size_t boneCount) {
    const auto uvs = json::numbers(map, "uvs");
    const auto triangles = json::numbers(map, "triangles");
    const auto vertices = json::numbers(map, "vertices");
    const auto malformed = [&](const char* what) {
        engine::log("SkeletonJson: %s: mesh %s: %s; not shown", name_.c_str(), name.c_str(), what);
        return nullptr;
    };
    // The three lists are tested for presence before their sizes are read, so the order within
    // this condition matters.
    if (!uvs || !triangles || !vertices || uvs->size() % 2 != 0 || triangles->size() % 3 != 0) {
        return malformed("uvs, triangles or vertices are missing or broken");
    }
    // The texture coordinates fix the number of vertices, two numbers each: 8 of them make 4
    // vertices. Triangles and positions are then checked against that number.
    const std::size_t vertexCount = uvs->size() / 2;
    if (vertexCount > limits::MAX_MESH_VERTICES || triangles->size() > limits::MAX_MESH_TRIANGLE_CORNERS) {
        return malformed("more vertices or triangles than a mesh may have");
    }
    MeshAttachment::Geometry geometry;
    for (std::size_t i = 0; i < vertexCount; ++i) geometry.uvs.emplace_back((*uvs)[i * 2], (*uvs)[i * 2 + 1]);
    for (const float index : *triangles) {
        // The range is tested on the float, before the cast, because converting a negative or too
        // large float to a 16-bit integer is undefined. With 4 vertices, 3 is the highest index
        // that passes.
        if (index < 0 || index >= static_cast<float>(vertexCount)) {
            return malformed("a triangle names a vertex it lacks");
        }
        geometry.triangles.push_back(static_cast<std::uint16_t>(index));
    }
    // Positions are read last, into the geometry that already has its texture coordinates and
    // triangles.
    if (const char* fault = readVertices(*vertices, vertexCount, boneCount, geometry)) return malformed(fault);
    return std::make_unique<MeshAttachment>(name, region, color, std::move(geometry));
}

// Appends positions or bone influences to the geometry and returns null, or returns what is wrong.
// After a fault the geometry may be half filled, so callers throw it away.
const char* SkeletonJson::readVertices(const std::vector<float>& v, std::size_t vertexCount, std::size_t boneCount,
                                       MeshAttachment::Geometry& geometry) const {
    // Two numbers per vertex mean plain positions: 4 vertices have 8 numbers. A vertex weighted to
    // even one bone takes 5, so lists of that kind are longer.
    if (v.size() == vertexCount * 2) {
        for (std::size_t i = 0; i < vertexCount; ++i) geometry.positions.emplace_back(v[i * 2] * scale_, v[i * 2 + 1] * scale_);
        return nullptr;
    }
    // Weighted: per vertex a bone count, then per bone its index, x, y and weight.
    const auto bones = static_cast<float>(boneCount);
    std::size_t i = 0;
    while (i < v.size()) {
        // The bone count is checked as a float before the cast; no vertex may have more influences
        // than the skeleton has bones, which also keeps the product below small.
        if (v[i] < 0 || v[i] > bones) return "weights are broken";
        const auto count = static_cast<int>(v[i++]);
        // A vertex on two bones is 2 followed by 8 numbers. With i at 1 after the count, 1 + 8 = 9
        // must not pass the end of the list, so the inner loop can read without further length
        // checks.
        if (i + static_cast<std::size_t>(count) * 4 > v.size()) return "weights are broken";
        for (int b = 0; b < count; ++b, i += 4) {
            // An index equal to the bone count is already one too many: with 5 bones, 4 is the
            // last.
            if (v[i] < 0 || v[i] >= bones) return "weights name a bone that does not exist";
            const engine::Vec2 position(v[i + 1] * scale_, v[i + 2] * scale_);
            // The position is a length and was scaled above; the weight is stored as it is.
            geometry.influences.push_back({static_cast<int>(v[i]), position, v[i + 3]});
        }
        // Influences of all vertices lie in one flat list, and this count tells how many belong to
        // each vertex, so it is added once per vertex even when it is 0.
        geometry.influenceCounts.push_back(count);
    }
    // The list has been read to its end by now, so both too few and too many vertices are found
    // here.
    if (geometry.influenceCounts.size() != vertexCount) return "weights do not match the vertex count";
    return nullptr;
}

// Finishes the linked meshes that readPicture put aside, in the order they were read, so one
// linked here can be the parent of a later one.
void SkeletonJson::linkMeshes(SkeletonData& data) {
    for (const LinkedMesh& linked : linkedMeshes_) {
        const Skin* parentSkin = data.findSkin(linked.parentSkin);
        // The parent is looked for under the linked mesh's own slot. An unknown skin, an unknown
        // attachment and one that is not a mesh all end as null, and so in the same log line.
        const auto* parent = dynamic_cast<const MeshAttachment*>(
            parentSkin ? parentSkin->getAttachment(linked.slot, linked.parent) : nullptr);
        if (!parent) {
            engine::log("SkeletonJson: %s: linked mesh %s: no mesh %s in skin %s; not shown", name_.c_str(),
                        linked.name.c_str(), linked.parent.c_str(), linked.parentSkin.c_str());
            continue;
        }
        // The shape comes from the parent, while name, picture and colour are the linked mesh's
        // own.
        auto mesh = std::make_unique<MeshAttachment>(linked.name, *linked.region, linked.color, parent->getGeometry());
        if (linked.timelines) mesh->setTimelineSource(*parent);
        // Stored under the key from the skin's entry, which may differ from the mesh's name, so
        // that slots and timelines find it like any other attachment.
        data.skins_[linked.skin].setAttachment(linked.slot, linked.key, std::move(mesh));
    }
}

void SkeletonJson::readEvents(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* events = json::object(root, "events");
    if (!events) return;
    // The entry's key is the event's name. Values the file leaves out become 0 or an empty string.
    for (const auto& entry : events->GetObject()) {
        Event event;
        event.name = entry.name.GetString();
        event.intValue = json::integer(entry.value, "int", 0);
        event.floatValue = json::number(entry.value, "float", 0);
        event.stringValue = json::string(entry.value, "string", "");
        data.events_.push_back(std::move(event));
    }
}

void SkeletonJson::readAnimations(const rapidjson::Value& root, SkeletonData& data) {
    const rapidjson::Value* animations = json::object(root, "animations");
    if (!animations) return;
    // One reader serves all animations. It is given unsupported_ so that what it passes over can
    // join the list readText logs, and before4_ so that it knows which format it reads.
    AnimationJson reader(data, scale_, before4_, unsupported_);
    for (const auto& entry : animations->GetObject()) {
        // Animations are kept in the order of the file, and findAnimation returns the first of a
        // name.
        data.animations_.push_back(reader.read(entry.name.GetString(), entry.value));
    }
}

} // namespace spine
