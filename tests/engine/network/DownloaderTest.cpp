/*
 * Checks file downloads against a local server that can be told to misbehave. Bytes gather in a
 * partial file beside the destination, and the final name appears only after a download has
 * succeeded. The helper runs one download with a fresh downloader and turns its callbacks into an
 * Outcome; the tests then look at that, at the files on disk and at the requests the server saw.
 * Callbacks arrive while frames run, so waiting means running frames.
 */
#include "support/EngineTest.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "engine/base/Sha256.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;
using engine::network::Downloader;
using engine::network::DownloadTask;

namespace {

using testing_support::readFile;
using engine::sha256Hex;

class DownloaderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed gives the same 600,000 bytes in every run, so failures can be repeated.
        std::mt19937 random(7);
        for (int i = 0; i < 600000; ++i) payload += static_cast<char>(random() & 0xff);
        served.files().write("story9.zip", payload);
        ASSERT_TRUE(served.service().ready());
    }

    std::string destination() const { return writable().str() + "story9.zip"; }

    struct Outcome {
        bool done = false;
        bool succeeded = false;
        int errorCode = 0;
        // The running total at each progress call, not the size of each chunk.
        std::vector<std::int64_t> received;
        std::int64_t expected = 0;
    };

    // Runs one download to its end.
    Outcome download(DownloadTask task) {
        // Declared before the downloader, whose callbacks write into it by reference, and so
        // destroyed after it.
        Outcome outcome;
        Downloader downloader;
        downloader.onTaskProgress = [&](const DownloadTask&, std::int64_t, std::int64_t total, std::int64_t expected) {
            outcome.received.push_back(total);
            outcome.expected = expected;
        };
        downloader.onFileTaskSuccess = [&](const DownloadTask&) { outcome.done = outcome.succeeded = true; };
        downloader.onTaskError = [&](const DownloadTask&, int code, int, const std::string&) {
            outcome.done = true;
            outcome.errorCode = code;
        };
        // Identifier, address and path are set here for each task; the size and digest the caller
        // asked for stay as given.
        task.identifier = "story9.zip";
        task.requestURL = served.url() + "story9.zip";
        task.storagePath = destination();
        downloader.createDownloadFileTask(task);
        EXPECT_TRUE(runFramesUntil([&] { return outcome.done; }));
        return outcome;
    }

    std::string payload;
    testing_support::ServedFolder served;
    testing_support::LogCapture log;
};

TEST_F(DownloaderTest, AWholeFileArrivesWithRisingProgressAndNoPartLeft) {
    const Outcome outcome = download({});
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(readFile(destination()), payload);
    EXPECT_FALSE(fs::exists(Downloader::partialPath(destination())));
    ASSERT_FALSE(outcome.received.empty());
    EXPECT_TRUE(std::is_sorted(outcome.received.begin(), outcome.received.end()));
    EXPECT_EQ(outcome.received.back(), static_cast<std::int64_t>(payload.size()));
    EXPECT_EQ(outcome.expected, static_cast<std::int64_t>(payload.size()));
}

TEST_F(DownloaderTest, EveryFaultFailsWithoutAFileUnderTheFinalName) {
    // Shortened so that the "stall" case ends after about a second. The setting is shared by the
    // whole process, so it is put back after the loop.
    engine::network::NetworkWorker::setStallTimeout(1);
    DownloadTask checked;
    checked.expectedSize = static_cast<std::int64_t>(payload.size());
    for (const std::string kind : {"reset", "truncate", "404", "500", "stall", "wrong-length"}) {
        SCOPED_TRACE(kind);
        // A partial file left by the previous fault would turn the next attempt into a resume;
        // each case has to start from the first byte.
        fs::remove(Downloader::partialPath(destination()));
        served.setFault("story9.zip", kind);
        const Outcome outcome = download(checked);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_FALSE(fs::exists(destination()));
    }
    engine::network::NetworkWorker::setStallTimeout(30);
}

TEST_F(DownloaderTest, AnInterruptedDownloadResumesWithARangeRequest) {
    served.setFault("story9.zip", "reset");
    ASSERT_FALSE(download({}).succeeded);
    const auto kept = fs::file_size(Downloader::partialPath(destination()));
    // The kept part must be neither empty nor whole, or the second attempt would not prove a
    // resume.
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept, payload.size());

    served.setFault("story9.zip", "");
    DownloadTask checked;
    checked.expectedSize = static_cast<std::int64_t>(payload.size());
    checked.sha256 = sha256Hex(payload);
    const Outcome outcome = download(checked);
    ASSERT_TRUE(outcome.succeeded);
    EXPECT_EQ(readFile(destination()), payload);
    const auto requests = served.requests();
    // One request per attempt: the second asks for the rest, starting at the offset equal to the
    // number of bytes kept.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1], "GET /story9.zip Range: bytes=" + std::to_string(kept) + "-");
    // Progress counts the bytes kept from the first attempt.
    EXPECT_GT(outcome.received.front(), static_cast<std::int64_t>(kept));
    EXPECT_EQ(outcome.expected, static_cast<std::int64_t>(payload.size()));
}

TEST_F(DownloaderTest, KeptBytesThatDifferFromTheServersFailTheDigestOnResume) {
    // The digest covers the bytes already on disk, not only those of the resumed answer.
    std::string kept = payload.substr(0, 200000);
    // XOR with a non-zero value is sure to change the byte but not the length, so the finished
    // file still has the expected size and only the digest can tell.
    kept[1000] = static_cast<char>(kept[1000] ^ 0x55);
    // This must be the name partialPath gives for the destination; otherwise nothing would be
    // resumed, and the range check below would fail.
    writable().write("story9.zip.part", kept);
    DownloadTask checked;
    checked.expectedSize = static_cast<std::int64_t>(payload.size());
    checked.sha256 = sha256Hex(payload);
    const Outcome outcome = download(checked);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errorCode, Downloader::ERROR_VERIFICATION);
    EXPECT_EQ(served.requests().back(), "GET /story9.zip Range: bytes=200000-");
    EXPECT_FALSE(fs::exists(destination()));
    // The bad bytes must go, or the next attempt would resume from them and fail again.
    EXPECT_FALSE(fs::exists(Downloader::partialPath(destination())));
}

TEST_F(DownloaderTest, AMismatchingSha256FailsAndKeepsNothing) {
    DownloadTask wrong;
    // No expected size is set, so the transfer itself completes and the digest alone decides.
    wrong.sha256 = sha256Hex(payload + "x");
    const Outcome outcome = download(wrong);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.errorCode, Downloader::ERROR_VERIFICATION);
    EXPECT_FALSE(fs::exists(destination()));
    EXPECT_FALSE(fs::exists(Downloader::partialPath(destination())));
}

TEST_F(DownloaderTest, ADestroyedDownloaderHearsNothingMore) {
    // Lives outside the block, because the callbacks hold a reference to it and the transfer may
    // outlast the downloader.
    bool heard = false;
    {
        Downloader downloader;
        downloader.onFileTaskSuccess = [&](const DownloadTask&) { heard = true; };
        downloader.onTaskError = [&](const DownloadTask&, int, int, const std::string&) { heard = true; };
        downloader.createDownloadFileTask(served.url() + "story9.zip", destination(), "story9.zip");
    }
    // Waits until the transfer is over, so that a late callback would have had its chance to come.
    ASSERT_TRUE(runFramesUntil([] { return engine::network::transfersInFlight() == 0; }));
    EXPECT_FALSE(heard);
}

} // namespace
