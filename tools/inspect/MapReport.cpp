/*
 * Turns a loaded tile map into one indented JSON text. It walks the map from the outside in, from
 * its sizes and properties through tilesets, layers and problems to the object groups, and writes
 * each part as it is reached. All of it goes through a single streaming writer, so the nesting of
 * the calls is the nesting of the output, and each start needs its matching end.
 */
#include "tools/inspect/MapReport.h"

#include "tools/inspect/JsonOut.h"

namespace inspect {

// The writer keeps no tree and takes strings in an object as name and value by turns. That is why
// writeString can write a member's name as well as its value, and why each name must be followed
// by exactly one value.
std::string mapReport(const engine::TMXMap& map) {
    rapidjson::StringBuffer buffer;
    JsonOut out(buffer);
    out.SetIndent(' ', 2);
    out.StartObject();
    out.Key("orientation");
    writeString(out, map.getOrientation());
    // Arrays keep the members in this order in the output. The values are floats and go through
    // writeNumber, which writes null for one that JSON cannot hold.
    const std::pair<const char*, float> sizes[] = {
        {"width", map.getMapSize().width},          {"height", map.getMapSize().height},
        {"tileWidth", map.getTileSize().width},     {"tileHeight", map.getTileSize().height},
        {"pixelWidth", map.getPixelSize().width},   {"pixelHeight", map.getPixelSize().height}};
    for (const auto& [key, value] : sizes) {
        out.Key(key);
        writeNumber(out, value);
    }
    out.Key("properties");
    writeMap(out, map.getProperties());
    out.Key("tilesets");
    out.StartArray();
    for (const engine::TMXTileset& tileset : map.getTilesets()) {
        out.StartObject();
        out.Key("name");
        writeString(out, tileset.name);
        out.Key("firstGid");
        out.Int(tileset.firstGid);
        // Tile sizes are stored as floats but written as whole numbers here; the cast cuts off a
        // fraction.
        const std::pair<const char*, int> numbers[] = {{"tileWidth", static_cast<int>(tileset.tileSize.width)},
                                                       {"tileHeight", static_cast<int>(tileset.tileSize.height)},
                                                       {"columns", tileset.columns},
                                                       {"tileCount", tileset.tileCount}};
        for (const auto& [key, value] : numbers) {
            out.Key(key);
            out.Int(value);
        }
        out.Key("image");
        writeString(out, tileset.image);
        // Present only for tilesets that have pictures for single tiles. JSON names must be
        // strings, so tile 7 is written under "7".
        if (!tileset.tileImages.empty()) {
            out.Key("tileImages");
            out.StartObject();
            for (const auto& [id, image] : tileset.tileImages) {
                writeString(out, std::to_string(id));
                writeString(out, image);
            }
            out.EndObject();
        }
        out.EndObject();
    }
    out.EndArray();
    out.Key("layers");
    out.StartArray();
    for (const engine::TMXLayerInfo& layer : map.getLayers()) {
        out.StartObject();
        out.Key("kind");
        writeString(out, layer.kind);
        out.Key("name");
        writeString(out, layer.name);
        out.Key("visible");
        out.Bool(layer.visible);
        const std::pair<const char*, float> numbers[] = {
            {"opacity", layer.opacity}, {"offsetX", layer.offset.x}, {"offsetY", layer.offset.y}};
        for (const auto& [key, value] : numbers) {
            out.Key(key);
            writeNumber(out, value);
        }
        // Only the kind "tile" has a size in tiles. Any other kind is written with an image, so a
        // reader should look at "kind" before expecting either.
        if (layer.kind == "tile") {
            out.Key("width");
            writeNumber(out, layer.size.width);
            out.Key("height");
            writeNumber(out, layer.size.height);
        } else {
            out.Key("image");
            writeString(out, layer.image);
        }
        out.EndObject();
    }
    out.EndArray();
    out.Key("problems");
    out.StartArray();
    // The map's own list of problems is passed on as it is; an empty array means that it holds
    // none.
    for (const std::string& problem : map.getProblems()) writeString(out, problem);
    out.EndArray();
    out.Key("groups");
    out.StartArray();
    for (const engine::TMXObjectGroup& group : map.getObjectGroups()) {
        out.StartObject();
        out.Key("name");
        writeString(out, group.getGroupName());
        out.Key("visible");
        out.Bool(group.isVisible());
        out.Key("properties");
        writeMap(out, group.getProperties());
        out.Key("objects");
        out.StartArray();
        // Goes by index because an object's points are kept apart from its values and are fetched
        // with the same number.
        for (std::size_t i = 0; i < group.getObjects().size(); ++i) {
            out.StartObject();
            const engine::ValueMap& object = group.getObjects()[i];
            // The object's values are written straight into its JSON object, beside "tile" and
            // "points", and not under a name of their own.
            for (const auto& [key, value] : object) {
                writeString(out, key);
                writeValue(out, value);
            }
            // A tile object's picture, as the game would draw it.
            if (const auto gid = object.find("gid"); gid != object.end()) {
                out.Key("tile");
                if (const std::optional<engine::TMXTile> tile = map.getTile(gid->second.asInt())) {
                    out.StartObject();
                    out.Key("image");
                    writeString(out, tile->image);
                    const std::pair<const char*, float> rect[] = {{"x", tile->rect.origin.x},
                                                                  {"y", tile->rect.origin.y},
                                                                  {"width", tile->rect.size.width},
                                                                  {"height", tile->rect.size.height}};
                    for (const auto& [key, value] : rect) {
                        out.Key(key);
                        writeNumber(out, value);
                    }
                    out.EndObject();
                } else {
                    // The name "tile" is already out and needs a value. Null thus tells a gid for
                    // which the map has no tile from an object that has no gid.
                    out.Null();
                }
            }
            // Left out when the object has no points. Each point is a pair, so (3, 4) becomes
            // [3.0, 4.0].
            if (const std::vector<engine::Vec2>& points = group.getPoints(i); !points.empty()) {
                out.Key("points");
                out.StartArray();
                for (const engine::Vec2& point : points) {
                    out.StartArray();
                    writeNumber(out, point.x);
                    writeNumber(out, point.y);
                    out.EndArray();
                }
                out.EndArray();
            }
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    // Copies the text into the returned string, as the buffer goes away with this call. By now the
    // root object has been closed, so the text is complete.
    return buffer.GetString();
}

} // namespace inspect
