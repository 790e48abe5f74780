// Hostile story packages served by a real tamberly-serve on loopback, fetched by the
// story catalogue as the game fetches a story: zip bombs, a flood of entries, bodies
// that never end or lie about their length, a drip, and an info.json of 100 MB. Each is
// refused with its reason, holds the memory down, leaves the frame loop running and
// leaves nothing in the data folder but the store.
#include "game/content/ZipMaker.h"
#include "game/support/GameTest.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "content/ContentLayout.h"
#include "content/StoryCatalogue.h"

#include "engine/base/Sha256.h"
#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int STORY = 9;

// A size line of /proc/self/status ("VmHWM:" the peak resident size since the last
// reset, "VmRSS:" the resident size now), in bytes.
long long statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(field.size())) * 1024;
    return 0;
}

void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Bombs take seconds to deflate: they are made once a build and kept beside it.
std::string bomb(unsigned long long bytes) {
    const fs::path folder = fs::path(TAMBERLY_BIN_DIR) / ".." / "hostile-archives";
    fs::create_directories(folder);
    const fs::path path = folder / ("bomb-" + std::to_string(bytes) + ".zip");
    if (!fs::exists(path)) {
        const fs::path making = path.string() + ".making";
        EXPECT_TRUE(testing_support::writeZeroBomb(making.string(), "page.png", bytes));
        fs::rename(making, path);
    }
    return testing_support::readFile(path);
}

class HostilePackageTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Director::getInstance()->setDrawsFrames(false);
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
        engine::network::NetworkWorker::setStallTimeout(2);
    }

    void TearDown() override {
        catalogue_.reset();
        engine::network::NetworkWorker::setStallTimeout(30);
        engine::Settings::getInstance()->clear();
        engine::Director::getInstance()->setDrawsFrames(true);
        GameTest::TearDown();
    }

    // A good one-page story; `hostile` then replaces one of its archives.
    void serve(const std::string& hostileName = "", const std::string& hostile = "") {
        const fs::path folder = served.files().path();
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        ASSERT_TRUE(testing_support::writeZip((folder / "story9.zip").string(), {{"1/story.tmx", "<map>1</map>"}}));
        ASSERT_TRUE(testing_support::writeZip((folder / ContentLayout::resourceArchive(STORY, 1)).string(),
                                              {{"page.png", std::string(20000, 'p')}}));
        ASSERT_TRUE(testing_support::writeZip((folder / ContentLayout::languageArchive(STORY, "fa")).string(),
                                              {{"fa/Strings.json", "{}"}}));
        if (!hostile.empty()) served.files().write(hostileName, hostile);
        // The server describes what it serves truly: the archives pass their checks.
        std::string files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string data = testing_support::readFile(entry.path());
            files += std::string(files.empty() ? "" : ", ") + "\"" + entry.path().filename().string() +
                     "\": {\"size\": " + std::to_string(data.size()) + ", \"sha256\": \"" + engine::sha256Hex(data) +
                     "\"}";
        }
        served.files().write("info.json", "{\"currentversion\": 18, \"files\": {" + files + "}}");
    }

    struct Outcome {
        StoryAvailability availability;
        long long peakGrowth = 0;
        double longestFrameMs = 0;
        std::vector<std::string> leftOver;
    };

    // Fetches story 9 in a fresh run, frame by frame as the game would, until the
    // catalogue has finished with it.
    Outcome fetch() {
        catalogue_.reset();
        engine::KeyValueStore::getInstance()->setStringForKey(StoryCatalogue::TABLE_KEY, "");
        catalogue_ = std::make_unique<StoryCatalogue>(*engine::KeyValueStore::getInstance(), writable().str());
        catalogue_->know(STORY, 1);
        resetPeakResident();
        const long long before = statusBytes("VmRSS:");
        Outcome outcome;
        catalogue_->fetch(STORY, "fa");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while ((catalogue_->isBusy() || engine::network::transfersInFlight() > 0) &&
               std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            frames(1);
            outcome.longestFrameMs =
                std::max(outcome.longestFrameMs,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // The frame driver does not wait for real time; the network does.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        outcome.availability = catalogue_->availability(STORY, "fa");
        outcome.peakGrowth = std::max(0LL, statusBytes("VmHWM:") - before);
        for (const auto& entry : fs::directory_iterator(writable().path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("settings.sqlite", 0) != 0) outcome.leftOver.push_back(name);
        }
        return outcome;
    }

    testing_support::ServedFolder served;
    testing_support::LogCapture log;
    std::unique_ptr<StoryCatalogue> catalogue_;
};

TEST_F(HostilePackageTest, EachHostilePackageIsRefusedWithItsReasonAndLeavesOnlyTheStore) {
    std::string entries30000;
    {
        std::vector<testing_support::ZipEntry> many{{"1/story.tmx", "<map>1</map>"}};
        for (int i = 0; i < 30000; ++i) many.push_back({"1/f" + std::to_string(i), "x"});
        const std::string path = writable().str() + "../many.zip";
        ASSERT_TRUE(testing_support::writeZip(path, many));
        entries30000 = testing_support::readFile(path);
        fs::remove(path);
    }
    const std::string resources = ContentLayout::resourceArchive(STORY, 1);
    struct Case {
        std::string what;
        std::string archive;  // the archive replaced, or none
        std::string data;
        std::string fault;    // on the archive, or on info.json when no archive is named
        StoryFailure failure;
        std::string logged;
        // A transfer that broke off keeps what came, to resume it with a range request.
        std::vector<std::string> kept = {};
    };
    const std::vector<Case> cases = {
        {"600 MiB bomb", resources, bomb(600ull << 20), "", StoryFailure::RefusedContent, "bytes allowed"},
        {"3 GiB bomb", resources, bomb(3ull << 30), "", StoryFailure::RefusedContent, "bytes allowed"},
        {"5 GiB bomb", "story9.zip", bomb(5ull << 30), "", StoryFailure::RefusedContent, "bytes allowed"},
        {"30,000 entries", "story9.zip", entries30000, "", StoryFailure::RefusedContent, "entries allowed"},
        {"endless body", "story9.zip", "", "endless", StoryFailure::DamagedDownload, "bytes expected"},
        {"lying Content-Length", resources, "", "lying-length", StoryFailure::DamagedDownload, "bytes expected"},
        {"a byte a second", "story9.zip", "", "drip", StoryFailure::NoConnection, "download of", {"story9.zip.part"}},
        // No table, so no archive can be checked: none is fetched.
        {"100 MB info.json", "info.json", "", "", StoryFailure::RefusedContent, "the answer is longer than"},
    };
    std::ostringstream report;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        serve(c.archive, c.data);
        if (c.archive == "info.json") served.files().write("info.json", std::string(100'000'000, ' ') + "{}");
        if (!c.fault.empty()) served.setFault(c.archive, c.fault);
        const Outcome outcome = fetch();
        if (!c.fault.empty()) served.setFault(c.archive, "");
        EXPECT_EQ(outcome.availability.state, StoryState::Failed);
        EXPECT_EQ(outcome.availability.failure, c.failure);
        EXPECT_TRUE(outcome.availability.isOffered());
        EXPECT_GE(log.count(c.logged), 1) << testing::PrintToString(log.lines());
        EXPECT_EQ(outcome.leftOver, c.kept);
        for (const std::string& part : c.kept) fs::remove(writable().path() / part);
        // Under the game's own peak (about 160 MB) on top of it, so never twice that.
        EXPECT_LT(outcome.peakGrowth, 160ll << 20);
        report << c.what << ": peak +" << outcome.peakGrowth / (1 << 20) << " MiB, longest frame "
               << outcome.longestFrameMs << " ms\n";
    }
    std::printf("%s", report.str().c_str());
}

} // namespace
