/*
 * Puts a packed story back together as one story folder. It starts from the storyN.zip it is
 * given, unpacks that, then looks through the same directory for the archives of the story's page
 * pictures and languages and unpacks each into its place in the folder. All of them go through one
 * function that checks names and sizes and throws on the first problem. Files written before such
 * a failure stay on disk.
 */
#include "tools/check/StoryArchive.h"

#include "content/ContentLayout.h"

#include <unzip.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace check {

namespace {

// Far above any story's files; an archive that claims more is not unpacked.
constexpr std::uint64_t MAX_ENTRY_BYTES = std::uint64_t{256} << 20;

void unpack(const fs::path& archive, const fs::path& folder) {
    unzFile zip = unzOpen64(archive.string().c_str());
    if (!zip) throw std::runtime_error(archive.string() + ": not a zip archive");
    // Closes the archive before throwing, since the handle is a plain pointer that nothing else
    // would release. It never returns, so the checks below need no else branch.
    const auto fail = [&](const std::string& what) {
        unzClose(zip);
        throw std::runtime_error(archive.string() + ": " + what);
    };
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            fail("an entry cannot be read");
        }
        // Normalising first brings hidden steps upward to the front: "a/../../b" becomes "../b",
        // so looking at the first component is enough.
        const fs::path entry = fs::path(name).lexically_normal();
        if (entry.is_absolute() || entry.empty() || *entry.begin() == "..") {
            fail(std::string("entry \"") + name + "\" would be unpacked outside its folder");
        }
        // An entry ending in a slash is a folder. It needs no work, because the folders of each
        // file are created below.
        if (std::string(name).ends_with("/")) continue;
        if (info.uncompressed_size > MAX_ENTRY_BYTES) fail(std::string("entry \"") + name + "\" is too large");
        const fs::path target = folder / entry;
        fs::create_directories(target.parent_path());
        if (unzOpenCurrentFile(zip) != UNZ_OK) fail(std::string("entry \"") + name + "\" cannot be opened");
        std::ofstream out(target, std::ios::binary);
        std::vector<char> buffer(64 * 1024);
        // The size in the header is only a claim, so the bytes actually unpacked are counted
        // against the same limit.
        std::uint64_t total = 0;
        int read = 0;
        while ((read = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
            total += static_cast<std::uint64_t>(read);
            if (total > MAX_ENTRY_BYTES) break;
            out.write(buffer.data(), read);
        }
        unzCloseCurrentFile(zip);
        // One check covers a read error, too many bytes and a failed write, after the entry has
        // been closed.
        if (read < 0 || total > MAX_ENTRY_BYTES || !out) fail(std::string("entry \"") + name + "\" cannot be unpacked");
    }
    unzClose(zip);
}

} // namespace

fs::path unpackStory(const fs::path& archive, const fs::path& into) {
    // A result of 0 is taken to mean that the name holds no story number.
    const int story = ContentLayout::storyNumberOf(archive.stem().string());
    if (story == 0 || archive.extension() != ".zip") {
        throw std::runtime_error(archive.string() + ": a story package is named storyN.zip");
    }
    const std::string base = "story" + std::to_string(story);
    const fs::path folder = into / base;
    unpack(archive, folder);
    // The dash after the number keeps stories apart: "resources-large4-" does not match
    // resources-large41-1.
    const std::string resources = "resources-large" + std::to_string(story) + "-";
    // An archive given as a bare file name has an empty parent path, which cannot be iterated, so
    // the current directory stands in.
    for (const fs::directory_entry& file : fs::directory_iterator(archive.parent_path().empty() ? "." : archive.parent_path())) {
        const std::string name = file.path().filename().string();
        if (!name.ends_with(".zip") || name == archive.filename().string()) continue;
        const std::string stem = file.path().stem().string();
        if (stem.starts_with(resources)) {
            const std::string page = stem.substr(resources.size());
            // Only digits are accepted as a page, since this text becomes a folder name. For
            // resources-large4-2 it is "2", and the pictures go to story4/2/resources-large.
            if (!page.empty() && page.find_first_not_of("0123456789") == std::string::npos) {
                unpack(file.path(), folder / page / "resources-large");
            }
        } else if (stem.size() == base.size() + 2 && stem.starts_with(base) &&
                   stem.find_first_of("0123456789", base.size()) == std::string::npos) {
            // Reached for names with exactly two characters after the base and no digit among
            // them: story4fa fits, story412 does not. The archive's entries are expected to start
            // with the language folder, so none is added here.
            unpack(file.path(), folder / "i18n");
        }
    }
    return folder;
}

} // namespace check
