/*
 * Looks a custom property up by its exact name and returns a copy.
 */
#include "engine/tmx/TMXObjectGroup.h"

namespace engine {

Value TMXObjectGroup::getProperty(const std::string& name) const {
    const auto found = properties_.find(name);
    return found == properties_.end() ? Value() : found->second;
}

} // namespace engine
