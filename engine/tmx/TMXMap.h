#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/tmx/TMXObjectGroup.h"

#include <string>
#include <vector>

namespace engine {

// A Tiled map (TMX) read for its object layers. Tile layers are never drawn, so they
// are not read at all: a map opens whatever its tile encoding. Object layers nested in
// group layers are listed with the others, their offsets added up.
class TMXMap : public Ref {
public:
    // Resolves the name through the file lookup; null (logged) when the file is missing
    // or is not a map.
    static TMXMap* create(const std::string& file);

    // In tiles.
    const Size& getMapSize() const { return mapSize_; }
    // In pixels.
    const Size& getTileSize() const { return tileSize_; }
    // In map order, nested ones where their group stands.
    const std::vector<TMXObjectGroup>& getObjectGroups() const { return objectGroups_; }
    // The first object layer of that name; null when there is none.
    const TMXObjectGroup* getObjectGroup(const std::string& name) const;

protected:
    ~TMXMap() override = default;

private:
    TMXMap() = default;
    bool initWithFile(const std::string& file);

    Size mapSize_;
    Size tileSize_;
    std::vector<TMXObjectGroup> objectGroups_;
};

} // namespace engine
