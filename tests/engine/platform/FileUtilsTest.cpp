/*
 * Tests how file names are resolved, read and written, against two fresh temporary directories
 * that act as the package root and the writable directory. A relative name is tried in each entry
 * of the search list in order, and the first entry that holds the file wins; an absolute name
 * skips the list. The helpers place() and create() turn short names into real paths and files, and
 * a table of cases runs the lookup rules through them.
 */
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

using engine::FileUtils;
using testing_support::TempDir;

class FileUtilsTest : public ::testing::Test {
protected:
    // The FileUtils instance is shared by the whole process, so each test points it at its own
    // directories and clears the list the previous test left.
    void SetUp() override {
        files->setPackageRoot(package.str());
        files->setWritablePath(data.str());
        files->setSearchPaths({});
    }

    // "pkg:" and "data:" stand for the package root and the writable directory.
    std::string place(const std::string& name) const {
        // rfind with position 0 only matches at the start, so this is a prefix test. "pkg:a.png"
        // drops 4 characters and becomes the package directory, which ends in a slash, plus
        // "a.png". A name without a prefix, the empty one included, comes back unchanged.
        if (name.rfind("pkg:", 0) == 0) return package.str() + name.substr(4);
        if (name.rfind("data:", 0) == 0) return data.str() + name.substr(5);
        return name;
    }
    void create(const std::string& name, const std::string& contents = "x") const {
        const std::string path = place(name);
        // Made first because an ofstream does not create missing directories; it would fail
        // without a word and the test would miss its file.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    FileUtils* files = FileUtils::getInstance();
    TempDir package;
    TempDir data;
};

TEST_F(FileUtilsTest, InstallingAListAppendsThePackageRootAndLaterAdditionsGoBehindIt) {
    files->setSearchPaths({"resources-large"});
    files->addSearchPath(data.str());
    files->addSearchPath("stage/1/");
    files->addSearchPath("resources-large");
    files->addSearchPath("first", true);

    // Installing gives "resources-large" and the package root; the three additions go behind them
    // in order, and the one with `true` goes to the front. The second "resources-large" is kept,
    // so duplicates are not merged.
    const std::vector<std::string> expected{"first", "resources-large", package.str(), data.str(), "stage/1/",
                                            "resources-large"};
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST_F(FileUtilsTest, AFileInBothThePackageAndTheWritableDirectoryIsTakenFromThePackage) {
    files->setSearchPaths({"resources-large"});
    // Added after the list was installed, so it stands behind the package root; that order alone
    // decides which of the two copies is found.
    files->addSearchPath(data.str());
    create("pkg:story1/1/story.tmx");
    create("data:story1/1/story.tmx");
    create("data:story3/1/story.tmx");

    EXPECT_EQ(files->fullPathForFilename("story1/1/story.tmx"), package.str() + "story1/1/story.tmx");
    EXPECT_EQ(files->fullPathForFilename("story3/1/story.tmx"), data.str() + "story3/1/story.tmx");
}

// Paths are written with the prefixes of place(), because the table is built before the temporary
// directories exist. An empty `expected` means that the file must not be found.
struct LookupCase {
    const char* what;
    std::vector<std::string> searchPaths;
    std::vector<std::string> files;
    std::string name;
    std::string expected;
};

// GoogleTest finds this by its name and argument type and prints the description with a failure,
// instead of the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.what; }

class FileLookupTest : public FileUtilsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(FileLookupTest, FirstDirectoryThatHoldsTheFileWins) {
    const LookupCase& c = GetParam();
    std::vector<std::string> paths;
    for (const auto& path : c.searchPaths) paths.push_back(place(path));
    files->setSearchPaths(paths);
    for (const auto& file : c.files) create(file);

    EXPECT_EQ(files->fullPathForFilename(place(c.name)), place(c.expected));
    // Both calls must agree: a name exists exactly when its lookup gives a path.
    EXPECT_EQ(files->isFileExist(place(c.name)), !c.expected.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SearchPaths, FileLookupTest,
    ::testing::Values(
        LookupCase{"relative entry is a package folder",
                   {"resources-large"},
                   {"pkg:resources-large/a.png", "pkg:a.png"},
                   "a.png",
                   "pkg:resources-large/a.png"},
        LookupCase{"entry without the file falls through", {"resources-large"}, {"pkg:a.png"}, "a.png", "pkg:a.png"},
        LookupCase{"entry without a trailing slash", {"stage/1"}, {"pkg:stage/1/a.png"}, "a.png", "pkg:stage/1/a.png"},
        LookupCase{"absolute entry is used as it is",
                   {"data:", "resources-large"},
                   {"data:a.png", "pkg:resources-large/a.png"},
                   "a.png",
                   "data:a.png"},
        LookupCase{"absolute entry without a trailing slash",
                   {"data:story3/1"},
                   {"data:story3/1/a.png"},
                   "a.png",
                   "data:story3/1/a.png"},
        LookupCase{"earlier of two duplicates", {"data:", "data:"}, {"data:a.png"}, "a.png", "data:a.png"},
        LookupCase{"absolute name bypasses the list", {"resources-large"}, {"data:a.png"}, "data:a.png", "data:a.png"},
        LookupCase{"absent absolute name", {}, {"pkg:a.png"}, "data:a.png", ""},
        LookupCase{"absent everywhere", {"resources-large"}, {"pkg:b.png"}, "a.png", ""},
        LookupCase{"a directory is not a file", {}, {"pkg:stage/1/x"}, "stage/1", ""}),
    [](const auto& instance) {
        std::string name = instance.param.what;
        // GoogleTest accepts only letters, digits and underscores in these names: "absent
        // everywhere" becomes "absent_everywhere". The cast is needed because isalnum is undefined
        // for negative char values. Descriptions must stay distinct after this step, since
        // duplicate names are rejected.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST_F(FileUtilsTest, EmptyEntryTriesTheNameUnchanged) {
    TempDir working;
    const auto previous = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back right after the
    // lookup, before the check and before the temporary directory goes away.
    std::filesystem::current_path(working.path());
    working.write("a.png", "x");
    create("pkg:a.png");

    files->setSearchPaths({""});
    const std::string found = files->fullPathForFilename("a.png");
    std::filesystem::current_path(previous);

    // The empty entry stands before the package root, so the file in the working directory wins
    // over the package's copy and its name stays relative.
    EXPECT_EQ(found, "a.png");
}

TEST_F(FileUtilsTest, FilesThatAppearLaterAreFound) {
    // Asked once before the file exists: this miss must not be remembered when the same name is
    // looked up below.
    ASSERT_FALSE(files->isFileExist("story2/1/story.tmx"));
    files->addSearchPath(data.str());
    create("data:story2/1/story.tmx");

    EXPECT_TRUE(files->isFileExist("story2/1/story.tmx"));
}

TEST_F(FileUtilsTest, ListFollowsALaterChangeOfPackageRoot) {
    TempDir other;
    other.write("a.png", "x");
    files->setSearchPaths({"resources-large"});
    files->setPackageRoot(other.str());

    // The root's entry in the list is replaced by the new root, not joined by it.
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"resources-large", other.str()}));
    EXPECT_EQ(files->fullPathForFilename("a.png"), other.str() + "a.png");
}

TEST_F(FileUtilsTest, DirectoriesResolveThroughTheListAndAbsolutePathsAsTheyAre) {
    create("pkg:stage/1/stage.tmx");

    EXPECT_TRUE(files->isDirectoryExist("stage/1"));
    EXPECT_TRUE(files->isDirectoryExist(data.str()));
    EXPECT_FALSE(files->isDirectoryExist("stage/2"));
    // A file is not a directory, just as the lookup table has a directory that is not a file.
    EXPECT_FALSE(files->isDirectoryExist("stage/1/stage.tmx"));
}

TEST_F(FileUtilsTest, ReadsTextAndBytesThroughTheList) {
    // The length is given because of the zero byte in the middle: without it the string would end
    // after 4 of the 7 bytes. It also shows that reading as text neither stops at a zero nor
    // converts line ends.
    const std::string bytes{"\x89PNG\0\r\n", 7};
    create("pkg:resources-large/a.png", bytes);
    files->setSearchPaths({"resources-large"});

    EXPECT_EQ(files->getStringFromFile("a.png"), bytes);
    EXPECT_EQ(files->getDataFromFile("a.png"), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(files->getStringFromFile("b.png"), "");
    EXPECT_TRUE(files->getDataFromFile("b.png").empty());
}

TEST_F(FileUtilsTest, PackageRootAndWritablePathAreKeptAbsoluteWithATrailingSlash) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(package.path());
    // A relative root is resolved against the working directory at this moment, so changing back
    // below must not alter it.
    files->setPackageRoot("content");
    std::filesystem::current_path(previous);
    files->setWritablePath(data.str() + "a/b");

    EXPECT_EQ(files->getPackageRoot(), package.str() + "content/");
    EXPECT_EQ(files->getWritablePath(), data.str() + "a/b/");
    // Setting the writable path also creates the directory, parents included.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "a/b"));
}

TEST_F(FileUtilsTest, CreateDirectoryMakesTheParentsAndFailsUnderAFile) {
    create("data:plain");
    testing_support::LogCapture log;

    EXPECT_TRUE(files->createDirectory(data.str() + "x/y/z"));
    // A directory that is already there counts as success and logs nothing, so the single line
    // counted below comes from the call under the plain file.
    EXPECT_TRUE(files->createDirectory(data.str() + "x/y/z"));
    EXPECT_FALSE(files->createDirectory(data.str() + "plain/sub"));

    EXPECT_TRUE(std::filesystem::is_directory(data.path() / "x/y/z"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(FileUtilsTest, WritingReplacesTheContentAndLeavesNoTemporaryFile) {
    const std::string target = data.str() + "story3.zip";
    // Longer than the new content, so a write that did not cut the file would leave a tail behind.
    create("data:story3.zip", "old content, longer than the new");

    ASSERT_TRUE(files->writeStringToFile("new", target));
    EXPECT_EQ(files->getStringFromFile(target), "new");
    ASSERT_TRUE(files->writeDataToFile({0x50, 0x4b, 0x00, 0x03}, target));
    EXPECT_EQ(files->getDataFromFile(target), (std::vector<std::uint8_t>{0x50, 0x4b, 0x00, 0x03}));

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Only the target may remain after two writes.
    EXPECT_EQ(names, std::vector<std::string>{"story3.zip"});
}

TEST_F(FileUtilsTest, WritingIntoAMissingDirectoryFailsAndIsLogged) {
    testing_support::LogCapture log;

    EXPECT_FALSE(files->writeStringToFile("x", data.str() + "missing/file.txt"));

    EXPECT_EQ(log.lines().size(), 1u);
    // Writing does not create the missing directory, unlike setWritablePath and createDirectory.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "missing"));
}

TEST_F(FileUtilsTest, RemoveFileReportsWhetherAFileWentAway) {
    create("data:story3.zip");

    EXPECT_TRUE(files->removeFile(data.str() + "story3.zip"));
    EXPECT_FALSE(std::filesystem::exists(data.path() / "story3.zip"));
    // The second call finds nothing to remove and reports false.
    EXPECT_FALSE(files->removeFile(data.str() + "story3.zip"));
}

} // namespace
