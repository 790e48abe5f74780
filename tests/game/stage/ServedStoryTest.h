#pragma once

#include "game/content/ZipMaker.h"
#include "game/stage/StageTest.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "app/GameSession.h"
#include "content/StoryCatalogue.h"

#include "engine/base/Sha256.h"
#include "support/FileContents.h"

#include "engine/network/HttpClient.h"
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
        writeTable();
    }

    // "info.json" with the size and SHA-256 of every archive served.
    void writeTable() {
        std::string files;
        for (const auto& entry : std::filesystem::directory_iterator(served.files().path())) {
            if (entry.path().extension() != ".zip") continue;
            const std::string data = readFile(entry.path());
            files += std::string(files.empty() ? "" : ", ") + "\"" + entry.path().filename().string() +
                     "\": {\"size\": " + std::to_string(data.size()) + ", \"sha256\": \"" +
                     engine::sha256Hex(data) + "\"}";
        }
        served.files().write("info.json", "{\"currentversion\": 18, \"files\": {" + files + "}}");
    }

    void TearDown() override {
        engine::Settings::getInstance()->clear();
        StageTest::TearDown();
    }

    static std::vector<ZipEntry> storyPackage() {
        return {{"1/story.tmx", "<map/>"}, {"2/story.tmx", "<map/>"}, {"1/resource.jsn", "{}"}};
    }
    static std::vector<ZipEntry> languagePack(const std::string& language) {
        return {{language + "/Strings.json", R"({"narration": {}, "question": {}})"}};
    }
    StoryCatalogue& catalogue() { return session().catalogue(); }
    // Runs frames until no download, table request or unpacking is under way.
    bool settle() {
        return runFramesUntil([&] { return !catalogue().isBusy() && engine::network::transfersInFlight() == 0; });
    }

    ServedFolder served;
    LogCapture log;

private:
    std::size_t pictureBytes_;
    std::vector<std::string> languages_;
};

} // namespace testing_support
