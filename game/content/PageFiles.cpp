/*
 * Looks a page's file names up in an ordered list of folders on disk, without the engine's search
 * paths.
 */
#include "content/PageFiles.h"

#include <filesystem>
#include <system_error>

namespace {

bool isFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

} // namespace

PageFiles::PageFiles(int story, int page, std::vector<std::string> folders)
    : story_(story), page_(page), folders_(std::move(folders)) {}

std::string PageFiles::path(const std::string& name) const {
    if (folders_.empty() || name.empty()) return "";
    for (const std::string& folder : folders_) {
        std::string candidate = folder + name;
        if (isFile(candidate)) return candidate;
    }
    const bool bare = name.find('/') == std::string::npos;
    // Nothing was found: "hero.json" is reported in the first folder, "story2/1/story.tmx" in the
    // last.
    return (bare ? folders_.front() : folders_.back()) + name;
}

bool PageFiles::has(const std::string& name) const {
    // path also answers for files that do not exist, so its result is tested again.
    return isOpen() && isFile(path(name));
}
