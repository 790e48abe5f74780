#pragma once

#include "game/content/ZipMaker.h"
#include "game/stage/StageTest.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "content/DownloadManager.h"

#include "engine/platform/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The demo stage map with story 2 (two pages on the demo map) served by a real
// tamberly-serve on loopback, as small archives the download checks let through.
class ServedStoryTest : public StageTest {
protected:
    static constexpr int STORY = 2;
    static constexpr int COUNT = 2;

    // What each page's resource archive holds, and which language packs are served.
    ServedStoryTest(std::size_t pictureBytes, std::vector<std::string> languages)
        : pictureBytes_(pictureBytes), languages_(std::move(languages)) {}

    void SetUp() override {
        StageTest::SetUp();
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
        downloads()->setArchiveChecks({});
        downloads()->setStoryDownloadpersent(STORY, 0);
        const std::filesystem::path folder = served.files().path();
        ASSERT_TRUE(writeZip((folder / ContentLayout::storyArchive(STORY)).string(), storyPackage()));
        for (int page = 1; page <= COUNT; ++page) {
            ASSERT_TRUE(writeZip((folder / ContentLayout::resourceArchive(STORY, page)).string(),
                                 {{"whale.png", std::string(pictureBytes_, 'p')}}));
        }
        for (const std::string& language : languages_) {
            ASSERT_TRUE(writeZip((folder / ContentLayout::languageArchive(STORY, language)).string(),
                                 languagePack(language)));
        }
    }

    void TearDown() override {
        downloads()->setStoryDownloadpersent(STORY, 0);
        engine::Settings::getInstance()->clear();
        StageTest::TearDown();
    }

    static std::vector<ZipEntry> storyPackage() {
        return {{"1/story.tmx", "<map/>"}, {"2/story.tmx", "<map/>"}, {"1/resource.jsn", "{}"}};
    }
    static std::vector<ZipEntry> languagePack(const std::string& language) {
        return {{language + "/Strings.json", R"({"narration": {}, "question": {}})"}};
    }
    DownloadManager* downloads() { return &session().downloads(); }

    ServedFolder served;
    LogCapture log;

private:
    std::size_t pictureBytes_;
    std::vector<std::string> languages_;
};

} // namespace testing_support
