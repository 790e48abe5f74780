/*
 * Loads a TMX map with pugixml into plain data, then answers questions about its tiles.
 * initWithFile parses the document, works out the pixel size, and has a MapReader fill the map's
 * own properties, tilesets and layers. Positions stay y-down while the offsets of nested groups
 * add up, and turn y-up when a layer or object is stored. A missing tileset or picture is recorded
 * as a problem and does not stop the load. getTile and createTileSprite later turn a stored gid
 * into a picture region and a sprite.
 */
#include "engine/tmx/TMXMap.h"

#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>

namespace engine {

namespace {

// Child elements that give an object its shape. An object with none of them is a tile if it has a
// gid and a rectangle otherwise.
constexpr const char* kShapes[] = {"point", "ellipse", "polygon", "polyline", "text"};

// A missing attribute means visible, so only an explicit false value hides a node.
bool hidden(const pugi::xml_node& node) {
    return !node.attribute("visible").as_bool(true);
}

// How Tiled turns a position in its object frame (y down, from the map's top-left)
// into a pixel of the map as drawn.
struct Projection {
    bool isometric = false;
    float tileWidth = 0;
    float tileHeight = 0;
    // Counted in tiles, while the two sizes above are in pixels.
    float mapHeight = 0;

    // A distance between two points.
    Vec2 step(Vec2 d) const {
        // The conversion divides by tileHeight, so without one the distance passes through
        // unchanged. With tiles of 64 by 32, one tile along x is (32, 0) and becomes (32, 16):
        // half a tile right and half a tile down.
        if (!isometric || tileHeight <= 0) return d;
        // Isometric objects measure both axes in tile heights along the diamond's sides.
        return {(d.x - d.y) / tileHeight * tileWidth / 2, (d.x + d.y) / 2};
    }
    Vec2 point(Vec2 p) const {
        const Vec2 projected = step(p);
        // The object frame starts at the diamond's top corner, which lies half a tile right of the
        // drawn left edge for each row: 10 rows of 64-pixel tiles shift x by 320. step leaves this
        // out because a distance has no origin.
        return isometric ? Vec2(projected.x + mapHeight * tileWidth / 2, projected.y) : projected;
    }
};

// The map as the editor draws it, in pixels.
Size pixelSizeOf(const pugi::xml_node& map, const std::string& orientation) {
    const float width = map.attribute("width").as_float();
    const float height = map.attribute("height").as_float();
    const float tileWidth = map.attribute("tilewidth").as_float();
    const float tileHeight = map.attribute("tileheight").as_float();
    // Each row and each column adds half a tile both ways: 10 by 10 tiles of 64 by 32 give 640 by
    // 320.
    if (orientation == "isometric") return {(width + height) * tileWidth / 2, (width + height) * tileHeight / 2};
    // Any other orientation is measured as a plain grid.
    if (orientation != "staggered" && orientation != "hexagonal") return {width * tileWidth, height * tileHeight};
    // Staggered maps are hexagonal maps whose sides have no length: every other row (or
    // column) is pushed half a tile along, and rows overlap by what the sides leave.
    const float side = orientation == "hexagonal" ? map.attribute("hexsidelength").as_float() : 0;
    if (std::strcmp(map.attribute("staggeraxis").as_string("y"), "x") == 0) {
        const float sideOffset = (tileWidth - side) / 2;
        return {width * (sideOffset + side) + sideOffset, height * tileHeight + (width > 1 ? tileHeight / 2 : 0)};
    }
    // Rows stand sideOffset + side apart, and the last one adds the remaining sideOffset. A
    // staggered map of 10 by 10 tiles of 64 by 32 has side 0 and sideOffset 16, so it is 10 * 64 +
    // 32 = 672 wide and 10 * 16 + 16 = 176 high. The half tile of width is added only when there
    // is a second row to push along.
    const float sideOffset = (tileHeight - side) / 2;
    return {width * tileWidth + (height > 1 ? tileWidth / 2 : 0), height * (sideOffset + side) + sideOffset};
}

// Reads the layers of one map; positions are turned from Tiled's y-down frame, whose
// origin is the map's top-left corner, into the game's y-up frame.
class MapReader {
public:
    // The reader keeps references to source and the three vectors, so they must outlive it.
    // Results are appended to those vectors directly.
    MapReader(const std::string& source, const Projection& projection, float mapPixelHeight,
              std::vector<TMXObjectGroup>& groups, std::vector<TMXLayerInfo>& layers, std::vector<std::string>& problems)
        : source_(source), projection_(projection), mapPixelHeight_(mapPixelHeight), groups_(groups),
          layers_(layers), problems_(problems) {
        directory_ = folderOf(source);
    }

    static std::string folderOf(const std::string& file) {
        const auto slash = file.find_last_of('/');
        // The slash is kept so that a file name can be appended: "maps/a.tmx" gives "maps/", and a
        // bare name gives "".
        return slash == std::string::npos ? "" : file.substr(0, slash + 1);
    }

    // A file a map, template or tileset names, relative to the folder of the one naming it.
    static std::string beside(const std::string& folder, const std::string& file) {
        return FileUtils::getInstance()->isAbsolutePath(file) ? file : folder + file;
    }

    // A template or tileset file; "" when it is missing, not a plain file or too large.
    static std::string readNamedFile(const std::string& path) {
        auto* files = FileUtils::getInstance();
        const std::string found = files->fullPathForFilename(path);
        std::error_code error;
        // The size is checked before reading, so an oversized file is never loaded into memory. If
        // the size cannot be found, file_size sets error and the file is refused too.
        if (found.empty() || !std::filesystem::is_regular_file(found, error) ||
            std::filesystem::file_size(found, error) > TMXMap::MAX_NAMED_FILE_BYTES || error) {
            return "";
        }
        return files->getStringFromFile(found);
    }

    // Besides logging, this keeps the message in the map's problem list. Conditions that are only
    // passed to log do not appear there.
    void problem(const std::string& what) {
        log("TMXMap: %s: %s", source_.c_str(), what.c_str());
        problems_.push_back(what);
    }

    // A picture a tileset or an image layer names; "" (reported) when it is missing.
    std::string picture(const std::string& folder, const std::string& file, const std::string& owner) {
        const std::string path = beside(folder, file);
        // The path returned is the one built here, not a resolved one, so loading the picture
        // later goes through the file lookup again.
        if (FileUtils::getInstance()->isFileExist(path)) return path;
        problem(owner + ": picture \"" + file + "\" is missing");
        return "";
    }

    // The map's tilesets, embedded or in their own files (".tsx").
    void readTilesets(const pugi::xml_node& map, std::vector<TMXTileset>& tilesets) {
        for (const pugi::xml_node& entry : map.children("tileset")) {
            TMXTileset tileset;
            tileset.firstGid = entry.attribute("firstgid").as_int(1);
            pugi::xml_node node = entry;
            std::string folder = directory_;
            // Owns the nodes of an external tileset. node may point into it, so it has to live
            // until the end of this pass; the values kept are copied out before then.
            pugi::xml_document external;
            if (const char* source = entry.attribute("source").value(); *source) {
                const std::string path = beside(directory_, source);
                const std::string text = readNamedFile(path);
                if (text.empty() || !external.load_buffer(text.data(), text.size()) || !external.child("tileset")) {
                    problem(std::string("tileset \"") + source + "\" is missing or is not a tileset");
                    // The unreadable tileset is still added with its first gid. Without it,
                    // getTile would give its gids to the tileset below and could return the wrong
                    // picture; with no image here, they give no tile.
                    tileset.name = source;
                    tilesets.push_back(std::move(tileset));
                    continue;
                }
                node = external.child("tileset");
                // Pictures named in an external tileset are relative to that tileset's folder, not
                // to the map's.
                folder = folderOf(path);
            }
            tileset.name = node.attribute("name").value();
            tileset.tileSize = {node.attribute("tilewidth").as_float(), node.attribute("tileheight").as_float()};
            tileset.columns = node.attribute("columns").as_int();
            tileset.tileCount = node.attribute("tilecount").as_int();
            tileset.spacing = node.attribute("spacing").as_int();
            tileset.margin = node.attribute("margin").as_int();
            const std::string owner = "tileset \"" + tileset.name + "\"";
            if (const pugi::xml_node image = node.child("image")) {
                tileset.image = picture(folder, image.attribute("source").value(), owner);
            }
            for (const pugi::xml_node& tile : node.children("tile")) {
                if (const pugi::xml_node image = tile.child("image")) {
                    // A missing picture is stored as "" instead of being left out, so that getTile
                    // can tell "this tile's own picture is missing" from "this tile has no picture
                    // of its own".
                    tileset.tileImages[tile.attribute("id").as_int()] = picture(folder, image.attribute("source").value(), owner);
                }
            }
            tilesets.push_back(std::move(tileset));
        }
    }

    // Offsets stay y-down here, as Tiled writes them, until an object is converted.
    void readLayers(const pugi::xml_node& parent, Vec2 offset, bool visible, int depth) {
        for (const pugi::xml_node& layer : parent.children()) {
            const char* kind = layer.name();
            if (std::strcmp(kind, "group") == 0) {
                // Bounds the recursion, so that a deeply nested map cannot exhaust the stack. Only
                // the group that is too deep is dropped; its siblings are still read.
                if (depth >= TMXMap::MAX_GROUP_DEPTH) {
                    log("TMXMap: %s: group \"%s\" is nested more than %d deep; left out", source_.c_str(),
                        layer.attribute("name").value(), TMXMap::MAX_GROUP_DEPTH);
                    continue;
                }
                // Offsets add up and visibility is combined on the way down: a layer offset by 5
                // in a group offset by 10 ends at 15, and a hidden group hides everything inside
                // it. Groups leave no entry of their own in the results.
                readLayers(layer, offset + offsetOf(layer), visible && !hidden(layer), depth + 1);
            } else if (std::strcmp(kind, "objectgroup") == 0) {
                readObjectGroup(layer, offset + offsetOf(layer), visible && !hidden(layer));
            } else if (std::strcmp(kind, "layer") == 0 || std::strcmp(kind, "imagelayer") == 0) {
                readLayerInfo(layer, offset + offsetOf(layer), visible && !hidden(layer));
            }
        }
    }

    ValueMap readProperties(const pugi::xml_node& owner) const {
        ValueMap properties;
        readProperties(owner, "", 0, properties);
        return properties;
    }

private:
    // An object with the template it was made from, if any: what the object does not
    // say, the template does.
    struct ObjectSource {
        pugi::xml_node own;
        // A null node when there is no template. pugixml allows queries on a null node and answers
        // them with empty results.
        pugi::xml_node made;

        pugi::xml_attribute attribute(const char* name) const {
            const pugi::xml_attribute found = own.attribute(name);
            // The fallback works per attribute, so an object that gives only its own width still
            // takes its height from the template.
            return found || !made ? found : made.attribute(name);
        }
        pugi::xml_node shape() const {
            // The object's own shape is looked for first, and the template's only if there is
            // none.
            for (const pugi::xml_node& from : {own, made}) {
                for (const char* shape : kShapes) {
                    if (const pugi::xml_node found = from.child(shape)) return found;
                }
            }
            return {};
        }
    };

    void readLayerInfo(const pugi::xml_node& layer, Vec2 offset, bool visible) {
        TMXLayerInfo info;
        const bool tiles = std::strcmp(layer.name(), "layer") == 0;
        info.kind = tiles ? "tile" : "image";
        info.name = layer.attribute("name").value();
        info.visible = visible;
        info.opacity = layer.attribute("opacity").as_float(1);
        // Turned y-up here, since nothing converts a layer's offset later. Subtracting from 0.f
        // keeps a zero offset at 0, where negating it would give -0.
        info.offset = {offset.x, 0.f - offset.y};
        if (tiles) info.size = {layer.attribute("width").as_float(), layer.attribute("height").as_float()};
        // An image layer with no picture chosen is not a problem; only a named picture is checked.
        if (const pugi::xml_node image = layer.child("image"); image && *image.attribute("source").value()) {
            info.image = picture(directory_, image.attribute("source").value(), "image layer \"" + info.name + "\"");
        }
        layers_.push_back(std::move(info));
    }

    static Vec2 offsetOf(const pugi::xml_node& layer) {
        return {layer.attribute("offsetx").as_float(), layer.attribute("offsety").as_float()};
    }

    void readObjectGroup(const pugi::xml_node& layer, Vec2 offset, bool visible) {
        std::vector<ValueMap> objects;
        std::vector<std::vector<Vec2>> points;
        for (const pugi::xml_node& object : layer.children("object")) {
            // points runs parallel to objects: entry i holds the corners of object i and stays
            // empty for shapes without corners. The entry is added first so that readObject can
            // fill it through a reference, which stays valid because the vector does not grow
            // during that call.
            points.emplace_back();
            objects.push_back(readObject({object, templateOf(object)}, offset, points.back()));
        }
        groups_.emplace_back(layer.attribute("name").value(), readProperties(layer), std::move(objects),
                             std::move(points), visible);
    }

    // The template's object, or none (logged when the template cannot be read).
    pugi::xml_node templateOf(const pugi::xml_node& object) {
        const std::string file = object.attribute("template").value();
        if (file.empty()) return {};
        // Templates are cached by the name the map uses, so many objects sharing one cost a single
        // read.
        auto found = templates_.find(file);
        if (found == templates_.end()) {
            auto document = std::make_unique<pugi::xml_document>();
            const std::string text = readNamedFile(beside(directory_, file));
            const pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
            if (!parsed || !document->child("template").child("object")) {
                log("TMXMap: %s: template %s cannot be read; objects made from it keep only their own values",
                    source_.c_str(), file.c_str());
            }
            // Stored even when reading failed, so the message is logged once and not for every
            // object. The map owns the documents, which keeps the returned node usable for as long
            // as the reader exists.
            found = templates_.emplace(file, std::move(document)).first;
        }
        return found->second->child("template").child("object");
    }

    // Turns one object into a flat ValueMap, with attributes first and custom properties laid over
    // them. Corners go to points instead, and only for polygons and polylines.
    ValueMap readObject(const ObjectSource& object, Vec2 offset, std::vector<Vec2>& points) const {
        // Tiled 1.9 renamed the object's "type" to "class".
        pugi::xml_attribute type = object.attribute("class");
        if (!type || !*type.value()) type = object.attribute("type");
        const pugi::xml_node shapeNode = object.shape();
        const pugi::xml_attribute gid = object.attribute("gid");
        // An explicit shape element wins over a gid, and a plain object with neither is a
        // rectangle.
        const std::string shape = shapeNode ? shapeNode.name() : gid ? "tile" : "rectangle";

        const double width = object.attribute("width").as_double();
        const double height = object.attribute("height").as_double();
        const double rotation = object.attribute("rotation").as_double();
        // The layer's offset is added after the projection, because it is already in drawn pixels.
        const Vec2 at = projection_.point({object.attribute("x").as_float(), object.attribute("y").as_float()}) + offset;
        double x = at.x;
        // Flips about the map's pixel height: in a map 320 pixels high, an object at y 48 in a
        // layer offset by 16 ends at 320 - 64 = 256.
        double y = mapPixelHeight_ - at.y;
        // A rectangle's, an ellipse's and a text's y is their top edge, the corner Tiled
        // turns them about; the corner below it moves with the turn. A point's, a
        // polygon's and a tile object's y is already the point they turn about. In
        // isometric maps every object stands at the point Tiled names.
        const bool topAnchored = shape == "rectangle" || shape == "ellipse" || shape == "text";
        if (topAnchored && !projection_.isometric) {
            // Moves from the top-left corner to the bottom-left one, with the angle in degrees
            // clockwise. For a height of 20, no rotation lowers y by 20, while 90 degrees lowers x
            // by 20 and leaves y as it was.
            const double radians = rotation * std::numbers::pi / 180;
            x -= height * std::sin(radians);
            y -= height * std::cos(radians);
        }

        // The id and the visible flag come from the object alone, never from its template.
        ValueMap result{
            {"id", Value(object.own.attribute("id").as_int())},
            {"name", Value(object.attribute("name").value())},
            {"type", Value(type.value())},
            {"shape", Value(shape)},
            {"x", Value(x)},
            {"y", Value(y)},
            {"width", Value(width)},
            {"height", Value(height)},
            {"visible", Value(!hidden(object.own))},
        };
        // The key is present only if the object or its template gives a rotation, so readers must
        // cope without it.
        if (object.attribute("rotation")) result["rotation"] = Value(rotation);
        if (gid) {
            // The top three bits flip the tile; the rest name it.
            const unsigned int bits = gid.as_uint();
            result["gid"] = Value(static_cast<int>(bits & 0x1fffffffu));
            result["flippedHorizontally"] = Value((bits & 0x80000000u) != 0);
            result["flippedVertically"] = Value((bits & 0x40000000u) != 0);
            result["flippedDiagonally"] = Value((bits & 0x20000000u) != 0);
        }
        if (shape == "text") {
            result["text"] = Value(shapeNode.text().get());
            result["wrap"] = Value(shapeNode.attribute("wrap").as_bool(false));
            result["fontFamily"] = Value(shapeNode.attribute("fontfamily").as_string("sans-serif"));
            result["pixelSize"] = Value(shapeNode.attribute("pixelsize").as_int(16));
            result["color"] = Value(shapeNode.attribute("color").as_string("#000000"));
            result["bold"] = Value(shapeNode.attribute("bold").as_bool(false));
            result["italic"] = Value(shapeNode.attribute("italic").as_bool(false));
            result["halign"] = Value(shapeNode.attribute("halign").as_string("left"));
            result["valign"] = Value(shapeNode.attribute("valign").as_string("top"));
        }
        if (shape == "polygon" || shape == "polyline") points = readPoints(shapeNode);

        // The game's schemas keep positions of their own in properties named "x" and
        // "y": a property wins over the attribute of the same name.
        ValueMap properties = object.made ? readProperties(object.made) : ValueMap();
        for (auto& [name, value] : readProperties(object.own)) properties.insert_or_assign(name, std::move(value));
        for (auto& [name, value] : properties) result.insert_or_assign(name, std::move(value));
        return result;
    }

    // "x,y x,y ..." relative to the object, turned to y up.
    std::vector<Vec2> readPoints(const pugi::xml_node& shape) const {
        std::vector<Vec2> points;
        const char* text = shape.attribute("points").value();
        while (*text) {
            char* end = nullptr;
            const float px = std::strtof(text, &end);
            // Parsing stops at the first malformed pair, and the corners read before it are kept.
            if (end == text || *end != ',') break;
            text = end + 1;
            const float py = std::strtof(text, &end);
            if (end == text) break;
            text = end;
            while (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r') ++text;
            // Tested only once a further pair has been read, so a shape with exactly the maximum
            // number of corners is complete and logs nothing.
            if (points.size() == TMXMap::MAX_POLYGON_POINTS) {
                log("TMXMap: %s: a %s has more than %zu corners; the rest are left out", source_.c_str(),
                    shape.name(), TMXMap::MAX_POLYGON_POINTS);
                break;
            }
            // Corners are relative to the object, so they need step and not point, and only a
            // change of sign to turn y-up: in an orthogonal map "32,16" becomes (32, -16).
            const Vec2 step = projection_.step({px, py});
            points.emplace_back(step.x, -step.y);
        }
        return points;
    }

    // Flattens nested class properties into dotted names: a class property "stats" with a member
    // "hp" is stored as "stats.hp". The class itself gets no entry.
    void readProperties(const pugi::xml_node& owner, const std::string& prefix, int depth, ValueMap& into) const {
        for (const pugi::xml_node& property : owner.child("properties").children("property")) {
            const std::string name = prefix + property.attribute("name").value();
            const std::string type = property.attribute("type").as_string("string");
            if (type == "class") {
                // Only the members the author changed are written; the others are the
                // class's defaults, which live in the editor's project, not in the map.
                if (depth + 1 >= TMXMap::MAX_CLASS_DEPTH) {
                    log("TMXMap: %s: class property \"%s\" is nested more than %d deep; left out", source_.c_str(),
                        name.c_str(), TMXMap::MAX_CLASS_DEPTH);
                    continue;
                }
                readProperties(property, name + ".", depth + 1, into);
                continue;
            }
            // Multi-line text is written as the element's body instead of a value.
            const pugi::xml_attribute valueAttribute = property.attribute("value");
            // An attribute that is present but empty still counts as the value; the body is read
            // only when the attribute is absent.
            const Value text(valueAttribute ? valueAttribute.value() : property.text().get());
            // An object property holds the id of another object, so it is stored as a number,
            // comparable with an object's "id".
            if (type == "int" || type == "object") {
                into[name] = Value(text.asInt());
            } else if (type == "float") {
                into[name] = Value(text.asDouble());
            } else if (type == "bool") {
                into[name] = Value(text.asBool());
            } else {
                into[name] = text;  // string, color ("#AARRGGBB"), file
            }
        }
    }

    const std::string& source_;
    std::string directory_;
    Projection projection_;
    float mapPixelHeight_;
    std::vector<TMXObjectGroup>& groups_;
    std::vector<TMXLayerInfo>& layers_;
    std::vector<std::string>& problems_;
    std::map<std::string, std::unique_ptr<pugi::xml_document>> templates_;
};

} // namespace

TMXMap* TMXMap::create(const std::string& file) {
    return createAutoreleased(new TMXMap(), &TMXMap::initWithFile, file);
}

// Returns false before changing any member if the file is missing, is not XML or has no map
// element. Later trouble with tilesets, pictures or templates leaves the map loaded.
bool TMXMap::initWithFile(const std::string& file) {
    auto* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    if (path.empty()) {
        log("TMXMap: %s not found", file.c_str());
        return false;
    }
    const std::string text = files->getStringFromFile(path);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        log("TMXMap: %s is not XML: %s at offset %td", path.c_str(), parsed.description(), parsed.offset);
        return false;
    }
    const pugi::xml_node map = document.child("map");
    if (!map) {
        log("TMXMap: %s is not a map (no <map> element)", path.c_str());
        return false;
    }
    orientation_ = map.attribute("orientation").as_string("orthogonal");
    mapSize_ = {map.attribute("width").as_float(), map.attribute("height").as_float()};
    tileSize_ = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
    // Needed before the reader is made, because the reader flips every object's y about this
    // height.
    pixelSize_ = pixelSizeOf(map, orientation_);
    Projection projection{orientation_ == "isometric", tileSize_.width, tileSize_.height, mapSize_.height};
    // The reader writes into this object's members and refers to path, so it must not outlive this
    // function.
    MapReader reader(path, projection, pixelSize_.height, objectGroups_, layers_, problems_);
    properties_ = reader.readProperties(map);
    reader.readTilesets(map, tilesets_);
    reader.readLayers(map, Vec2(), true, 0);
    return true;
}

std::optional<TMXTile> TMXMap::getTile(int gid) const {
    // The tileset with the highest first gid at or below it holds the tile.
    const TMXTileset* holder = nullptr;
    for (const TMXTileset& tileset : tilesets_) {
        // Compares first gids instead of relying on the order of the tilesets. With first gids 1
        // and 101, gid 100 belongs to the first and gid 101 to the second. A gid below them all
        // has no holder.
        if (tileset.firstGid <= gid && (!holder || tileset.firstGid > holder->firstGid)) holder = &tileset;
    }
    if (!holder) return std::nullopt;
    const int id = gid - holder->firstGid;
    if (const auto own = holder->tileImages.find(id); own != holder->tileImages.end()) {
        if (own->second.empty()) return std::nullopt;
        // An empty rectangle stands for the whole picture; createTileSprite tests its width to
        // tell the two cases apart.
        return TMXTile{own->second, Rect()};
    }
    // columns is a divisor below, so it must be positive. A tile count of 0 or less is taken as
    // unknown and sets no upper limit.
    if (holder->image.empty() || holder->columns <= 0 || (holder->tileCount > 0 && id >= holder->tileCount)) {
        return std::nullopt;
    }
    const float w = holder->tileSize.width, h = holder->tileSize.height;
    // Tiles are numbered row by row from the sheet's top-left. With first gid 10, 4 columns,
    // 16-pixel tiles, margin 1 and spacing 2, gid 15 has id 5, so column 1 and row 1, and its
    // region starts at (1 + 18, 1 + 18) = (19, 19).
    const int column = id % holder->columns, row = id / holder->columns;
    return TMXTile{holder->image, Rect(static_cast<float>(holder->margin) + static_cast<float>(column) * (w + static_cast<float>(holder->spacing)),
                                       static_cast<float>(holder->margin) + static_cast<float>(row) * (h + static_cast<float>(holder->spacing)), w, h)};
}

// An unknown name gives a default Value, which a caller cannot tell from a property holding the
// same.
Value TMXMap::getProperty(const std::string& name) const {
    const auto found = properties_.find(name);
    return found == properties_.end() ? Value() : found->second;
}

// Returns the first group with that name, or null. The pointer refers into the map's own list, so
// it must not be used after the map is gone.
const TMXObjectGroup* TMXMap::getObjectGroup(const std::string& name) const {
    const auto found = std::find_if(objectGroups_.begin(), objectGroups_.end(),
                                    [&](const TMXObjectGroup& group) { return group.getGroupName() == name; });
    return found == objectGroups_.end() ? nullptr : &*found;
}

} // namespace engine

namespace engine {

// Expects an object as readObject builds it, with the flip bits already taken out of the gid.
// Returns null for other shapes, for gids without a picture and for pictures that fail to load.
// The caller has to add the sprite to a node.
Sprite* TMXMap::createTileSprite(const ValueMap& object) const {
    const auto value = [&](const char* key) {
        const auto found = object.find(key);
        return found == object.end() ? Value() : found->second;
    };
    if (value("shape").asString() != "tile") return nullptr;
    const std::optional<TMXTile> tile = getTile(value("gid").asInt());
    if (!tile) return nullptr;
    Sprite* sprite = tile->rect.size.width > 0 ? Sprite::create(tile->image, tile->rect) : Sprite::create(tile->image);
    if (!sprite) return nullptr;
    const Size picture = sprite->getContentSize();
    // A tile object's position is its bottom-left corner and also the point it turns about, so the
    // anchor moves there from the sprite's usual centre.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(value("x").asFloat(), value("y").asFloat());
    // Scales the picture to the object's size: a 32-pixel tile in an object 64 wide gets a scale
    // of 2. The check avoids dividing by zero.
    if (picture.width > 0 && picture.height > 0) {
        sprite->setScaleX(value("width").asFloat() / picture.width);
        sprite->setScaleY(value("height").asFloat() / picture.height);
    }
    sprite->setRotation(value("rotation").asFloat());
    sprite->setFlippedX(value("flippedHorizontally").asBool());
    sprite->setFlippedY(value("flippedVertically").asBool());
    return sprite;
}

} // namespace engine
