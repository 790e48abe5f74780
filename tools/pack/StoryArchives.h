#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace pack {

// One archive of the content layout: its server file name and its entries, each an
// entry name inside the archive and the file it is read from.
struct Archive {
    std::string name;
    std::map<std::string, std::filesystem::path> entries;
};

// Sorts the files of story folder `storyDir` (story number `story`) into the archives
// the game downloads: "storyN.zip" (page maps, preload lists, sounds: unpacked into
// "storyN/"), one "storyNL.zip" per language folder under "i18n/" (unpacked into
// "storyN/i18n/") and one "resources-largeN-i.zip" per page folder (unpacked into that
// page's "resources-large/"). Throws std::runtime_error naming the file at fault.
std::vector<Archive> planStoryArchives(const std::filesystem::path& storyDir, int story);

// Writes `archive` to `path` with fixed entry times and attributes, entries in name
// order, so the same files always give the same bytes. Throws std::runtime_error.
void writeArchive(const Archive& archive, const std::filesystem::path& path);

// True when `name` is the name of an archive of story `story` in the content layout.
bool isArchiveOfStory(const std::string& name, int story);

} // namespace pack
