#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/tmx/TMXObjectGroup.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// A tileset the map names: its tiles cut from one picture in rows, or (a collection)
// each tile a picture of its own. Picture paths are as the file lookup finds them,
// relative to the file that names them.
struct TMXTileset {
    std::string name;
    int firstGid = 1;
    Size tileSize;
    int columns = 0;
    int tileCount = 0;
    int spacing = 0;
    int margin = 0;
    std::string image;
    // A collection's pictures, by tile id (gid − firstGid).
    std::map<int, std::string> tileImages;
};

// A tile layer or an image layer of the map, listed for the tools: the game draws
// neither. Offsets are in pixels, y up; group offsets are added.
struct TMXLayerInfo {
    std::string kind;  // "tile" or "image"
    std::string name;
    bool visible = true;
    float opacity = 1;
    Vec2 offset;
    // Tile layers: their size in tiles.
    Size size;
    // Image layers: their picture ("" when none).
    std::string image;
};

// The picture a tile shows: a file and the rectangle of it, from its top-left corner
// (an empty rectangle for the whole picture).
struct TMXTile {
    std::string image;
    Rect rect;
};

// A Tiled map (TMX) read for its object layers. Tile layers are never drawn, so their
// tiles are not read: a map opens whatever its tile encoding; the layers themselves,
// image layers and tilesets are listed. Object layers nested in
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
    // A template or tileset file the map names is read only when it is a plain file of
    // at most this size (a device or a huge file would stall the reader).
    static constexpr std::uintmax_t MAX_NAMED_FILE_BYTES = 4 << 20;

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
    // Tile and image layers in map order.
    const std::vector<TMXLayerInfo>& getLayers() const { return layers_; }
    // In the order the map names them (firstGid ascending, as Tiled writes them).
    const std::vector<TMXTileset>& getTilesets() const { return tilesets_; }
    // The picture of a tile (a gid without its flip bits); none when no tileset holds it.
    std::optional<TMXTile> getTile(int gid) const;
    // A tile object of this map drawn as the editor draws it: its tile's picture
    // stretched over the object's size, standing on its lower-left corner, turned about
    // it and mirrored as its flip bits say; autoreleased. Null for an object that is
    // no tile or whose tile has no picture. (The diagonal flip, which the editor sets
    // on tiles of tile layers only, is not drawn.)
    Sprite* createTileSprite(const ValueMap& object) const;
    // What the map names but cannot be found (a tileset's file, a tileset's or an image
    // layer's picture): "FILE: what is missing", each logged when the map was read.
    const std::vector<std::string>& getProblems() const { return problems_; }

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
    std::vector<TMXLayerInfo> layers_;
    std::vector<TMXTileset> tilesets_;
    std::vector<std::string> problems_;
};

} // namespace engine
