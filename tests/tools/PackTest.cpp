// tamberly-pack run as authors run it, on small story folders written by the tests.
#include "support/FileContents.h"
#include "support/RunTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::readFile;

namespace fs = std::filesystem;
using testing_support::TempDir;

// The status starts at -1, so a PackRun that was never filled in cannot pass for a successful run.
struct PackRun {
    int status = -1;
    std::string output;   // standard output and standard error together
};

// Standard error is appended after standard output, so a test can search one string for a message
// without caring which stream carried it. The order in which the two streams were written is lost.
PackRun pack(const std::vector<std::string>& arguments) {
    const testing_support::ToolOutput run = testing_support::runToolApart("tamberly-pack", arguments);
    return {run.status, run.out + run.err};
}

// Every entry of a zip archive with its contents, in archive order.
std::vector<std::pair<std::string, std::string>> entriesOf(const fs::path& archive) {
    // An archive that cannot be opened gives an empty list. The tests compare against lists that
    // are not empty, so a missing archive fails there and needs no check of its own.
    std::vector<std::pair<std::string, std::string>> entries;
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) return entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        // 512 bytes hold a name of 511 and its terminating zero, the longest name the tool accepts
        // according to the refusal cases below.
        char name[512];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // The string is sized from the entry's own header first, because the single read below
        // fills exactly that much.
        std::string contents(info.uncompressed_size, '\0');
        unzOpenCurrentFile(zip);
        unzReadCurrentFile(zip, contents.data(), static_cast<unsigned>(contents.size()));
        unzCloseCurrentFile(zip);
        entries.emplace_back(name, contents);
    }
    unzClose(zip);
    return entries;
}

std::vector<std::string> namesOf(const fs::path& archive) {
    std::vector<std::string> names;
    for (const auto& entry : entriesOf(archive)) names.push_back(entry.first);
    return names;
}

// Directory iteration has no defined order, so the names are sorted before they are compared with
// a literal list. Other files, such as info.json, are left out.
std::vector<std::string> zipsIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".zip") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// sha256sum's answer, as a reference that shares no code with the tool.
std::string sha256sum(const fs::path& file) {
    FILE* pipe = popen(("sha256sum '" + file.string() + "'").c_str(), "r");
    // 64 hex digits and a terminating zero, which the initialiser supplies because fread does not.
    char hex[65] = {};
    if (pipe) {
        // The digest is the first thing sha256sum prints, so 64 characters are enough and the file
        // name after it is ignored. A short read or a failed popen gives an empty string, which
        // then differs from the digest in the descriptor.
        if (std::fread(hex, 1, 64, pipe) != 64) hex[0] = '\0';
        pclose(pipe);
    }
    return hex;
}

// Text that does not parse leaves the document null. Indexing a null value trips an assertion in
// RapidJSON, so a test that is unsure of the file should check IsObject first.
rapidjson::Document jsonOf(const fs::path& file) {
    rapidjson::Document document;
    document.Parse(readFile(file).c_str());
    return document;
}

// A story folder of two pages in two languages, as an author lays it out.
void writeStory(const TempDir& dir, const std::string& story = "story4") {
    // The contents differ in length and letter from file to file, so an entry packed under the
    // wrong name shows up when contents are compared. Page 2 has no sounds and English has no
    // recording, which covers folders holding only the minimum. The tests below count on this
    // exact set: two pages and two languages make five archives.
    dir.write(story + "/1/story.tmx", "<map page='1'/>");
    dir.write(story + "/1/resource.jsn", R"({"resource": ["sky.png"], "sounds": ["back.mp3"]})");
    dir.write(story + "/1/sounds/back.mp3", std::string(3000, 'm'));
    dir.write(story + "/1/resources-large/sky.png", std::string(5000, 'p'));
    dir.write(story + "/1/resources-large/sky.json", R"({"skeleton": {}})");
    dir.write(story + "/1/resources-large/sky.atlas", "sky.png\nsize: 4,4\n");
    dir.write(story + "/2/story.tmx", "<map page='2'/>");
    dir.write(story + "/2/resources-large/sea.png", std::string(700, 's'));
    dir.write(story + "/i18n/fa/Strings.json", R"({"narration": {"4_1": "fa"}})");
    dir.write(story + "/i18n/fa/4_1.mp3", std::string(900, 'f'));
    dir.write(story + "/i18n/en/Strings.json", R"({"narration": {"4_1": "en"}})");
}

TEST(PackTest, SortsTheStoryIntoTheArchivesOfTheContentLayout) {
    TempDir dir;
    writeStory(dir);
    // The paths are joined without a slash, so this relies on dir.str() ending in one.
    const PackRun run = pack({dir.str() + "story4", dir.str() + "server"});
    ASSERT_EQ(run.status, 0) << run.output;

    const fs::path server = dir.path() / "server";
    // One archive for each page's pictures, one for each language and one for the rest. The order
    // is by byte: the dot in story4.zip sorts before the e of story4en.zip.
    EXPECT_EQ(zipsIn(server), (std::vector<std::string>{"resources-large4-1.zip", "resources-large4-2.zip",
                                                         "story4.zip", "story4en.zip", "story4fa.zip"}));
    // Names relative to the folder each archive unpacks into, in name order.
    EXPECT_EQ(namesOf(server / "story4.zip"),
              (std::vector<std::string>{"1/resource.jsn", "1/sounds/back.mp3", "1/story.tmx", "2/story.tmx"}));
    // Entries keep the language folder, so packs of several languages can be unpacked side by side
    // into i18n. The digit 4 sorts before the capital S.
    EXPECT_EQ(namesOf(server / "story4fa.zip"), (std::vector<std::string>{"fa/4_1.mp3", "fa/Strings.json"}));
    EXPECT_EQ(namesOf(server / "story4en.zip"), (std::vector<std::string>{"en/Strings.json"}));
    // Picture entries carry no folder at all. The page is known only from the archive's name, here
    // the 1 after the dash.
    EXPECT_EQ(namesOf(server / "resources-large4-1.zip"),
              (std::vector<std::string>{"sky.atlas", "sky.json", "sky.png"}));
    EXPECT_EQ(namesOf(server / "resources-large4-2.zip"), (std::vector<std::string>{"sea.png"}));
    // Names in story4.zip are relative to the story folder, so each one also leads straight to its
    // source file.
    for (const auto& [name, contents] : entriesOf(server / "story4.zip")) {
        EXPECT_EQ(contents, readFile(dir.path() / "story4" / name)) << name;
    }
    for (const auto& [name, contents] : entriesOf(server / "resources-large4-1.zip")) {
        EXPECT_EQ(contents, readFile(dir.path() / "story4/1/resources-large" / name)) << name;
    }

    const rapidjson::Document index = jsonOf(server / "info.json");
    ASSERT_TRUE(index.IsObject() && index.HasMember("files"));
    const auto& files = index["files"];
    // The count together with the loop below proves an exact match: five members, and each of the
    // five archives on disk is among them.
    EXPECT_EQ(files.MemberCount(), 5u);
    for (const std::string& name : zipsIn(server)) {
        ASSERT_TRUE(files.HasMember(name.c_str())) << name;
        // Size and digest are taken from the archive as it lies on disk, so the descriptor must
        // describe the finished file.
        EXPECT_EQ(files[name.c_str()]["size"].GetUint64(), fs::file_size(server / name)) << name;
        EXPECT_EQ(files[name.c_str()]["sha256"].GetString(), sha256sum(server / name)) << name;
    }
}

TEST(PackTest, TheSameFilesGiveTheSameBytes) {
    TempDir dir;
    writeStory(dir);
    ASSERT_EQ(pack({dir.str() + "story4", dir.str() + "first"}).status, 0);
    // Other modification times and another order of creation change nothing.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path() / "story4")) {
        // Zip entries have a field for a modification time. Moving the files thirty hours back
        // would change the archive's bytes if the tool copied that time into it.
        if (entry.is_regular_file()) fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(30));
    }
    // Moving the file out and back makes its directory entry anew, which can change the order in
    // which the folder is listed. The archive must follow the names instead.
    fs::rename(dir.path() / "story4/1/sounds/back.mp3", dir.path() / "back.mp3");
    fs::rename(dir.path() / "back.mp3", dir.path() / "story4/1/sounds/back.mp3");
    // The number is given outright this time, and must lead to the same output as the 4 read from
    // the folder's name.
    ASSERT_EQ(pack({dir.str() + "story4", dir.str() + "second", "--story", "4"}).status, 0);

    for (const std::string& name : zipsIn(dir.path() / "first")) {
        EXPECT_EQ(readFile(dir.path() / "first" / name), readFile(dir.path() / "second" / name)) << name;
    }
    EXPECT_EQ(readFile(dir.path() / "first/info.json"), readFile(dir.path() / "second/info.json"));
}

TEST(PackTest, UpdatesTheServersDescriptorAndDropsWhatTheStoryNoLongerMakes) {
    TempDir dir;
    writeStory(dir);
    // The descriptor starts with keys the tool does not make, an entry for another story and an
    // outdated entry for story4.zip. The first two kinds must survive, the last must be replaced.
    dir.write("server/info.json", R"({"currentversion": 19, "story6": false, "story7": true,
        "files": {"story9.zip": {"size": 3, "sha256": "abc"}, "story4.zip": {"size": 1, "sha256": "old"}}})");
    dir.write("server/story9.zip", "zip");
    ASSERT_EQ(pack({dir.str() + "story4", dir.str() + "server"}).status, 0);
    // The story loses its second page and its English pack.
    fs::remove_all(dir.path() / "story4/2");
    fs::remove_all(dir.path() / "story4/i18n/en");
    // The trailing slash is deliberate: the last component of such a path is empty, yet the story
    // number must still be found.
    const PackRun run = pack({dir.str() + "story4/", dir.str() + "server"});
    ASSERT_EQ(run.status, 0) << run.output;

    const fs::path server = dir.path() / "server";
    // Of the five archives from the first run, the English pack and the second page's pictures are
    // gone. story9.zip belongs to another story and stays.
    EXPECT_EQ(zipsIn(server), (std::vector<std::string>{"resources-large4-1.zip", "story4.zip", "story4fa.zip",
                                                         "story9.zip"}));
    const rapidjson::Document index = jsonOf(server / "info.json");
    EXPECT_EQ(index["currentversion"].GetInt(), 19);
    EXPECT_FALSE(index["story6"].GetBool());
    EXPECT_TRUE(index["story7"].GetBool());
    const auto& files = index["files"];
    // Three archives of story 4 and the untouched entry of story 9.
    EXPECT_EQ(files.MemberCount(), 4u);
    // "abc" is no real digest of story9.zip, so finding it unchanged shows that entries of other
    // stories are carried over and not computed again.
    EXPECT_STREQ(files["story9.zip"]["sha256"].GetString(), "abc");
    EXPECT_EQ(files["story4.zip"]["sha256"].GetString(), sha256sum(server / "story4.zip"));
    EXPECT_FALSE(files.HasMember("story4en.zip"));
    EXPECT_FALSE(files.HasMember("resources-large4-2.zip"));
}

TEST(PackTest, RefusesWhatTheGameCouldNotInstall) {
    struct Case {
        const char* what;
        // Runs on a complete story just before the tool does, so each case differs from a valid
        // story in one respect only.
        std::function<void(const TempDir&)> spoil;
        std::vector<std::string> arguments;   // "@" stands for the temporary folder
        // 2 is for a command line the tool cannot use, 1 for a story or descriptor it will not
        // pack.
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"no arguments", [](const TempDir&) {}, {}, 2, "needs SRC and OUT"},
        {"an unknown option", [](const TempDir&) {}, {"@story4", "@server", "--fast"}, 2, "unknown option --fast"},
        {"a folder not named storyN", [](const TempDir& d) { fs::rename(d.path() / "story4", d.path() / "tale"); },
         {"@tale", "@server"}, 2, "give --story N"},
        {"a missing folder", [](const TempDir&) {}, {"@story8", "@server"}, 1, "story8: not a folder"},
        {"no first page", [](const TempDir& d) { fs::remove(d.path() / "story4/1/story.tmx"); },
         {"@story4", "@server"}, 1, "1/story.tmx: missing"},
        {"a page without pictures", [](const TempDir& d) { fs::remove_all(d.path() / "story4/2/resources-large"); },
         {"@story4", "@server"}, 1, "2/resources-large: missing"},
        {"a gap in the pages", [](const TempDir& d) { fs::rename(d.path() / "story4/2", d.path() / "story4/3"); },
         {"@story4", "@server"}, 1, "2/story.tmx: missing"},
        {"a file loose in i18n", [](const TempDir& d) { d.write("story4/i18n/Strings.json", "{}"); },
         {"@story4", "@server"}, 1, "i18n/Strings.json: files under i18n/ belong in a language folder"},
        {"no language", [](const TempDir& d) { fs::remove_all(d.path() / "story4/i18n"); },
         {"@story4", "@server"}, 1, "no language folder"},
        {"a symbolic link", [](const TempDir& d) {
             // The link points to a file outside the story that exists on ordinary Linux systems,
             // so the refusal is about the link itself and not about a missing target.
             fs::create_symlink("/etc/passwd", d.path() / "story4/1/resources-large/passwd.png");
         }, {"@story4", "@server"}, 1, "passwd.png: a symbolic link"},
        {"a name too long to unpack", [](const TempDir& d) {
             // The three parts make 200 + 1 + 200 + 1 + 124 = 526 bytes, already over 511 before
             // the folders in front are counted. Each part stays under the usual limit of 255
             // bytes for one name, so the file system still accepts the file.
             d.write("story4/1/sounds/" + std::string(200, 'a') + "/" + std::string(200, 'b') + "/" +
                     std::string(120, 'c') + ".mp3", "x");
         }, {"@story4", "@server"}, 1, "longer than 511 bytes"},
        {"a descriptor that is not JSON", [](const TempDir& d) { d.write("server/info.json", "<html>"); },
         {"@story4", "@server"}, 1, "info.json: not a JSON object"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps one case's damage out of the next.
        TempDir dir;
        writeStory(dir);
        c.spoil(dir);
        std::vector<std::string> arguments;
        for (const std::string& argument : c.arguments) {
            arguments.push_back(argument.starts_with("@") ? dir.str() + argument.substr(1) : argument);
        }
        const PackRun run = pack(arguments);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
        // The output folder may exist because the case wrote a descriptor into it. Even then a
        // refused story must leave no archive behind.
        if (fs::exists(dir.path() / "server")) {
            EXPECT_TRUE(zipsIn(dir.path() / "server").empty()) << c.what;
        }
    }
    const PackRun help = pack({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: tamberly-pack SRC OUT"), std::string::npos);
}

} // namespace
