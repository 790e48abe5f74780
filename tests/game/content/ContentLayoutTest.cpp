/*
 * Checks how story numbers, languages and sub-stories become folder, archive and mark names, and
 * when content counts as there. The naming test compares strings alone. The presence tests write
 * tiny files into the writable directory, which the fixture puts on the search path beside the
 * package, and then ask again.
 */
#include "support/EngineTest.h"

#include "content/ContentLayout.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"

using namespace engine;

namespace {

class ContentLayoutTest : public testing_support::EngineTest {
protected:
    std::string packageFixture() const override { return "content"; }
    void SetUp() override {
        EngineTest::SetUp();
        // As the stage scene leaves it: the writable directory after the package.
        FileUtils::getInstance()->setSearchPaths({"resources-large"});
        FileUtils::getInstance()->addSearchPath(FileUtils::getInstance()->getWritablePath());
    }
};

TEST_F(ContentLayoutTest, NamesAreFormedFromTheStoryTheLanguageAndTheSubStory) {
    EXPECT_EQ(ContentLayout::storyFolder(3), "story3");
    EXPECT_EQ(ContentLayout::storyArchive(3), "story3.zip");
    EXPECT_EQ(ContentLayout::languagePackName(3, "fa"), "story3fa");
    EXPECT_EQ(ContentLayout::languageArchive(3, "en"), "story3en.zip");
    EXPECT_EQ(ContentLayout::storyPresenceMark(3), "story3/1/story.tmx");
    EXPECT_EQ(ContentLayout::languagePresenceMark(3, "ar"), "story3/i18n/ar/Strings.json");
    EXPECT_EQ(ContentLayout::downloadProgressKey(3), "story_3");
    // A story of three sub-stories needs exactly three resource archives.
    EXPECT_EQ(ContentLayout::resourceArchive(5, 1), "resources-large5-1.zip");
    EXPECT_EQ(ContentLayout::resourceArchive(5, 3), "resources-large5-3.zip");
}

TEST_F(ContentLayoutTest, AFreshInstallationHasOnlyTheShippedStory) {
    EXPECT_TRUE(ContentLayout::isStoryPresent(1));
    EXPECT_TRUE(ContentLayout::isLanguagePresent(1, "fa"));
    EXPECT_FALSE(ContentLayout::isStoryPresent(2));
    EXPECT_FALSE(ContentLayout::isLanguagePresent(2, "fa"));
    // No language has been stored by this test, so the answer here is the fallback.
    EXPECT_EQ(ContentLayout::currentLanguage(*KeyValueStore::getInstance()), "fa");
}

TEST_F(ContentLayoutTest, ADownloadedStoryIsFoundAndAnotherLanguageNeedsItsOwnPack) {
    writable().write("story3/1/story.tmx", "<map/>");
    writable().write("story3/i18n/fa/Strings.json", "{}");
    EXPECT_TRUE(ContentLayout::isStoryPresent(3));
    EXPECT_TRUE(ContentLayout::isLanguagePresent(3, "fa"));
    // Switching the language leaves the story itself present, since its mark lies outside i18n;
    // only the language mark moves, to story3/i18n/en/Strings.json, which was not written.
    KeyValueStore::getInstance()->setStringForKey("lang", "en");
    EXPECT_TRUE(ContentLayout::isStoryPresent(3));
    EXPECT_FALSE(ContentLayout::isLanguagePresent(3, ContentLayout::currentLanguage(*KeyValueStore::getInstance())));
}

TEST_F(ContentLayoutTest, ArchivesWaitUntilTheStoryTheLanguageAndTheLastResourceArchiveAreAllThere) {
    EXPECT_FALSE(ContentLayout::areArchivesWaiting(4, 2, "fa"));
    // The content is no real zip: the query goes by the files being there, not by what they hold.
    writable().write("story4.zip", "zip");
    writable().write("story4fa.zip", "zip");
    writable().write("resources-large4-1.zip", "zip");
    // With two sub-stories the archives 4-1 and 4-2 are needed. Only 4-1 is there, so the answer
    // stays false until the next write.
    EXPECT_FALSE(ContentLayout::areArchivesWaiting(4, 2, "fa"));
    writable().write("resources-large4-2.zip", "zip");
    EXPECT_TRUE(ContentLayout::areArchivesWaiting(4, 2, "fa"));
    EXPECT_FALSE(ContentLayout::areArchivesWaiting(4, 2, "ar"));
}

} // namespace
