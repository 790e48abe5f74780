#pragma once

#include <filesystem>

namespace check {

// Lays a packaged story out in `into` as the game unpacks it: the story package
// "storyN.zip" into "storyN/", each language pack "storyNL.zip" beside it into
// "storyN/i18n/", each page's "resources-largeN-P.zip" into "storyN/P/resources-large/".
// Returns the story folder. Entries that would land outside their folder, and
// archives that cannot be read, throw std::runtime_error naming the archive.
std::filesystem::path unpackStory(const std::filesystem::path& archive, const std::filesystem::path& into);

} // namespace check
