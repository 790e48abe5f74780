/*
 * Sorts the files of one story folder into zip archives and writes them so that equal input gives
 * equal bytes. planStoryArchives() walks the folder, assigns each file to a language, page
 * resource or story archive, and throws if the layout is incomplete; it writes nothing.
 * writeArchive() then turns one planned archive into a file and leaves an identical existing one
 * in place. isArchiveOfStory() works the other way, telling from a name alone whether an archive
 * belongs to a story.
 */
#include "tools/pack/StoryArchives.h"

#include "content/ContentLayout.h"

#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <stdexcept>

namespace pack {

namespace fs = std::filesystem;

namespace {

// The game's unpacker reads entry names into a buffer of this many bytes.
constexpr std::size_t MAX_ENTRY_NAME = 511;

// True for 1 to 999 without leading zeros: "42" passes, while "0", "007" and "1000" do not. This
// also makes std::stoi safe to call on the text, and keeps "01" from counting as a second folder
// for page 1.
bool isNumber(const std::string& text) {
    return !text.empty() && text.size() < 4 && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    }) && text[0] != '0';
}

// Drops the first `skip` parts of the path and joins the others with forward slashes, as zip entry
// names need: "3/resources-large/a/b.png" with skip 2 becomes "a/b.png".
std::string rest(const fs::path& relative, int skip) {
    fs::path out;
    int index = 0;
    for (const auto& part : relative) {
        if (index++ >= skip) out /= part;
    }
    return out.generic_string();
}

// Pictures and sounds are compressed already: deflating them again only costs time
// when they are unpacked.
bool storedAsIs(const fs::path& file) {
    static const std::set<std::string> kinds = {".png", ".jpg", ".jpeg", ".mp3", ".ogg", ".zip"};
    std::string extension = file.extension().string();
    // Lower-casing makes ".PNG" match too. The parameter is unsigned char because tolower is
    // undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return kinds.count(extension) > 0;
}

bool isLanguageCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// "storyNL.zip": the language pack of story N for language L.
bool isLanguagePack(const std::string& name, int story) {
    const std::string prefix = ContentLayout::storyFolder(story);
    // Six is two language letters plus ".zip". Checking the length first keeps substr in range;
    // the comparison with the rebuilt name then settles the prefix and the ending.
    if (name.size() != prefix.size() + 6) return false;
    const std::string language = name.substr(prefix.size(), 2);
    return isLanguageCode(language) && name == ContentLayout::languageArchive(story, language);
}

// File `a` must exist, while a missing `b` simply counts as different. Since the sizes are equal
// before the loop starts, reaching the end of `a` without a mismatch is enough.
bool sameBytes(const fs::path& a, const fs::path& b) {
    std::error_code error;
    if (!fs::is_regular_file(b, error) || fs::file_size(a) != fs::file_size(b, error)) return false;
    std::ifstream left(a, std::ios::binary);
    std::ifstream right(b, std::ios::binary);
    std::array<char, 1 << 16> x{};
    std::array<char, 1 << 16> y{};
    while (left.read(x.data(), x.size()) || left.gcount() > 0) {
        right.read(y.data(), left.gcount());
        if (right.gcount() != left.gcount() || !std::equal(x.begin(), x.begin() + left.gcount(), y.begin())) return false;
    }
    return true;
}

// Creates the archive on its first file. Both maps are sorted by name, so the order in which the
// directory walk yields files does not reach the plan or the zip.
void add(std::map<std::string, Archive>& archives, const std::string& name, const std::string& entry,
         const fs::path& file) {
    if (entry.size() > MAX_ENTRY_NAME)
        throw std::runtime_error(file.string() + ": its name inside " + name + " is longer than " +
                                 std::to_string(MAX_ENTRY_NAME) + " bytes");
    Archive& archive = archives[name];
    archive.name = name;
    archive.entries[entry] = file;
}

} // namespace

std::vector<Archive> planStoryArchives(const fs::path& storyDir, int story) {
    if (!fs::is_directory(storyDir)) throw std::runtime_error(storyDir.string() + ": not a folder");
    if (!fs::is_regular_file(storyDir / "1" / "story.tmx"))
        throw std::runtime_error((storyDir / "1" / "story.tmx").string() +
                                 ": missing (the first page's map is the story's presence mark)");

    std::map<std::string, Archive> archives;
    std::set<int> pages;
    for (auto it = fs::recursive_directory_iterator(storyDir); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& file = it->path();
        // This test has to come first, because the folder and plain file tests below follow links
        // and would judge the target instead.
        if (it->is_symlink()) throw std::runtime_error(file.string() + ": a symbolic link; pack only plain files");
        if (it->is_directory()) continue;
        if (!it->is_regular_file()) throw std::runtime_error(file.string() + ": not a plain file");
        const fs::path relative = fs::relative(file, storyDir);
        const std::string first = relative.begin()->string();
        // Counts the path's parts with the file name included: "i18n/fa/a.png" has depth 3.
        const int depth = static_cast<int>(std::distance(relative.begin(), relative.end()));
        if (first == "i18n") {
            if (depth < 3) throw std::runtime_error(file.string() + ": files under i18n/ belong in a language folder");
            const std::string language = std::next(relative.begin())->string();
            if (!isLanguageCode(language))
                throw std::runtime_error(file.string() + ": \"" + language + "\" is not a two-letter language code");
            // Only "i18n" is dropped, so the language folder stays in the entry name:
            // "i18n/fa/a.png" is packed as "fa/a.png".
            add(archives, ContentLayout::languageArchive(story, language), rest(relative, 1), file);
        } else if (isNumber(first) && depth >= 3 && std::next(relative.begin())->string() == "resources-large") {
            // The depth test ensures there is something below resources-large.
            // "2/resources-large/bg.png" goes into page 2's archive as "bg.png", without the page
            // number or the folder.
            const int page = std::stoi(first);
            pages.insert(page);
            add(archives, ContentLayout::resourceArchive(story, page), rest(relative, 2), file);
        } else {
            // Other files in a page folder go to the story archive under their full relative path,
            // yet still register the page. A page holding only its map is therefore noticed below
            // as lacking resources.
            if (isNumber(first)) pages.insert(std::stoi(first));
            add(archives, ContentLayout::storyArchive(story), relative.generic_string(), file);
        }
    }
    // The game fetches one resource archive for every page up to the story's count.
    for (int page = 1; page <= *pages.rbegin(); ++page) {
        // `pages` cannot be empty here, since 1/story.tmx was required at the start. Counting up
        // to the highest page exposes gaps: with pages 1, 2 and 4 the check fails at page 3.
        const fs::path folder = storyDir / std::to_string(page);
        if (!fs::is_regular_file(folder / "story.tmx"))
            throw std::runtime_error((folder / "story.tmx").string() + ": missing (pages are numbered from 1 on)");
        if (!archives.count(ContentLayout::resourceArchive(story, page)))
            throw std::runtime_error((folder / "resources-large").string() + ": missing or empty");
    }
    if (std::none_of(archives.begin(), archives.end(), [&](const auto& a) { return isLanguagePack(a.first, story); }))
        throw std::runtime_error((storyDir / "i18n").string() + ": no language folder");

    std::vector<Archive> out;
    // Taken from the map, the archives come out in name order.
    for (auto& [name, archive] : archives) out.push_back(std::move(archive));
    return out;
}

void writeArchive(const Archive& archive, const fs::path& path) {
    const fs::path temporary = path.string() + ".part";
    zipFile zip = zipOpen64(temporary.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error(temporary.string() + ": cannot be created");
    // Closes the zip before removing its file, then throws, so code after a call to it does not
    // run.
    auto fail = [&](const std::string& why) {
        zipClose(zip, nullptr);
        fs::remove(temporary);
        throw std::runtime_error(why);
    };
    std::array<char, 1 << 16> block{};
    for (const auto& [entry, file] : archive.entries) {
        zip_fileinfo info{};
        // Month and time stay zero, which means midnight on 1 January. A fixed date instead of the
        // file's own lets unchanged input produce an identical archive.
        info.tmz_date.tm_mday = 1;
        info.tmz_date.tm_year = 1980;   // the earliest time a zip entry can carry
        // The size is needed before any data is written, because an entry of 0xffffffff bytes or
        // more must be opened with the zip64 flag. Negative window bits ask for raw deflate data
        // without a zlib header, as the zip format requires.
        const std::uintmax_t size = fs::file_size(file);
        const bool stored = storedAsIs(file);
        if (zipOpenNewFileInZip3_64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    stored ? 0 : Z_DEFLATED, stored ? 0 : Z_BEST_COMPRESSION, 0, -MAX_WBITS,
                                    DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                    size >= 0xffffffffu ? 1 : 0) != ZIP_OK)
            fail(path.string() + ": cannot add " + entry);
        std::ifstream in(file, std::ios::binary);
        if (!in) fail(file.string() + ": cannot be read");
        // The last, short read fails but still delivers bytes, hence the gcount test: a file of
        // 100000 bytes arrives as 65536 and then 34464.
        while (in.read(block.data(), block.size()) || in.gcount() > 0) {
            if (zipWriteInFileInZip(zip, block.data(), static_cast<unsigned>(in.gcount())) != ZIP_OK)
                fail(path.string() + ": cannot write " + entry);
        }
        if (zipCloseFileInZip(zip) != ZIP_OK) fail(path.string() + ": cannot finish " + entry);
    }
    // Closing writes the zip's central directory, so it can still fail. The handle is gone
    // afterwards, so this branch cleans up by itself; the lambda would close it a second time.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        fs::remove(temporary);
        throw std::runtime_error(path.string() + ": cannot be finished");
    }
    // An unchanged archive keeps its file, so servers and caches see no change.
    if (sameBytes(temporary, path)) fs::remove(temporary);
    else fs::rename(temporary, path);
}

// The language and page forms are checked by rebuilding the expected name from the parsed parts
// and comparing it whole, so a name that merely looks similar is refused.
bool isArchiveOfStory(const std::string& name, int story) {
    if (name == ContentLayout::storyArchive(story)) return true;
    if (isLanguagePack(name, story)) return true;
    // "resources-largeN-P.zip" for some page P.
    const std::size_t dash = name.rfind('-');
    if (dash == std::string::npos || !name.ends_with(".zip")) return false;
    // The 4 is the length of ".zip". In "resources-large3-12.zip", 23 characters long, the last
    // dash is at 16, which leaves 23 - 16 - 1 - 4 = 2 characters: "12". Searching from the end
    // passes over the dash inside "resources-large".
    const std::string page = name.substr(dash + 1, name.size() - dash - 1 - 4);
    return isNumber(page) && name == ContentLayout::resourceArchive(story, std::stoi(page));
}

} // namespace pack
