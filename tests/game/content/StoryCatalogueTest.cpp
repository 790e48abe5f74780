// The story catalogue against a real tamberly-serve on loopback: each state met with
// each event, what it leads to and what is left on disk.
#include "game/content/ZipMaker.h"
#include "game/support/GameTest.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/ServedFolder.h"

#include "content/ContentLayout.h"
#include "content/StoryCatalogue.h"

#include "engine/base/Sha256.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/network/NetworkWorker.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::ZipEntry;

constexpr int STORY = 9;
constexpr int COUNT = 2;

// std::mt19937 gives the same sequence for a seed on every platform, so expected bytes can be
// built anew instead of kept. Random bytes hardly compress: 150000 of them make an archive of
// about that size, which the file size limits further down rely on.
std::string noise(int size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(random() & 0xff);
    return bytes;
}

// In the order the catalogue asks for them. archivesOnDisk() reports in this order too, so lists
// compared with its result must follow it.
const std::vector<std::string> ARCHIVES = {"story9.zip", "resources-large9-1.zip", "resources-large9-2.zip",
                                           "story9fa.zip"};

// Joins a served folder, the game's data folder and store, and one catalogue over them. A test
// changes served archives, table, files or records, calls makeCatalogue() to stand for a new start
// of the game, and reads the outcome through now(), requests() and the disk. Changes made by hand
// have to be in place before makeCatalogue().
class StoryCatalogueTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Director::getInstance()->setDrawsFrames(false);
        ASSERT_TRUE(served.service().ready());
        engine::Settings::getInstance()->setString(engine::Settings::CONTENT_SERVER_URL, served.url());
        const fs::path folder = served.files().path();
        // Each payload has its own seed: 1 for the music, 2 and 3 for the pictures of pages 1 and
        // 2, 9 for the language sound. A picture unpacked into the wrong page therefore fails
        // expectWhole().
        ASSERT_TRUE(testing_support::writeZip((folder / "story9.zip").string(),
                                              {{"1/story.tmx", "<map>1</map>"}, {"2/story.tmx", "<map>2</map>"},
                                               {"1/sounds/music.mp3", noise(150000, 1)}}));
        for (int i = 1; i <= COUNT; ++i) {
            ASSERT_TRUE(testing_support::writeZip((folder / ContentLayout::resourceArchive(STORY, i)).string(),
                                                  {{"page.png", noise(150000, 1 + i)}}));
        }
        for (const std::string language : {"fa", "en"}) {
            ASSERT_TRUE(testing_support::writeZip((folder / ContentLayout::languageArchive(STORY, language)).string(),
                                                  {{language + "/Strings.json", "{\"lang\": \"" + language + "\"}"},
                                                   {language + "/intro.mp3", noise(150000, 9)}}));
        }
        writeTable();
        makeCatalogue();
    }

    void TearDown() override {
        catalogue.reset();
        // The timeout belongs to the process and some tests lower it to 1 or 2, so it is set again
        // for the tests that follow.
        engine::network::NetworkWorker::setStallTimeout(30);
        engine::Settings::getInstance()->clear();
        engine::Director::getInstance()->setDrawsFrames(true);
        GameTest::TearDown();
    }

    // info.json with every served archive's size and digest, except those left out.
    void writeTable(const std::vector<std::string>& without = {},
                    const std::function<std::string(const std::string&)>& digestOf = {}) {
        // Without digestOf, or where it returns an empty string, the true digest is written; any
        // other result takes its place. Sizes and digests come from the folder as it is now, so a
        // test that changes an archive calls this afterwards.
        std::string files;
        for (const auto& entry : fs::directory_iterator(served.files().path())) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".zip" || std::ranges::count(without, name)) continue;
            const std::string data = readFile(entry.path());
            const std::string digest = digestOf ? digestOf(name) : "";
            files += std::string(files.empty() ? "" : ", ") + "\"" + name + "\": {\"size\": " +
                     std::to_string(data.size()) + ", \"sha256\": \"" +
                     (digest.empty() ? engine::sha256Hex(data) : digest) + "\"}";
        }
        served.files().write("info.json", "{\"currentversion\": 18, \"files\": {" + files + "}}");
    }

    // The table a run before kept in the store.
    void storeTable() {
        // Read straight from the served folder, not over the network, so this works while
        // info.json has a fault set. The text is in the form ArchiveTable writes.
        rapidjson::Document info;
        info.Parse(readFile(served.files().path() / "info.json").c_str());
        engine::KeyValueStore::getInstance()->setStringForKey(StoryCatalogue::TABLE_KEY,
                                                             ArchiveTable::fromInfo(info).toText());
    }

    // The catalogue's records forgotten, as in a store the catalogue never wrote.
    static void forgetRecords() {
        auto* store = engine::KeyValueStore::getInstance();
        // rfind at position 0 is a prefix test. Records are blanked, not removed, so a test that
        // looks through the store afterwards has to accept an empty value as no record.
        for (const auto& entry : store->entries())
            if (entry.key.rfind("catalogue_story", 0) == 0) store->setStringForKey(entry.key, "");
    }

    // Story 9 fetched and installed by a run of its own.
    void installWhole() {
        // The catalogue is dropped at the end so that the caller can change files and records with
        // none running over them. makeCatalogue() must come before the next now() or fetch().
        makeCatalogue();
        catalogue->fetch(STORY, "fa");
        settle();
        ASSERT_EQ(now().state, StoryState::Ready);
        catalogue.reset();
    }

    // A new run over the same data folder and store.
    void makeCatalogue() {
        // make_unique runs before the assignment, so without this reset the old and the new
        // catalogue would for a moment share the folder and store.
        catalogue.reset();
        catalogue = std::make_unique<StoryCatalogue>(*engine::KeyValueStore::getInstance(), writable().str());
        // know() gives the page count and makes the catalogue judge what is on disk, so work can
        // begin here without a fetch(). The observer is added afterwards; changes made inside this
        // call are not in seen.
        catalogue->know(STORY, COUNT);
        subscription = catalogue->observe([this](int story) {
            if (story != STORY) return;
            const StoryAvailability now = catalogue->availability(STORY, "fa");
            if (seen.empty() || !(seen.back() == now)) seen.push_back(now);
        });
    }

    StoryAvailability now(const std::string& language = "fa") const {
        return catalogue->availability(STORY, language);
    }

    // Runs frames until nothing is under way.
    void settle() {
        // Both conditions count: unpacking goes on with no transfer in flight, and a cancelled
        // download may leave a transfer behind. A timeout fails the test but returns from this
        // helper alone, so the caller's next lines still run.
        ASSERT_TRUE(runFramesUntil(
            [&] { return !catalogue->isBusy() && engine::network::transfersInFlight() == 0; }));
    }
    // Runs frames until the story reaches the state.
    void runUntil(StoryState state) {
        ASSERT_TRUE(runFramesUntil([&] { return now().state == state; })) << static_cast<int>(now().state);
    }

    // Joined without a separator, so it counts on writable().str() ending in a slash.
    std::string file(const std::string& name) const { return writable().str() + name; }
    bool onDisk(const std::string& name) const { return fs::exists(file(name)); }
    bool storyFilesOnDisk() const { return fs::exists(file("story9")); }
    std::vector<std::string> archivesOnDisk() const {
        std::vector<std::string> found;
        // A whole archive and its partial file count alike: story9.zip and
        // resources-large9-1.zip.part on disk give the two names story9.zip and
        // resources-large9-1.zip.
        for (const std::string& archive : ARCHIVES)
            if (onDisk(archive) || onDisk(archive + ".part")) found.push_back(archive);
        return found;
    }
    std::vector<std::string> requests() const {
        std::vector<std::string> names;
        // Cuts the four characters of the method: "GET /info.json" becomes "/info.json". A range
        // stays behind the path, so a resumed request does not equal a plain one.
        for (const auto& line : served.requests())
            if (line.rfind("GET ", 0) == 0) names.push_back(line.substr(4));
        return names;
    }
    void expectWhole() const {
        // The package unpacks directly into story9, the archive of page i into
        // story9/i/resources-large, and the language pack into story9/i18n. Persian texts are
        // expected, so the story must have been fetched with "fa".
        EXPECT_EQ(readFile(file("story9/2/story.tmx")), "<map>2</map>");
        EXPECT_EQ(readFile(file("story9/1/sounds/music.mp3")), noise(150000, 1));
        EXPECT_EQ(readFile(file("story9/1/resources-large/page.png")), noise(150000, 2));
        EXPECT_EQ(readFile(file("story9/2/resources-large/page.png")), noise(150000, 3));
        EXPECT_EQ(readFile(file("story9/i18n/fa/Strings.json")), "{\"lang\": \"fa\"}");
    }

    // The rate makes transfers last long enough for the first test to see each of the four
    // archives arriving.
    testing_support::ServedFolder served{{"--rate", "1500000"}};
    testing_support::LogCapture log;
    std::unique_ptr<StoryCatalogue> catalogue;
    StoryCatalogue::Subscription subscription;
    std::vector<StoryAvailability> seen;
};

TEST_F(StoryCatalogueTest, BytesArriveThroughEveryStateToReadyWithTheFilesWhole) {
    EXPECT_EQ(now().state, StoryState::Absent);
    EXPECT_FALSE(catalogue->open(STORY, 1, "fa").isOpen());
    catalogue->fetch(STORY, "fa");
    EXPECT_EQ(now().state, StoryState::Queued);
    settle();

    EXPECT_EQ(now().state, StoryState::Ready);
    // The table comes first because the archives are checked against it; then the package, the
    // pages in order and the language pack.
    EXPECT_EQ(requests(), (std::vector<std::string>{"/info.json", "/story9.zip", "/resources-large9-1.zip",
                                                    "/resources-large9-2.zip", "/story9fa.zip"}));
    expectWhole();
    EXPECT_TRUE(archivesOnDisk().empty()) << "archives go once unpacked";
    EXPECT_FALSE(onDisk(".staging/story9"));

    // Observed, not polled: each state in order, the percentage never going back.
    std::vector<StoryState> states;
    // Neighbours with the same state fold into one. Five entries therefore also show that
    // verifying begins after the last archive has arrived: a check after each transfer would bring
    // Fetching back in between.
    for (const auto& s : seen)
        if (states.empty() || states.back() != s.state) states.push_back(s.state);
    EXPECT_EQ(states, (std::vector<StoryState>{StoryState::Queued, StoryState::Fetching, StoryState::Verifying,
                                               StoryState::Unpacking, StoryState::Ready}));
    std::vector<int> percents;
    for (const auto& s : seen) percents.push_back(s.percent());
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    for (const int archive : {1, 2, 3, 4}) {
        EXPECT_TRUE(std::ranges::any_of(seen, [&](const StoryAvailability& s) {
            return s.state == StoryState::Fetching && s.archive == archive && s.archives == 4 && s.received > 0;
        })) << archive;
    }
    // A sorted list could still jump from 0 to 100, so values in two ranges on the way must have
    // been reported too.
    EXPECT_TRUE(std::ranges::any_of(percents, [](int p) { return p > 10 && p < 40; }));
    EXPECT_TRUE(std::ranges::any_of(percents, [](int p) { return p > 80 && p < 95; }));
    EXPECT_EQ(percents.back(), 100);

    const std::vector<std::string> folders = catalogue->open(STORY, 2, "fa").folders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(folders.front(), file("story9/2/resources-large/"));
    EXPECT_FALSE(catalogue->open(STORY, 1, "en").isOpen()) << "no English texts yet";

    // Ready is kept in the store: a new run opens it at once, without a request.
    const std::size_t asked = requests().size();
    makeCatalogue();
    EXPECT_EQ(now().state, StoryState::Ready);
    EXPECT_EQ(requests().size(), asked);

    // Another language fetches its pack alone, 0 to 90, then 100.
    seen.clear();
    subscription = catalogue->observe([this](int) { seen.push_back(now("en")); });
    catalogue->fetch(STORY, "en");
    EXPECT_TRUE(now("en").languageOnly);
    settle();
    EXPECT_EQ(now("en").state, StoryState::Ready);
    EXPECT_EQ(requests().back(), "/story9en.zip");
    EXPECT_TRUE(std::ranges::all_of(seen, [](const StoryAvailability& s) { return s.percent() <= 90 || s.percent() == 100; }));
    EXPECT_EQ(readFile(file("story9/i18n/en/Strings.json")), "{\"lang\": \"en\"}");
    EXPECT_EQ(now("fa").state, StoryState::Ready);
}

// Each fault of a transfer, on the second archive: the state it leads to, what stays
// on disk, and that one more fetch completes the story.
TEST_F(StoryCatalogueTest, EachTransferFaultFailsWithItsReasonAndOneMoreFetchCompletes) {
    engine::network::NetworkWorker::setStallTimeout(1);
    // With the fault on the second archive, story9.zip has already arrived whole. Its fate tells
    // the two failures apart: a lost connection keeps it for the next fetch, a damaged download
    // drops it too.
    const std::string faulty = "resources-large9-1.zip";
    struct Case {
        const char* kind;
        StoryFailure failure;
        std::vector<std::string> kept;  // archives (or their parts) left for the next fetch
    };
    // Stall, reset and truncate break off in the middle and leave a part, so the faulty archive is
    // listed. A 404 brings none of the archive's bytes. A wrong length contradicts the table, and
    // everything fetched is discarded.
    const Case cases[] = {
        {"stall", StoryFailure::NoConnection, {"story9.zip", faulty}},
        {"reset", StoryFailure::NoConnection, {"story9.zip", faulty}},
        {"truncate", StoryFailure::NoConnection, {"story9.zip", faulty}},
        {"404", StoryFailure::NoConnection, {"story9.zip"}},
        {"wrong-length", StoryFailure::DamagedDownload, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        served.setFault(faulty, c.kind);
        catalogue->fetch(STORY, "fa");
        settle();
        EXPECT_EQ(now().state, StoryState::Failed);
        EXPECT_EQ(now().failure, c.failure);
        EXPECT_TRUE(now().isOffered());
        EXPECT_FALSE(storyFilesOnDisk());
        EXPECT_EQ(archivesOnDisk(), c.kept);
        EXPECT_EQ(log.count("Failed to download : "), 1);

        // A new run shows it absent and offered, not failed.
        makeCatalogue();
        // The failure lasts as long as the run that met it; the store does not carry it into the
        // next one.
        EXPECT_EQ(now().state, StoryState::Absent);

        served.setFault(faulty, "");
        catalogue->fetch(STORY, "fa");
        settle();
        EXPECT_EQ(now().state, StoryState::Ready);
        expectWhole();
        EXPECT_TRUE(archivesOnDisk().empty());

        // Start over for the next case.
        fs::remove_all(file("story9"));
        // Story and language have a record each, and both must agree with the folder just removed.
        // The new catalogue is made after they are written.
        engine::KeyValueStore::getInstance()->setStringForKey("catalogue_story9", "absent");
        engine::KeyValueStore::getInstance()->setStringForKey("catalogue_story9_fa", "absent");
        makeCatalogue();
        log.clear();
    }
}

TEST_F(StoryCatalogueTest, ABrokenTransferResumesWithARangeRequest) {
    served.setFault("story9.zip", "reset");
    catalogue->fetch(STORY, "fa");
    settle();
    const std::string part = engine::network::Downloader::partialPath(file("story9.zip"));
    ASSERT_TRUE(fs::exists(part));
    // Measured before the second fetch goes on with the file. Ranges count from 0, so with 60000
    // bytes kept the request must read bytes=60000-, the first byte still lacking.
    const auto kept = fs::file_size(part);
    served.setFault("story9.zip", "");
    catalogue->fetch(STORY, "fa");
    settle();
    EXPECT_EQ(now().state, StoryState::Ready);
    EXPECT_TRUE(std::ranges::count(requests(), "/story9.zip Range: bytes=" + std::to_string(kept) + "-"));
    expectWhole();
}

// What an archive holds or is, checked after it arrived: each is refused or damaged,
// nothing of the story is left, and it never reads as a lost connection.
TEST_F(StoryCatalogueTest, ArchivesThatAreNotWhatTheTableSaysAreNeverInstalled) {
    const fs::path folder = served.files().path();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        StoryFailure failure;
        const char* logged = "could not be installed";
    };
    const std::string original = readFile(folder / "resources-large9-2.zip");
    const Case cases[] = {
        {"a digest that does not match",
         [&] { writeTable({}, [](const std::string& name) { return name == "resources-large9-2.zip" ? engine::sha256Hex("x") : ""; }); },
         StoryFailure::DamagedDownload},
        {"an archive that will not unpack, as the table says it is",
         [&] {
             // The table is written after the change, so size and digest match and the check
             // against it passes. The fault shows only when the archive is unpacked.
             served.files().write("resources-large9-2.zip", "this is no zip");
             writeTable();
         },
         StoryFailure::DamagedDownload},
        {"an archive with an entry outside its folder",
         [&] {
             ASSERT_TRUE(testing_support::writeZip((folder / "resources-large9-2.zip").string(),
                                                   {{"../../escape.png", "x"}}));
             writeTable();
         },
         StoryFailure::RefusedContent},
        {"an archive the table does not list", [&] { writeTable({"resources-large9-2.zip"}); },
         StoryFailure::RefusedContent},
        {"a story package without the story's map",
         [&] {
             // A valid zip that matches its table but lacks 1/story.tmx. An incomplete story
             // counts as damaged, not as refused.
             ASSERT_TRUE(testing_support::writeZip((folder / "story9.zip").string(), {{"2/story.tmx", "<map/>"}}));
             writeTable();
         },
         StoryFailure::DamagedDownload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        makeCatalogue();
        catalogue->fetch(STORY, "fa");
        settle();
        EXPECT_EQ(now().state, StoryState::Failed);
        EXPECT_EQ(now().failure, c.failure);
        EXPECT_FALSE(storyFilesOnDisk());
        EXPECT_FALSE(fs::exists(writable().path().parent_path() / "escape.png"));
        EXPECT_TRUE(archivesOnDisk().empty()) << "a damaged or refused download leaves no archive";
        EXPECT_FALSE(onDisk(".staging/story9"));
        EXPECT_FALSE(catalogue->open(STORY, 1, "fa").isOpen());
        EXPECT_EQ(log.count(c.logged), 1);
        log.clear();
        // Put the good archives back.
        ASSERT_TRUE(testing_support::writeZip((folder / "story9.zip").string(),
                                              {{"1/story.tmx", "<map>1</map>"}, {"2/story.tmx", "<map>2</map>"},
                                               {"1/sounds/music.mp3", noise(150000, 1)}}));
        served.files().write("resources-large9-2.zip", original);
        writeTable();
    }
}

TEST_F(StoryCatalogueTest, UnansweredInfoJsonLeavesOnlyTheStoredTable) {
    served.setFault("info.json", "404");

    // No table ever heard: the download is refused before a byte of it is asked for.
    catalogue->fetch(STORY, "fa");
    settle();
    EXPECT_EQ(now().state, StoryState::Failed);
    EXPECT_EQ(now().failure, StoryFailure::RefusedContent);
    EXPECT_EQ(requests(), std::vector<std::string>{"/info.json"});
    // Once for each archive: the package, two pages and the language pack.
    EXPECT_EQ(log.count("the archive is refused"), 4);
    EXPECT_FALSE(storyFilesOnDisk());
    EXPECT_TRUE(archivesOnDisk().empty());

    // A table stored by an earlier run serves; the wrong length is caught by it.
    served.setFault("info.json", "");
    catalogue->fetch(STORY, "fa");
    settle();
    ASSERT_EQ(now().state, StoryState::Ready) << "the next fetch asks again, and this time it comes";
    fs::remove_all(file("story9"));
    engine::KeyValueStore::getInstance()->setStringForKey("catalogue_story9", "absent");
    // The fetch that just succeeded left its table in the store. With info.json failing again,
    // that copy is what the new run has to compare the wrong length with.
    served.setFault("info.json", "404");
    served.setFault("resources-large9-1.zip", "wrong-length");
    makeCatalogue();
    catalogue->fetch(STORY, "fa");
    settle();
    EXPECT_EQ(now().state, StoryState::Failed);
    EXPECT_EQ(now().failure, StoryFailure::DamagedDownload);
    EXPECT_FALSE(storyFilesOnDisk());
    EXPECT_TRUE(archivesOnDisk().empty());
}

TEST_F(StoryCatalogueTest, NoRoomForAnArchiveOrItsFilesIsNoSpace) {
    // A file size limit stands in for a full disk: writes beyond it fail.
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with EFBIG, an ordinary error the game can report. This must come before the
    // first limit().
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const auto limit = [&](rlim_t bytes) {
        struct rlimit lower = before;
        // Lowers the soft limit alone. An unprivileged process can raise that again up to the hard
        // limit, but could not undo a lowered hard limit.
        lower.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lower), 0);
    };
    // The archives are 150 kB of noise each: the download cannot be written.
    limit(100000);
    catalogue->fetch(STORY, "fa");
    settle();
    EXPECT_EQ(now().failure, StoryFailure::NoSpace);
    EXPECT_FALSE(storyFilesOnDisk());
    EXPECT_TRUE(archivesOnDisk().empty());

    // An archive small on the wire whose file is not.
    setrlimit(RLIMIT_FSIZE, &before);
    ASSERT_TRUE(testing_support::writeZip((served.files().path() / "resources-large9-2.zip").string(),
                                          {{"page.png", std::string(400000, 'z')}}));
    writeTable();
    makeCatalogue();
    // 300000 lies between the two sizes: noise archives of about 150000 bytes can be written, a
    // page of 400000 cannot. The transfers succeed this time, and it is unpacking that runs out of
    // room.
    limit(300000);
    catalogue->fetch(STORY, "fa");
    settle();
    // Put back before the checks, so later tests have the usual limit and signal handling whatever
    // the outcome here.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(now().state, StoryState::Failed);
    EXPECT_EQ(now().failure, StoryFailure::NoSpace);
    EXPECT_FALSE(storyFilesOnDisk());
    EXPECT_FALSE(onDisk(".staging/story9"));
}

TEST_F(StoryCatalogueTest, CancelStopsAQueuedOrArrivingDownload) {
    // The stalled table holds the story in Queued, so cancel() meets a download whose archives
    // have not been asked for. The timeout of 2 then ends the stalled request during settle().
    served.setFault("info.json", "stall");
    engine::network::NetworkWorker::setStallTimeout(2);
    catalogue->fetch(STORY, "fa");
    EXPECT_EQ(now().state, StoryState::Queued);
    catalogue->cancel(STORY);
    EXPECT_EQ(now().state, StoryState::Absent);
    settle();
    EXPECT_EQ(now().state, StoryState::Absent) << "the late table starts nothing";
    EXPECT_EQ(requests(), std::vector<std::string>{"/info.json"});

    served.setFault("info.json", "");
    served.setFault("resources-large9-1.zip", "stall");
    catalogue->fetch(STORY, "fa");
    // Archive 2 is the stalled one, so the story stays at this point until the timeout and
    // cancel() meets a transfer under way.
    ASSERT_TRUE(runFramesUntil([&] { return now().state == StoryState::Fetching && now().archive == 2; }));
    catalogue->cancel(STORY);
    EXPECT_EQ(now().state, StoryState::Absent);
    EXPECT_FALSE(storyFilesOnDisk());
    // Written by the cancel itself, before another frame, so a run ending right here would also
    // leave the story absent.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("catalogue_story9"), "absent");

    served.setFault("resources-large9-1.zip", "");
    settle();
    catalogue->fetch(STORY, "fa");
    settle();
    EXPECT_EQ(now().state, StoryState::Ready);
    expectWhole();
}

// A run that ends at any state, and the next run over the same folder and store.
TEST_F(StoryCatalogueTest, AfterAKillEachStateIsFinishedFromDiskOrOfferedAgain) {
    // No process is ended here: each case writes the records and files such a run would leave, and
    // makeCatalogue() plays the next start.
    auto* store = engine::KeyValueStore::getInstance();
    auto copyArchive = [&](const std::string& name) {
        fs::copy_file(served.files().path() / name, file(name), fs::copy_options::overwrite_existing);
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;  // the folder and store as the killed run left them
        StoryState after;               // at the new start, once settled
        bool askedAgain;                // it needed one more fetch to become ready
    };
    const Case cases[] = {
        {"fetching, two archives on disk",
         [&] {
             // Two of four archives are not enough, and a new start does not go on downloading by
             // itself: the story is Absent until the next fetch().
             store->setStringForKey("catalogue_story9", "fetching 2");
             store->setStringForKey("catalogue_story9_fa", "fetching");
             copyArchive("story9.zip");
             copyArchive("resources-large9-1.zip");
         },
         StoryState::Absent, true},
        {"fetching, every archive on disk",
         [&] {
             store->setStringForKey("catalogue_story9", "fetching 2");
             store->setStringForKey("catalogue_story9_fa", "fetching");
             for (const std::string& archive : ARCHIVES) copyArchive(archive);
         },
         StoryState::Ready, false},
        {"unpacking, half of it in the staging folder",
         [&] {
             store->setStringForKey("catalogue_story9", "unpacking 2");
             store->setStringForKey("catalogue_story9_fa", "unpacking");
             for (const std::string& archive : ARCHIVES) copyArchive(archive);
             // One file, as if unpacking had stopped there. The archives are still present to
             // unpack from, and the staging folder must be gone at the end.
             writable().write(".staging/story9/1/story.tmx", "<map>1</map>");
         },
         StoryState::Ready, false},
        {"unpacking, moved into place but not yet recorded",
         [&] {
             // Runs while info.json answers 404, so it depends on the table storeTable() saved
             // before arrange(). Its own records say the story is finished, so the earlier ones
             // are written over them afterwards.
             installWhole();
             store->setStringForKey("catalogue_story9", "unpacking 2");
             store->setStringForKey("catalogue_story9_fa", "unpacking");
             for (const std::string& archive : ARCHIVES) copyArchive(archive);
         },
         StoryState::Ready, false},
        {"unpacking, an archive on disk truncated",
         [&] {
             store->setStringForKey("catalogue_story9", "unpacking 2");
             store->setStringForKey("catalogue_story9_fa", "unpacking");
             for (const std::string& archive : ARCHIVES) copyArchive(archive);
             // From about 150000 bytes down to 1000, which contradicts the stored table. A missing
             // archive gives Absent, a damaged one Failed.
             fs::resize_file(file("resources-large9-1.zip"), 1000);
         },
         StoryState::Failed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.reset();
        fs::remove_all(file("story9"));
        fs::remove_all(file(".staging"));
        for (const std::string& archive : ARCHIVES) fs::remove(file(archive));
        store->setStringForKey("catalogue_story9", "");
        store->setStringForKey("catalogue_story9_fa", "");
        storeTable();
        // With no table from the server, a start that gets to Ready has used the stored one. The
        // archives are still served, which installWhole() and the later fetch need.
        served.setFault("info.json", "404");
        c.arrange();
        makeCatalogue();
        settle();
        EXPECT_EQ(now().state, c.after);
        EXPECT_EQ(now().state == StoryState::Ready, storyFilesOnDisk());
        if (c.after == StoryState::Ready) {
            expectWhole();
            EXPECT_TRUE(archivesOnDisk().empty());
        }
        EXPECT_FALSE(onDisk(".staging/story9"));
        if (c.askedAgain) {
            served.setFault("info.json", "");
            catalogue->fetch(STORY, "fa");
            settle();
            EXPECT_EQ(now().state, StoryState::Ready);
            expectWhole();
        }
    }
}

// A data folder from before the catalogue: no record in the store, only files.
TEST_F(StoryCatalogueTest, AnOldDataFolderOpensWithItsStoriesReady) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        StoryState after;
    };
    const Case cases[] = {
        {"a whole story in Persian", [] {}, StoryState::Ready},
        {"a story whose second page has no pictures", [&] { fs::remove_all(file("story9/2/resources-large")); },
         StoryState::Absent},
        {"archives downloaded but not unpacked",
         [&] {
             fs::remove_all(file("story9"));
             // copy_file throws if the target exists. It does not here, because installWhole()
             // leaves no archive once the story is unpacked.
             for (const std::string& archive : ARCHIVES) fs::copy_file(served.files().path() / archive, file(archive));
         },
         StoryState::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.reset();
        fs::remove_all(file("story9"));
        // Blanked here so that installWhole() starts with no record of an earlier case, and again
        // below to take away the records it wrote.
        forgetRecords();
        installWhole();
        forgetRecords();
        c.arrange();
        makeCatalogue();
        settle();
        EXPECT_EQ(now().state, c.after);
        // For the incomplete story this means that its remaining files are removed, not just
        // passed over.
        EXPECT_EQ(now().state == StoryState::Ready, storyFilesOnDisk());
        if (c.after == StoryState::Ready) expectWhole();
        EXPECT_TRUE(archivesOnDisk().empty());
        EXPECT_EQ(now("en").state, StoryState::Absent);
        // With the story itself in place, English lacks its pack alone; otherwise the whole story
        // has to be fetched for it.
        EXPECT_EQ(now("en").languageOnly, c.after == StoryState::Ready);
    }
}

// A story an author put in the data folder by hand, previewed before the stage map has
// met it: its pages on disk open as they are, and nothing is recorded.
TEST_F(StoryCatalogueTest, AStoryOnDiskWithoutARecordOpensItsPagesAsTheyAreAndStaysUnrecorded) {
    catalogue.reset();
    forgetRecords();
    writable().write("story9/1/story.tmx", "<map>1</map>");
    writable().write("story9/1/resources-large/page.png", "picture");
    // Built directly because makeCatalogue() would call know(), the step this test puts off to its
    // end.
    catalogue = std::make_unique<StoryCatalogue>(*engine::KeyValueStore::getInstance(), writable().str());

    const PageFiles page = catalogue->open(STORY, 1, "fa");
    EXPECT_EQ(page.folders(),
              (std::vector<std::string>{file("story9/1/resources-large/"), file("story9/1/"), writable().str()}));
    // page.png is found in the first of the three folders, the page's pictures. story9/1/story.tmx
    // is relative to the last, the data folder, and a name that is found nowhere still gets a path
    // there.
    EXPECT_EQ(page.path("page.png"), file("story9/1/resources-large/page.png"));
    EXPECT_EQ(page.path("story9/1/story.tmx"), file("story9/1/story.tmx"));
    EXPECT_EQ(page.path("story9/1/sounds/none.mp3"), file("story9/1/sounds/none.mp3")) << "where it belongs";
    EXPECT_FALSE(catalogue->open(STORY, 2, "fa").isOpen()) << "a page not on disk";
    EXPECT_EQ(now().state, StoryState::Absent) << "open, not ready";
    for (const auto& entry : engine::KeyValueStore::getInstance()->entries()) {
        if (entry.key.rfind("catalogue_story9", 0) == 0) {
            EXPECT_EQ(entry.value, "") << entry.key;
        }
    }

    // The stage map still judges it when it meets it: page 2 lacks its files.
    catalogue->know(STORY, COUNT);
    // The same page opened a moment ago; know() judges the story incomplete, closes it and removes
    // its files.
    EXPECT_FALSE(catalogue->open(STORY, 1, "fa").isOpen());
    EXPECT_FALSE(storyFilesOnDisk());
}

TEST_F(StoryCatalogueTest, AStoryThePackageShipsIsReadyInEveryLanguage) {
    // No archive of story 1 is served, nor any pack for "ar": Ready comes from the package alone.
    catalogue->know(1, 3);
    for (const std::string language : {"fa", "ar", "en"}) {
        EXPECT_EQ(catalogue->availability(1, language).state, StoryState::Ready) << language;
    }
    catalogue->fetch(1, "fa");
    EXPECT_FALSE(catalogue->isBusy());
    EXPECT_EQ(catalogue->open(1, 2, "fa").folders().front(),
              engine::FileUtils::getInstance()->getPackageRoot() + "story1/2/resources-large/");
}

} // namespace
