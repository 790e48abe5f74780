#pragma once

#include "engine/base/Value.h"
#include "engine/base/Vec2.h"

#include <string>
#include <vector>

namespace engine {

// One object layer of a tiled map: its name, its custom properties and its objects,
// each object a dictionary of the keys "id", "name", "type", "shape" ("rectangle",
// "ellipse", "point", "polygon", "polyline", "text" or "tile"), "x", "y", "width",
// "height", "visible", "rotation" (when set, degrees clockwise as Tiled turns it),
// "gid" (tile objects, without its flip bits) with "flippedHorizontally",
// "flippedVertically" and "flippedDiagonally", "text" (text objects) with "wrap",
// "fontFamily", "pixelSize", "color" (as written, "#AARRGGBB" or "#RRGGBB"), "bold",
// "italic", "halign" and "valign" (Tiled's defaults where the map leaves them out),
// and its custom properties, with
// positions in the game's frame (y up, lower-left corner, layer offsets applied).
// Members of class-typed properties are keys "property.member".
class TMXObjectGroup {
public:
    TMXObjectGroup(std::string name, ValueMap properties, std::vector<ValueMap> objects,
                   std::vector<std::vector<Vec2>> points = {}, bool visible = true)
        : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)),
          points_(std::move(points)), visible_(visible) {
        points_.resize(objects_.size());
    }

    const std::string& getGroupName() const { return name_; }
    const ValueMap& getProperties() const { return properties_; }
    // Null value when the group has no such property.
    Value getProperty(const std::string& name) const;
    // In map order.
    const std::vector<ValueMap>& getObjects() const { return objects_; }
    // The corners of a polygon or polyline object, relative to its "x" and "y", y up;
    // empty for other shapes.
    const std::vector<Vec2>& getPoints(std::size_t object) const { return points_.at(object); }
    // False when the layer, or a group layer it stands in, is hidden in the editor.
    bool isVisible() const { return visible_; }

private:
    std::string name_;
    ValueMap properties_;
    std::vector<ValueMap> objects_;
    std::vector<std::vector<Vec2>> points_;
    bool visible_;
};

} // namespace engine
