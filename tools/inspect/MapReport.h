#pragma once

#include "engine/tmx/TMXMap.h"

#include <string>

// What the game makes of a Tiled map, written as JSON.
namespace inspect {

// The map's sizes and properties, then each object group with its flags, properties
// and objects: positions in the game's frame, typed properties, templates resolved,
// polygon corners under "points".
std::string mapReport(const engine::TMXMap& map);

} // namespace inspect
