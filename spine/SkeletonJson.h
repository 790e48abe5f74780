#pragma once

#include "spine/Atlas.h"
#include "spine/MeshAttachment.h"
#include "spine/SkeletonData.h"

#include <rapidjson/document.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace spine {

// Reads skeleton files as the editor exports them, versions 3.8 and 4.x (and the older
// object form of skins). Pictures come from the atlas. What the runtime does not do is
// read past with one warning per file.
class SkeletonJson {
public:
    // Lengths and positions are multiplied by `scale`.
    explicit SkeletonJson(const Atlas& atlas, float scale = 1) : atlas_(atlas), scale_(scale) {}

    // Reads the file through the file lookup. Null (logged) when it is missing, is not
    // JSON, or its bones or slots do not hold together.
    std::shared_ptr<SkeletonData> readFile(const std::string& file);
    // The same from text; `name` is what the log calls it.
    std::shared_ptr<SkeletonData> readText(const std::string& json, const std::string& name);

private:
    // A mesh that shares another mesh's geometry, resolved once every skin is read.
    struct LinkedMesh {
        std::size_t skin;
        int slot;
        std::string key;
        std::string name;
        std::string parent;
        std::string parentSkin;
        const AtlasRegion* region;
        Color color;
        // The parent's deform timelines move it too.
        bool timelines;
    };

    // False (logged) when the file has more bones, slots or constraints than allowed.
    bool withinLimits(const rapidjson::Value& root) const;
    bool readBones(const rapidjson::Value& root, SkeletonData& data);
    bool readSlots(const rapidjson::Value& root, SkeletonData& data);
    void readIkConstraints(const rapidjson::Value& root, SkeletonData& data);
    void readTransformConstraints(const rapidjson::Value& root, SkeletonData& data);
    void readPathConstraints(const rapidjson::Value& root, SkeletonData& data);
    void readPhysicsConstraints(const rapidjson::Value& root, SkeletonData& data);
    std::unique_ptr<Attachment> readPath(const rapidjson::Value& map, const std::string& name, const SkeletonData& data);
    void readSkins(const rapidjson::Value& root, SkeletonData& data);
    void readSkin(const std::string& name, const rapidjson::Value* slots, SkeletonData& data);
    // The bones and constraints a 4.x skin lists as its own.
    void readSkinMembers(const rapidjson::Value& map, Skin& skin, const SkeletonData& data);
    std::unique_ptr<Attachment> readAttachment(const rapidjson::Value& map, const std::string& key, int slot,
                                               std::size_t skin, const SkeletonData& data);
    // A region or a mesh, or a linked mesh noted for later (null then).
    std::unique_ptr<Attachment> readPicture(const rapidjson::Value& map, const std::string& type,
                                            const std::string& key, const std::string& name, const std::string& path,
                                            Color color, int slot, std::size_t skin, const SkeletonData& data);
    std::unique_ptr<Attachment> readClipping(const rapidjson::Value& map, const std::string& name,
                                             const SkeletonData& data);
    std::unique_ptr<Attachment> readBoundingBox(const rapidjson::Value& map, const std::string& name,
                                                const SkeletonData& data);
    // A region or mesh for every frame of a picture sequence.
    std::unique_ptr<Attachment> readSequence(const rapidjson::Value& map, const rapidjson::Value& sequence,
                                             const std::string& name, const std::string& path, Color color,
                                             const SkeletonData& data);
    // Weights may name any of the data's `boneCount` bones.
    std::unique_ptr<Attachment> readMesh(const rapidjson::Value& map, const std::string& name,
                                         const AtlasRegion& region, Color color, std::size_t boneCount);
    // Plain positions (two numbers a vertex) or weights; the fault, or null when read.
    const char* readVertices(const std::vector<float>& v, std::size_t vertexCount, std::size_t boneCount,
                             MeshAttachment::Geometry& geometry) const;
    void linkMeshes(SkeletonData& data);
    void readEvents(const rapidjson::Value& root, SkeletonData& data);
    void readAnimations(const rapidjson::Value& root, SkeletonData& data);
    // Bone indices for an array of bone names; false (logged) when one is unknown.
    bool boneIndices(const rapidjson::Value& constraint, const SkeletonData& data, std::vector<int>& bones,
                     int& target);
    const AtlasRegion* findRegion(const std::string& path);
    void unsupported(const std::string& feature) { unsupported_.insert(feature); }

    const Atlas& atlas_;
    float scale_;
    // State of the file being read.
    std::string name_;
    bool before4_ = false;
    std::set<std::string> unsupported_;
    std::vector<LinkedMesh> linkedMeshes_;
};

} // namespace spine
