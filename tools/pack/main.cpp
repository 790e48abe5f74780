// tamberly-pack SRC OUT: a story folder becomes the archives the game downloads, and
// the content server's "info.json" lists each archive's size and SHA-256.
#include "tools/pack/ServerIndex.h"
#include "tools/pack/StoryArchives.h"

#include "content/ContentLayout.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* USAGE =
    "usage: tamberly-pack SRC OUT [--story N]\n"
    "\n"
    "Packs the story folder SRC (named storyN, or numbered with --story) into the\n"
    "content server folder OUT:\n"
    "  storyN.zip                 page maps, preload lists and sounds (unpacked into storyN/)\n"
    "  storyNL.zip                the language pack of each folder i18n/L/ (into storyN/i18n/)\n"
    "  resources-largeN-P.zip     the pictures and skeletons of page P (into storyN/P/resources-large/)\n"
    "and writes each archive's size and SHA-256 into the \"files\" table of OUT/info.json,\n"
    "keeping its other members. Archives of story N that SRC no longer makes are removed.\n"
    "The same files always give the same bytes.\n";

// Resolves the path to its last folder name without touching the disk's links, so a link named
// story2 counts by its own name. With "." inside /work/story2, absolute gives "/work/story2/.",
// normalising leaves "/work/story2/", and the empty filename sends it to the parent,
// "/work/story2".
int storyNumberOf(const fs::path& folder) {
    fs::path normal = fs::absolute(folder).lexically_normal();
    if (normal.filename().empty()) normal = normal.parent_path();   // "story2/" names story2 too
    return ContentLayout::storyNumberOf(normal.filename().string());
}

// Returns the exit status so that callers can return it directly: 2 for bad arguments, while
// failures during packing end with 1.
int usageError(const std::string& message) {
    std::fprintf(stderr, "tamberly-pack: %s\n%s", message.c_str(), USAGE);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> paths;
    // Zero means that no number was given; the check on --story refuses "0", so the option can't
    // produce it.
    int story = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (arg == "--story") {
            if (i + 1 >= argc) return usageError("--story needs a number");
            const std::string value = argv[++i];
            // Accepts 1 to 999 without a leading zero. This runs outside the try block, so the
            // check must leave std::stoi nothing to throw on: "", "2a" and "1000" all stop here.
            if (value.empty() || value.size() > 3 || value.find_first_not_of("0123456789") != std::string::npos ||
                value[0] == '0')
                return usageError("--story needs a story number from 1 on, not \"" + value + "\"");
            story = std::stoi(value);
        } else if (arg.starts_with("-")) {
            return usageError("unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) return usageError("needs SRC and OUT");
    const fs::path source = paths[0];
    const fs::path out = paths[1];
    // The option wins over the folder's name, which is looked at only without --story.
    if (story == 0) story = storyNumberOf(source);
    if (story == 0) return usageError(source.string() + ": the folder is not named storyN; give --story N");

    try {
        // Planning comes before OUT is created or written to, so a fault found in the story folder
        // leaves OUT as it was.
        const std::vector<pack::Archive> archives = pack::planStoryArchives(source, story);
        fs::create_directories(out);
        pack::ServerIndex index(out / "info.json");
        std::set<std::string> written;
        for (const pack::Archive& archive : archives) {
            const fs::path path = out / archive.name;
            pack::writeArchive(archive, path);
            // The digest is taken from the written file, so the index describes the bytes on disk.
            const pack::FileDigest digest = pack::digestOf(path);
            index.files()[archive.name] = digest;
            written.insert(archive.name);
            std::printf("%s %ju %s\n", archive.name.c_str(), digest.size, digest.sha256.c_str());
        }
        // Drops what an earlier run listed and this one didn't write: if i18n/fr/ is gone from
        // story 2, "story2fr.zip" is still in the table but not in the written set. Only names in
        // the table are considered, so other files in OUT and other stories' archives stay.
        // Erasing invalidates the iterator, hence the loop continues from the one erase returns.
        for (auto it = index.files().begin(); it != index.files().end();) {
            if (pack::isArchiveOfStory(it->first, story) && !written.count(it->first)) {
                // A file that is already gone is no error here; its entry is still erased.
                fs::remove(out / it->first);
                std::printf("removed %s\n", it->first.c_str());
                it = index.files().erase(it);
            } else {
                ++it;
            }
        }
        // Comes last because an exception from any step above skips it, so a run that failed part
        // way doesn't save its table.
        index.save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tamberly-pack: %s\n", e.what());
        return 1;
    }
    return 0;
}
