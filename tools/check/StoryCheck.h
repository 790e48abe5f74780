#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace check {

// Checks the story folder `folder` (named storyN, laid out as the game unpacks it)
// against what the page loader, the tap rules and the story scene assume of content.
// Pages are read through the game's own page reader. One line per problem, naming the
// file (relative to the folder's parent) and the object; empty when the story is clean.
std::vector<std::string> checkStory(const std::filesystem::path& folder);

} // namespace check
