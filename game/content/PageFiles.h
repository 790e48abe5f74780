#pragma once

#include <string>
#include <vector>

// Where one story page's files are, as the story catalogue opens the page: the folders
// its names are looked up in, first match wins. The page's skeletons are found by their
// bare names in its pictures' folder or its own; its map, sounds, pictures and language
// texts by their names from the story's root ("story2/1/story.tmx"). A page the device
// does not hold has no folders and finds nothing. The game's screens look their page's
// files up here, so the engine's search paths stay as start-up set them.
class PageFiles {
public:
    PageFiles() = default;
    // Absolute folders, each ending in "/"; none for a page that is not open.
    PageFiles(int story, int page, std::vector<std::string> folders);

    int story() const { return story_; }
    int page() const { return page_; }
    bool isOpen() const { return !folders_.empty(); }
    const std::vector<std::string>& folders() const { return folders_; }

    // The full path of the first folder's file of that name. When no folder holds it,
    // where a name of its kind belongs (a bare name in the first folder, one with folders
    // in the last, the story's root), so that a loader reports where it looked; "" when
    // the page is not open.
    std::string path(const std::string& name) const;
    bool has(const std::string& name) const;

private:
    int story_ = 0;
    int page_ = 0;
    std::vector<std::string> folders_;
};
