/*
 * Builds small zip archives, unpacks them with ArchiveUnpacker and compares the result code, the
 * files on disk and the log with what is expected. The table-driven tests clear the destination
 * before each case, so one case's files can't hide another's. A refused or damaged archive must
 * leave no file behind, even when some of its entries are good.
 */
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
    // Folders and links are listed too. The iterator doesn't enter linked folders, so a link back
    // to the sandbox can't make it loop; it throws if the folder itself is missing.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

class ArchiveUnpackerTest : public ::testing::Test {
protected:
    // The archive and the destination both sit in "inside/" of a sandbox, so that what
    // lands outside the destination can be seen.
    std::string archive() const { return sandbox.str() + "inside/story9.zip"; }
    std::string destination() const { return sandbox.str() + "inside/story9/"; }
    // Only the parent is made; creating the destination is left to the unpacker.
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
    // The language pack goes into a subfolder that doesn't exist yet, inside a destination already
    // filled.
    ASSERT_TRUE(ArchiveUnpacker::unpack(pack, destination() + "i18n/"));
    EXPECT_EQ(readFile(destination() + "i18n/fa/Strings.json"), "{}");
}

TEST_F(ArchiveUnpackerTest, HostileArchivesAreRefusedWholeAndWriteNothingOutside) {
    // Where the escaping names would land: from inside/story9/, "../../evil.txt" climbs two
    // folders to the sandbox itself.
    const std::string outside = sandbox.str() + "evil.txt";
    struct Case {
        std::string what;
        std::vector<ZipEntry> entries;
        bool linkOnDisk = false;  // destination/link -> the sandbox, before unpacking
        Result result = Result::Refused;
    };
    // Comes first in each archive, so a case passes only if this harmless entry isn't left on disk
    // either.
    const ZipEntry good{"1/story.tmx", "<map/>"};
    // In big.bin the last number is the size the header declares: 100 bytes for 50000 of data.
    // That makes the archive Damaged, while the names and links are Refused.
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
        // remove_all deletes a link itself and not what it points to, so the sandbox survives the
        // case that links to it.
        fs::remove_all(destination());
        fs::remove(outside);
        if (c.linkOnDisk) {
            fs::create_directories(destination());
            fs::create_directory_symlink(sandbox.path(), destination() + "link");
        }
        ASSERT_TRUE(testing_support::writeZip(archive(), c.entries));
        EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), c.result);
        EXPECT_FALSE(fs::exists(outside));
        // The whole sandbox is compared, not just evil.txt, so a stray file under another name
        // fails the case too.
        std::vector<std::string> expected{"inside", "inside/story9", "inside/story9.zip"};
        if (c.linkOnDisk) expected.push_back("inside/story9/link");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesUnder(sandbox.path()), expected);
    }
}

// Zip bombs: entries that would unpack past the budget are refused from their headers
// before a byte is written, however small the archive.
TEST_F(ArchiveUnpackerTest, ArchivesBeyondTheBudgetOrTheFreeSpaceWriteNothing) {
    const ZipEntry good{"1/story.tmx", "<map/>"};
    std::vector<ZipEntry> many;
    // 30 entries of one byte are far below the byte limit of that case, so only the entry count
    // can refuse them.
    for (int i = 0; i < 30; ++i) many.push_back({"f" + std::to_string(i), "x"});
    // More than 32 bits can hold, so the size has to be carried in 64 bits from the header to the
    // check.
    constexpr long long FIVE_GIB = 5ll << 30;
    struct Case {
        std::string what;
        std::vector<ZipEntry> entries;
        ArchiveUnpacker::Budget budget;
        Result result;
        std::string logged;
    };
    // A budget is bytes, then entries. Two files of 150000 bytes each fit in 200000 alone but not
    // together, and the last case uses exactly its 2 entries, so the limit itself is allowed.
    const std::vector<Case> cases = {
        {"one entry past the bytes", {good, {"a.bin", std::string(300000, 'a')}}, {200000, 100}, Result::Refused,
         "more than the 200000 bytes allowed"},
        {"entries past the bytes together", {{"a.bin", std::string(150000, 'a')}, {"b.bin", std::string(150000, 'b')}},
         {200000, 100}, Result::Refused, "more than the 200000 bytes allowed"},
        {"too many entries", many, {1 << 20, 20}, Result::Refused, "more than the 20 entries allowed"},
        {"5 GiB declared, default budget", {good, {"bomb.bin", "small", false, FIVE_GIB}}, {}, Result::Refused,
         "bytes allowed"},
        {"within the budget", {good, {"a.bin", std::string(1000, 'a')}}, {200000, 2}, Result::Unpacked, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(destination());
        log.clear();
        ASSERT_TRUE(testing_support::writeZip(archive(), c.entries));
        // Starts at 1 so that a refusal has to set it to 0 and can't pass by leaving it alone.
        std::uint64_t unpacked = 1;
        EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination(), c.budget, &unpacked), c.result);
        if (c.result == Result::Unpacked) {
            // 6 bytes of "<map/>" and 1000 of a.bin.
            EXPECT_EQ(unpacked, 1006u);
        } else {
            EXPECT_EQ(unpacked, 0u);
            // The folder has to exist even after a refusal, since listing a missing one throws.
            EXPECT_EQ(filesUnder(destination()), std::vector<std::string>{});
            EXPECT_EQ(log.count(c.logged), 1);
        }
    }
}

TEST_F(ArchiveUnpackerTest, AFileThatIsNotAZipOrIsAbsentIsDamaged) {
    EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), Result::Damaged);
    EXPECT_FALSE(fs::exists(destination()));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next call reads it.
    std::ofstream(archive()) << "not a zip at all";
    EXPECT_EQ(ArchiveUnpacker::unpackArchive(archive(), destination()), Result::Damaged);
    // One message for the absent file and one for the file that is no zip.
    EXPECT_EQ(log.count("cannot open the archive"), 2);
}

} // namespace
