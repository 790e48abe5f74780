#pragma once

#include "spine/AtlasRegion.h"
#include "spine/Color.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace spine {

class Skeleton;
class Slot;

// Something a slot shows: textured triangles whose corners follow the skeleton's bones.
class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return name_; }
    const Color& getColor() const { return color_; }
    engine::Texture2D* getTexture() const { return texture_.get(); }
    bool isPremultipliedAlpha() const { return premultipliedAlpha_; }
    // One per vertex, in the order of computeWorldVertices.
    const std::vector<engine::Vec2>& getTextureCoords() const { return textureCoords_; }
    // Three vertex indices per triangle.
    const std::vector<std::uint16_t>& getTriangles() const { return triangles_; }

    // What the slot shows of it: itself, or the frame of a picture sequence.
    virtual const Attachment& shownFor(const Slot&) const { return *this; }
    // The vertices in the skeleton's space for the skeleton's current world transforms.
    virtual void computeWorldVertices(const Skeleton& skeleton, const Slot& slot,
                                      std::vector<engine::Vec2>& vertices) const = 0;

protected:
    Attachment(std::string name, const AtlasRegion& region, Color color);
    // One that shows no picture of its own.
    explicit Attachment(std::string name);

    std::vector<engine::Vec2> textureCoords_;
    std::vector<std::uint16_t> triangles_;

private:
    std::string name_;
    Color color_;
    engine::RefPtr<engine::Texture2D> texture_;
    bool premultipliedAlpha_;
};

} // namespace spine
