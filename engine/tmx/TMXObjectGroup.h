#pragma once

#include "engine/base/Value.h"

#include <string>
#include <vector>

namespace engine {

// One object layer of a tiled map: its name, its custom properties and its objects,
// each object a dictionary of the keys "id", "name", "type", "x", "y", "width",
// "height" ("rotation" when set) and its custom properties, with positions in the
// game's frame (y up, lower-left corner, layer offsets applied).
class TMXObjectGroup {
public:
    TMXObjectGroup(std::string name, ValueMap properties, std::vector<ValueMap> objects)
        : name_(std::move(name)), properties_(std::move(properties)), objects_(std::move(objects)) {}

    const std::string& getGroupName() const { return name_; }
    const ValueMap& getProperties() const { return properties_; }
    // Null value when the group has no such property.
    Value getProperty(const std::string& name) const;
    // In map order.
    const std::vector<ValueMap>& getObjects() const { return objects_; }

private:
    std::string name_;
    ValueMap properties_;
    std::vector<ValueMap> objects_;
};

} // namespace engine
