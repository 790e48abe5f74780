#include "engine/tmx/TMXMap.h"

#include "engine/base/Log.h"
#include "engine/base/Vec2.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Reads the layers of one map; positions are turned from Tiled's y-down frame, whose
// origin is the map's top-left corner, into the game's y-up frame.
class MapReader {
public:
    MapReader(const std::string& source, float mapPixelHeight, std::vector<TMXObjectGroup>& groups)
        : source_(source), mapPixelHeight_(mapPixelHeight), groups_(groups) {}

    // Offsets stay y-down here, as Tiled writes them, until an object is converted.
    void readLayers(const pugi::xml_node& parent, Vec2 offset) {
        for (const pugi::xml_node& layer : parent.children()) {
            const char* kind = layer.name();
            if (std::strcmp(kind, "group") == 0) {
                readLayers(layer, offset + offsetOf(layer));
            } else if (std::strcmp(kind, "objectgroup") == 0) {
                readObjectGroup(layer, offset + offsetOf(layer));
            }
        }
    }

private:
    static Vec2 offsetOf(const pugi::xml_node& layer) {
        return {layer.attribute("offsetx").as_float(), layer.attribute("offsety").as_float()};
    }

    void readObjectGroup(const pugi::xml_node& layer, Vec2 offset) {
        std::vector<ValueMap> objects;
        for (const pugi::xml_node& object : layer.children("object")) objects.push_back(readObject(object, offset));
        groups_.emplace_back(layer.attribute("name").value(), readProperties(layer), std::move(objects));
    }

    ValueMap readObject(const pugi::xml_node& object, Vec2 offset) const {
        // Tiled 1.9 renamed the object's "type" to "class".
        pugi::xml_attribute type = object.attribute("class");
        if (!type || !*type.value()) type = object.attribute("type");

        const double width = object.attribute("width").as_double();
        const double height = object.attribute("height").as_double();
        const double x = object.attribute("x").as_double() + offset.x;
        const double y = object.attribute("y").as_double() + offset.y;
        // A rectangle's y is its top edge; a point's, and a tile object's, is already
        // the point, or the tile's bottom edge.
        const bool anchoredAtBottom = object.child("point") || object.attribute("gid");

        ValueMap result{
            {"id", Value(object.attribute("id").as_int())},
            {"name", Value(object.attribute("name").value())},
            {"type", Value(type.value())},
            {"x", Value(x)},
            {"y", Value(mapPixelHeight_ - y - (anchoredAtBottom ? 0 : height))},
            {"width", Value(width)},
            {"height", Value(height)},
        };
        if (const pugi::xml_attribute rotation = object.attribute("rotation")) {
            result["rotation"] = Value(rotation.as_double());
        }
        // The game's schemas keep positions of their own in properties named "x" and
        // "y": a property wins over the attribute of the same name.
        for (auto& [name, value] : readProperties(object)) result.insert_or_assign(name, std::move(value));
        return result;
    }

    ValueMap readProperties(const pugi::xml_node& owner) const {
        ValueMap properties;
        for (const pugi::xml_node& property : owner.child("properties").children("property")) {
            const std::string name = property.attribute("name").value();
            const std::string type = property.attribute("type").as_string("string");
            if (type == "class") {
                log("TMXMap: %s: class property \"%s\" skipped", source_.c_str(), name.c_str());
                continue;
            }
            // Multi-line text is written as the element's body instead of a value.
            const pugi::xml_attribute valueAttribute = property.attribute("value");
            const Value text(valueAttribute ? valueAttribute.value() : property.text().get());
            if (type == "int" || type == "object") {
                properties[name] = Value(text.asInt());
            } else if (type == "float") {
                properties[name] = Value(text.asDouble());
            } else if (type == "bool") {
                properties[name] = Value(text.asBool());
            } else {
                properties[name] = text;  // string, color ("#AARRGGBB"), file
            }
        }
        return properties;
    }

    const std::string& source_;
    float mapPixelHeight_;
    std::vector<TMXObjectGroup>& groups_;
};

} // namespace

TMXMap* TMXMap::create(const std::string& file) {
    return createAutoreleased(new TMXMap(), &TMXMap::initWithFile, file);
}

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
    mapSize_ = {map.attribute("width").as_float(), map.attribute("height").as_float()};
    tileSize_ = {map.attribute("tilewidth").as_float(), map.attribute("tileheight").as_float()};
    MapReader(path, mapSize_.height * tileSize_.height, objectGroups_).readLayers(map, Vec2());
    return true;
}

const TMXObjectGroup* TMXMap::getObjectGroup(const std::string& name) const {
    const auto found = std::find_if(objectGroups_.begin(), objectGroups_.end(),
                                    [&](const TMXObjectGroup& group) { return group.getGroupName() == name; });
    return found == objectGroups_.end() ? nullptr : &*found;
}

} // namespace engine
