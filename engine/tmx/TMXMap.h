#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/tmx/TMXObjectGroup.h"

#include <string>
#include <vector>

namespace engine {

// A Tiled map (TMX) read for its object layers. Tile layers are never drawn, so they
// are not read at all: a map opens whatever its tile encoding. Object layers nested in
// group layers are listed with the others, their offsets added up. Objects made from a
// template (".tx") take the template's name, type, size, gid, shape and properties
// where they do not set their own. In isometric maps object positions and polygon
// corners are projected to the screen as Tiled draws them; staggered and hexagonal
// maps place objects in plain pixels, like orthogonal ones, over their own height.
class TMXMap : public Ref {
public:
    // Group layers nested deeper than this are left out (logged).
    static constexpr int MAX_GROUP_DEPTH = 32;
    // Class-typed properties nested deeper than this are left out (logged).
    static constexpr int MAX_CLASS_DEPTH = 8;
    // Corners a polygon or polyline may have; the rest are left out (logged).
    static constexpr std::size_t MAX_POLYGON_POINTS = 4096;

    // Resolves the name through the file lookup; null (logged) when the file is missing
    // or is not a map.
    static TMXMap* create(const std::string& file);

    // "orthogonal", "isometric", "staggered" or "hexagonal".
    const std::string& getOrientation() const { return orientation_; }
    // In tiles.
    const Size& getMapSize() const { return mapSize_; }
    // In pixels.
    const Size& getTileSize() const { return tileSize_; }
    // The whole map in pixels as the editor draws it; positions are flipped over its height.
    const Size& getPixelSize() const { return pixelSize_; }
    // The map's own custom properties, typed as an object's are.
    const ValueMap& getProperties() const { return properties_; }
    // Null value when the map has no such property.
    Value getProperty(const std::string& name) const;
    // In map order, nested ones where their group stands.
    const std::vector<TMXObjectGroup>& getObjectGroups() const { return objectGroups_; }
    // The first object layer of that name; null when there is none.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;

protected:
    ~TMXMap() override = default;

private:
    TMXMap() = default;
    bool initWithFile(const std::string& file);

    std::string orientation_;
    Size mapSize_;
    Size tileSize_;
    Size pixelSize_;
    ValueMap properties_;
    std::vector<TMXObjectGroup> objectGroups_;
};

} // namespace engine
