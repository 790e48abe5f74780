#include "tools/inspect/MapReport.h"

#include "tools/inspect/JsonOut.h"

namespace inspect {

std::string mapReport(const engine::TMXMap& map) {
    rapidjson::StringBuffer buffer;
    JsonOut out(buffer);
    out.SetIndent(' ', 2);
    out.StartObject();
    out.Key("orientation");
    writeString(out, map.getOrientation());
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
        for (std::size_t i = 0; i < group.getObjects().size(); ++i) {
            out.StartObject();
            for (const auto& [key, value] : group.getObjects()[i]) {
                writeString(out, key);
                writeValue(out, value);
            }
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
    return buffer.GetString();
}

} // namespace inspect
