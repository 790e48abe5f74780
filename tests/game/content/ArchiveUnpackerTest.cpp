#include "game/content/ZipMaker.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "content/ArchiveUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using testing_support::ZipEntry;

namespace {

using testing_support::readFile;

// Every file under the folder, as relative names.
std::vector<std::string> filesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class ArchiveUnpackerTest : public ::testing::Test {
protected:
    // The archive and the destination both sit in "inside/" of a sandbox, so that what
    // lands outside the destination can be seen.
    std::string archive() const { return sandbox.str() + "inside/story9.zip"; }
    std::string destination() const { return sandbox.str() + "inside/story9/"; }
    void SetUp() override { fs::create_directories(sandbox.path() / "inside"); }

    testing_support::TempDir sandbox;
    testing_support::LogCapture log;
};

using Result = ArchiveUnpacker::Result;

TEST_F(ArchiveUnpackerTest, UnpacksFoldersAndFilesIntoTheFolderGiven) {
    const std::string big(100000, 'b');
    ASSERT_TRUE(testing_support::writeZip(archive(), {{"1/", ""}, {"1/story.tmx", "<map/>"}, {"1/sounds/a.mp3", big}}));
    ASSERT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), Result::Unpacked);
    EXPECT_EQ(readFile(destination() + "1/story.tmx"), "<map/>");
    EXPECT_EQ(readFile(destination() + "1/sounds/a.mp3"), big);
    EXPECT_TRUE(fs::exists(archive())) << "what becomes of the archive is its caller's choice";

    const std::string pack = sandbox.str() + "inside/story9fa.zip";
    ASSERT_TRUE(testing_support::writeZip(pack, {{"fa/Strings.json", "{}"}}));
    ASSERT_TRUE(ArchiveUnpacker::unpack(pack, destination() + "i18n/"));
    EXPECT_EQ(readFile(destination() + "i18n/fa/Strings.json"), "{}");
}

TEST_F(ArchiveUnpackerTest, HostileArchivesAreRefusedWholeAndWriteNothingOutside) {
    const std::string outside = sandbox.str() + "evil.txt";
    struct Case {
        std::string what;
        std::vector<ZipEntry> entries;
        bool linkOnDisk = false;  // destination/link -> the sandbox, before unpacking
        Result result = Result::Refused;
    };
    const ZipEntry good{"1/story.tmx", "<map/>"};
    const std::vector<Case> cases = {
        {"absolute path", {good, {outside, "x"}}},
        {"parent folder", {good, {"../../evil.txt", "x"}}},
        {"nested parent", {good, {"a/../../../evil.txt", "x"}}},
        {"backslash parent", {good, {"..\\..\\evil.txt", "x"}}},
        {"symbolic link entry", {good, {"link", sandbox.str(), true}}},
        {"file through a symbolic link entry", {good, {"link", sandbox.str(), true}, {"link/evil.txt", "x"}}},
        {"name of 600 bytes", {good, {std::string(600, 'n'), "x"}}},
        {"entry larger than declared", {good, {"big.bin", std::string(50000, 'z'), false, 100}}, false,
         Result::Damaged},
        {"folder that is a link on disk", {good, {"link/evil.txt", "x"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(destination());
        fs::remove(outside);
        if (c.linkOnDisk) {
            fs::create_directories(destination());
            fs::create_directory_symlink(sandbox.path(), destination() + "link");
        }
        ASSERT_TRUE(testing_support::writeZip(archive(), c.entries));
        EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), c.result);
        EXPECT_FALSE(fs::exists(outside));
        std::vector<std::string> expected{"inside", "inside/story9", "inside/story9.zip"};
        if (c.linkOnDisk) expected.push_back("inside/story9/link");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesUnder(sandbox.path()), expected);
    }
}

TEST_F(ArchiveUnpackerTest, AFileThatIsNotAZipOrIsAbsentIsDamaged) {
    EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), Result::Damaged);
    EXPECT_FALSE(fs::exists(destination()));
    std::ofstream(archive()) << "not a zip at all";
    EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), Result::Damaged);
    EXPECT_EQ(log.count("cannot open the archive"), 2);
}

} // namespace
