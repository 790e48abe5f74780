/*
 * Keeps track of which stories and language packs are on the device, and downloads, checks,
 * unpacks and installs what is missing. A story has at most one job at a time; it waits for the
 * archive table, fetches its archives one after another, then hands them to a worker that unpacks
 * into a staging folder. The result comes back through the main thread queue, where the folder is
 * moved into place and the record written. Records in the key-value store mirror these steps, so
 * the next start can finish or undo an interrupted installation. Observers learn only the story
 * number and ask for its availability themselves.
 */
#include "content/StoryCatalogue.h"

#include "app/StoreKeys.h"
#include "content/ArchiveUnpacker.h"
#include "content/ContentLayout.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Sha256.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const RESOURCE_DIR = "resources-large";
const char* const KEY_PREFIX = StoreKeys::CATALOGUE_STORY_PREFIX;

// The overload with an error code does not throw; a missing or unreadable path simply reads as
// false.
bool isFile(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// Looks through the whole tree and stops at the first regular file. A missing folder sets the
// error at once, so the loop never runs and the answer is false; empty subfolders alone do not
// count.
bool hasFiles(const std::string& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) return true;
    }
    return false;
}

void removeAll(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// A folder goes only once it is empty (another story may be staging in it).
void removeIfEmpty(const std::string& folder) {
    std::error_code ignored;
    // fs::remove does not delete a folder that still has something in it, and that error is
    // ignored on purpose, so no separate emptiness check is needed.
    fs::remove(folder, ignored);
}

void post(std::function<void()> work) {
    engine::MainThreadQueue::instance().post(std::move(work));
}

const char* failureText(StoryFailure failure) {
    switch (failure) {
    case StoryFailure::None: return "none";
    case StoryFailure::NoConnection: return "no connection";
    case StoryFailure::DamagedDownload: return "damaged download";
    case StoryFailure::NoSpace: return "no space";
    case StoryFailure::RefusedContent: return "refused content";
    }
    return "";
}

// Translates the unpacker's verdict into the reason shown for the story. A value outside the enum
// falls through to DamagedDownload, so it can never pass for success.
StoryFailure failureOf(ArchiveUnpacker::Result result) {
    switch (result) {
    case ArchiveUnpacker::Result::Unpacked: return StoryFailure::None;
    case ArchiveUnpacker::Result::Damaged: return StoryFailure::DamagedDownload;
    case ArchiveUnpacker::Result::Refused: return StoryFailure::RefusedContent;
    case ArchiveUnpacker::Result::NoSpace: return StoryFailure::NoSpace;
    }
    return StoryFailure::DamagedDownload;
}

// One archive of an installation: where it is, where it unpacks and what it must be.
struct Step {
    std::string archive;
    std::string destination;
    ArchiveTable::Row row;
};

// What a story's archives may unpack to, together: each archive may grow to a
// multiple of its size in the table (pictures and sounds hardly shrink in a zip, so
// an archive that grows much more is a bomb), never past a ceiling a story.
constexpr std::uint64_t GROWTH_ALLOWED = 16;
// Lets a very small archive unpack to more than sixteen times its size, since a few kilobytes of
// text can shrink far more than pictures do.
constexpr std::uint64_t SMALLEST_ALLOWANCE = 4 * 1024 * 1024;
constexpr std::uint64_t STORY_CEILING = 512ull * 1024 * 1024;
constexpr std::uint64_t STORY_MAX_ENTRIES = 10000;

// Adds up one allowance for each archive and caps the sum. Archives of 100 KiB and 3 MiB get 4 MiB
// (16 x 100 KiB is below the minimum) and 48 MiB, 52 MiB together; a 40 MiB archive alone would
// get 640 MiB and is cut to 512 MiB. A negative size in the table counts as 0, so the cast to
// unsigned cannot turn it into a huge number.
ArchiveUnpacker::Budget storyBudget(const std::vector<Step>& steps) {
    std::uint64_t bytes = 0;
    for (const Step& step : steps)
        bytes += std::max(SMALLEST_ALLOWANCE, GROWTH_ALLOWED * static_cast<std::uint64_t>(std::max<std::int64_t>(0, step.row.size)));
    return {std::min(bytes, STORY_CEILING), STORY_MAX_ENTRIES};
}

} // namespace

// Held by a shared pointer in the catalogue and reached by subscriptions through a weak one, so a
// subscription may outlive the catalogue. Ids only grow and are not reused, so an old id cannot
// hit a newer observer.
struct StoryCatalogue::Subscription::Observers {
    std::map<int, Observer> list;
    int nextId = 1;
};

// Ends the observation held so far before taking over the other one. The source is emptied, or its
// destructor would erase the observer that has just changed hands.
StoryCatalogue::Subscription& StoryCatalogue::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        if (auto observers = observers_.lock()) observers->list.erase(id_);
        observers_ = std::move(other.observers_);
        id_ = other.id_;
        other.observers_.reset();
    }
    return *this;
}

StoryCatalogue::Subscription::~Subscription() {
    // Once the catalogue is gone the lock yields nothing and there is nothing left to erase.
    if (auto observers = observers_.lock()) observers->list.erase(id_);
}

// A flag that callbacks share and keep alive after the catalogue itself is gone. They look at it
// before they touch the catalogue through their captured pointer.
struct StoryCatalogue::Life {
    bool alive = true;
};

// One running installation: either the whole story with one language (withBody) or a language pack
// for a story already on the device. It lives in jobs_ from begin until onInstalled or fail takes
// it out, and `shown` is what availability hands out meanwhile.
struct StoryCatalogue::Job {
    int story = 0;
    int subStories = 1;
    std::string language;
    bool withBody = true;
    std::vector<std::string> archives;  // in the order they are fetched and unpacked
    // Index of the archive being fetched; everything before it is already on disk. Equal to the
    // number of archives, it means that fetching is over.
    std::size_t next = 0;
    // Finished at start from what is on disk: nothing is fetched for it.
    bool fromDisk = false;
    StoryAvailability shown;
    std::unique_ptr<engine::network::Downloader> downloader;

    // Relies on the order makeJob builds. With three sub-stories the archives are package, 1, 2,
    // 3, language: index 0 is the package, 4 the language pack, and 1 to 3 are resources whose
    // index is also the sub-story's number. A job without the body holds nothing but the language
    // pack.
    StoryAvailability::Archive kindOf(std::size_t index) const {
        if (!withBody || index + 1 == archives.size()) return StoryAvailability::Archive::Language;
        return index == 0 ? StoryAvailability::Archive::Package : StoryAvailability::Archive::Resources;
    }
};

StoryCatalogue::StoryCatalogue(engine::KeyValueStore& store, std::string writable)
    : store_(store), writable_(std::move(writable)), observers_(std::make_shared<Subscription::Observers>()),
      life_(std::make_shared<Life>()), worker_(std::make_unique<ContentWorker>()) {
    // The table kept from an earlier run serves when the server cannot be reached. Loading it does
    // not set tableHeard_, so it does not count as an answer from the server.
    table_ = ArchiveTable::fromText(store_.getStringForKey(TABLE_KEY));
    // May start jobs already here, so the observers, the life flag and the worker must have been
    // set up before.
    recover();
}

StoryCatalogue::~StoryCatalogue() {
    // Cleared before the worker goes, so that results it has posted, or an answer from the server,
    // find the flag down and leave the catalogue alone.
    life_->alive = false;
    worker_.reset();
}

std::string StoryCatalogue::storyKey(int story) const { return KEY_PREFIX + std::to_string(story); }

// The story's own record ends in its number, a pack's in number and language: "12" and "12_en".
// recover takes the keys apart again by the first underscore, so the part before the language must
// not contain one.
std::string StoryCatalogue::languageKey(int story, const std::string& language) const {
    return storyKey(story) + "_" + language;
}

std::string StoryCatalogue::storyFolder(int story) const { return writable_ + ContentLayout::storyFolder(story); }

// A story is shipped when its presence mark is found somewhere other than under the writable
// folder; a downloaded story has the same mark but its path starts with writable_. The answer is
// kept for the catalogue's lifetime, since the file lookup would otherwise be repeated with each
// availability query.
bool StoryCatalogue::isShipped(int story) const {
    const auto known = shipped_.find(story);
    if (known != shipped_.end()) return known->second;
    const std::string found =
        engine::FileUtils::getInstance()->fullPathForFilename(ContentLayout::storyPresenceMark(story));
    const bool shipped = !found.empty() && found.rfind(writable_, 0) != 0;
    shipped_[story] = shipped;
    return shipped;
}

// Compares only the beginning because writeBody appends the number of sub-stories, as in "ready
// 3". A pack's record carries no number and is compared whole.
bool StoryCatalogue::bodyReady(int story) const {
    return store_.getStringForKey(storyKey(story)).rfind("ready", 0) == 0;
}

bool StoryCatalogue::packReady(int story, const std::string& language) const {
    return store_.getStringForKey(languageKey(story, language)) == "ready";
}

// A story that know or recover has not met counts as having one sub-story.
int StoryCatalogue::subStoriesOf(int story) const {
    const auto found = subStories_.find(story);
    return found == subStories_.end() ? 1 : found->second;
}

// The count is stored with the state, for example "fetching 3", so that recover can name all the
// archives before anyone has called know. It comes from subStories_, which must therefore be set
// before this is called; "absent" needs no count.
void StoryCatalogue::writeBody(int story, const std::string& state) {
    store_.setStringForKey(storyKey(story),
                           state == "absent" ? state : state + " " + std::to_string(subStoriesOf(story)));
}

void StoryCatalogue::writePack(int story, const std::string& language, const std::string& state) {
    store_.setStringForKey(languageKey(story, language), state);
}

// Each record is read back: what was ready stays ready (its leftover archives go),
// what was on its way is finished when all its archives are on disk, or else made
// absent with its files removed.
void StoryCatalogue::recover() {
    struct Pending {
        int subStories = 1;
        std::string body;                                  // the story's own record
        std::vector<std::pair<std::string, std::string>> packs;  // language, record
    };
    std::map<int, Pending> stories;
    const std::string prefix = KEY_PREFIX;
    // Everything is gathered by story first, because a story's record and its packs' records must
    // be judged together and may come in any order.
    for (const auto& entry : store_.entries()) {
        if (entry.key.rfind(prefix, 0) != 0 || entry.value.empty()) continue;
        const std::string rest = entry.key.substr(prefix.size());
        const std::size_t underscore = rest.find('_');
        // For the key ending "12_en" this reads story 12 and, further down, language "en". Without
        // an underscore the whole rest is the number; a rest that yields story 0 is skipped.
        const int story = ContentLayout::storyNumberOf("story" + rest.substr(0, underscore));
        if (story == 0) continue;
        Pending& pending = stories[story];
        if (underscore == std::string::npos) {
            // "fetching 3" splits into the state "fetching" and the count 3. A record without a
            // space is the state alone and leaves the count at 1.
            pending.body = entry.value.substr(0, entry.value.find(' '));
            if (const std::size_t space = entry.value.find(' '); space != std::string::npos)
                pending.subStories = std::max(1, std::atoi(entry.value.c_str() + space + 1));
        } else {
            pending.packs.emplace_back(rest.substr(underscore + 1), entry.value);
        }
    }
    std::vector<Job> unfinished;
    for (auto& [story, pending] : stories) {
        subStories_[story] = pending.subStories;
        // Anything but "ready", a missing record included, means that the body has to be installed
        // too.
        const bool withBody = pending.body != "ready";
        std::string language;
        for (const auto& [code, state] : pending.packs) {
            // The first pack that is neither ready nor absent names the language of the
            // interrupted job. Further ones are set to absent, as a story has only one job, and so
            // is a pack on its way whose story is recorded as absent.
            if (state == "ready" || state == "absent") {
                if (state == "ready") removeAll(writable_ + ContentLayout::languageArchive(story, code));
            } else if (language.empty() && pending.body != "absent") {
                language = code;
            } else {
                writePack(story, code, "absent");
            }
        }
        if (pending.body == "absent") continue;
        if (language.empty()) {
            if (withBody) {
                // A story on its way without a language: nothing to finish.
                writeBody(story, "absent");
                removeAll(storyFolder(story));
            } else {
                // The body is ready and no pack was on its way, so package and resource archives
                // can only be leftovers of the finished installation.
                removeAll(writable_ + ContentLayout::storyArchive(story));
                for (int i = 1; i <= pending.subStories; ++i)
                    removeAll(writable_ + ContentLayout::resourceArchive(story, i));
            }
            continue;
        }
        Job job = makeJob(story, pending.subStories, language, withBody);
        const std::string target =
            withBody ? storyFolder(story) : writable_ + ContentLayout::languageFolder(story, language);
        // Must match the paths install and onInstalled use. A language pack unpacks into a folder
        // named after its language, so for "en" the folder to be moved is "en" inside the staging
        // folder ending in "-en".
        const std::string staged = writable_ + STAGING_FOLDER + ContentLayout::storyFolder(story) +
                                   (withBody ? "" : "-" + language + "/" + language);
        // The move into place is the last step: when it happened, the story is whole.
        if (exists(target) && !exists(staged)) {
            // The run ended after the rename but before the records were written. fetch clears the
            // target beforehand, so a target without a staged copy is taken as the moved one, and
            // only the records and the archives are left to settle.
            engine::KeyValueStore::Transaction together(&store_);
            if (withBody) writeBody(story, "ready");
            writePack(story, language, "ready");
            removeArchives(job);
            engine::log("story %d: its move into place had finished before the last run ended", story);
            continue;
        }
        bool allOnDisk = true;
        // Only presence counts here; fetchNext compares the sizes later and the worker the
        // digests.
        for (const std::string& archive : job.archives) allOnDisk = allOnDisk && isFile(writable_ + archive);
        if (allOnDisk) {
            engine::log("story %d: finishing its installation from the archives on disk", story);
            // Set aside until the staging folder has been cleared below, because that clearing
            // would also hit whatever these jobs unpack.
            unfinished.push_back(std::move(job));
            continue;
        }
        // The archives that did arrive are not deleted here. A later fetch keeps those whose size
        // agrees with the table and loads only the others.
        engine::KeyValueStore::Transaction together(&store_);
        if (withBody) {
            writeBody(story, "absent");
            // The language packs lie inside the story folder, so they go with it and even those
            // that were ready must be recorded as absent.
            for (const auto& [code, state] : pending.packs) writePack(story, code, "absent");
            removeAll(storyFolder(story));
        } else {
            writePack(story, language, "absent");
            removeAll(target);
        }
        engine::log("story %d: its download was cut short; it is offered again", story);
    }
    // Nothing unpacks yet: whatever a staging folder holds is a leftover.
    removeAll(writable_ + STAGING_FOLDER);
    for (Job& job : unfinished) {
        // Makes fetchNext fail the job instead of downloading when an archive turns out to have
        // the wrong size: at start no download begins that nobody asked for.
        job.fromDisk = true;
        begin(std::move(job), StoryState::Queued);
    }
}

void StoryCatalogue::know(int story, int subStories) {
    if (story <= 0) return;
    // Stored before anything else because adopt writes records that take the count from here. Zero
    // or a negative count becomes 1.
    subStories_[story] = std::max(1, subStories);
    if (jobs_.contains(story) || isShipped(story)) return;
    // Only a story without any record is judged by its files. adopt leaves a record in either
    // case, so this happens once for each story.
    if (store_.getStringForKey(storyKey(story)).empty()) adopt(story, subStories_[story]);
}

// A data folder written before the catalogue kept records: a story counts as ready
// when every sub-story has its map and its pictures and a language has its texts.
void StoryCatalogue::adopt(int story, int subStories) {
    const std::string folder = storyFolder(story) + "/";
    bool whole = isFile(folder + "1/story.tmx");
    for (int i = 1; i <= subStories && whole; ++i) {
        whole = isFile(folder + std::to_string(i) + "/story.tmx") &&
                hasFiles(folder + std::to_string(i) + "/" + RESOURCE_DIR);
    }
    engine::KeyValueStore::Transaction together(&store_);
    if (whole) {
        writeBody(story, "ready");
        std::error_code error;
        // Every language folder with its texts is recorded as ready, not just the current one. If
        // the i18n folder is missing, the loop does not run and the story stays ready without a
        // language, which a language-only download can then add.
        for (fs::directory_iterator it(folder + "i18n", error), end; !error && it != end; it.increment(error)) {
            const std::string language = it->path().filename().string();
            if (isFile(it->path().string() + "/Strings.json")) writePack(story, language, "ready");
        }
        engine::log("story %d: found whole on disk, ready", story);
        return;
    }
    // The archives of a download that ended before they were unpacked.
    removeAll(storyFolder(story));
    // Written even though archives may be waiting: if they are not complete, the story is simply
    // offered, and if they are, install replaces the record.
    writeBody(story, "absent");
    const std::string language = ContentLayout::currentLanguage(store_);
    // All archives must be there, from the package to the pack of the current language; a single
    // missing one leaves the story absent, as nothing is downloaded from here.
    bool waiting = isFile(writable_ + ContentLayout::storyArchive(story)) &&
                   isFile(writable_ + ContentLayout::languageArchive(story, language));
    for (int i = 1; i <= subStories; ++i) waiting = waiting && isFile(writable_ + ContentLayout::resourceArchive(story, i));
    if (!waiting) return;
    engine::log("story %d: its archives wait on disk; they are checked and unpacked", story);
    Job job = makeJob(story, subStories, language, true);
    job.fromDisk = true;
    begin(std::move(job), StoryState::Queued);
}

StoryCatalogue::Job StoryCatalogue::makeJob(int story, int subStories, const std::string& language,
                                            bool withBody) const {
    Job job;
    job.story = story;
    job.subStories = subStories;
    job.language = language;
    job.withBody = withBody;
    if (withBody) {
        // The order is a rule that kindOf, fetchNext and install build on: package first, then the
        // resource archives by sub-story, the language pack last.
        job.archives.push_back(ContentLayout::storyArchive(story));
        for (int i = 1; i <= subStories; ++i) job.archives.push_back(ContentLayout::resourceArchive(story, i));
    }
    job.archives.push_back(ContentLayout::languageArchive(story, language));
    job.shown.languageOnly = !withBody;
    job.shown.archives = static_cast<int>(job.archives.size());
    job.shown.subStories = subStories;
    return job;
}

// A job answers only for its own language. While story 12 arrives in "en", a question about "de"
// is answered from the records and the last failure. Being shipped or ready overrides a remembered
// failure.
StoryAvailability StoryCatalogue::availability(int story, const std::string& language) const {
    if (const auto job = jobs_.find(story); job != jobs_.end() && job->second->language == language)
        return job->second->shown;
    StoryAvailability availability;
    if (const auto failed = failures_.find({story, language}); failed != failures_.end()) {
        availability.state = StoryState::Failed;
        availability.failure = failed->second;
    }
    if (isShipped(story)) {
        availability.state = StoryState::Ready;
        availability.failure = StoryFailure::None;
        return availability;
    }
    const bool body = bodyReady(story);
    // Set for a missing pack as well as a ready one; together with a state that is not Ready it
    // says that just the pack is needed.
    availability.languageOnly = body;
    if (body && packReady(story, language)) {
        availability.state = StoryState::Ready;
        availability.failure = StoryFailure::None;
    }
    return availability;
}

void StoryCatalogue::fetch(int story, const std::string& language) {
    // A second request for a story on its way does nothing, even in another language, because
    // jobs_ holds one job for each story.
    if (story <= 0 || jobs_.contains(story) || isReady(story, language)) return;
    failures_.erase({story, language});
    // Decides between a full download and a language pack alone. With the body ready, only the
    // pack's folder and record are touched and the other languages stay usable.
    const bool withBody = !bodyReady(story);
    Job job = makeJob(story, subStoriesOf(story), language, withBody);
    {
        // What a download replaces goes first, so that only the final move makes it.
        engine::KeyValueStore::Transaction together(&store_);
        if (withBody) {
            removeAll(storyFolder(story));
            writeBody(story, "fetching");
        } else {
            removeAll(writable_ + ContentLayout::languageFolder(story, language));
        }
        writePack(story, language, "fetching");
    }
    begin(std::move(job), StoryState::Queued);
}

// Observers hear of the queued job before it goes further. With a table already heard,
// tableSettled carries it on at once and may even have failed it by the time this returns;
// otherwise it waits in Queued for the answer.
void StoryCatalogue::begin(Job job, StoryState state) {
    const int story = job.story;
    job.shown.state = state;
    jobs_[story] = std::make_unique<Job>(std::move(job));
    notify(story);
    if (tableHeard_) {
        tableSettled();
    } else {
        askForTable();
    }
}

void StoryCatalogue::askForTable() {
    // One request serves all jobs that queue up meanwhile, since tableSettled goes through every
    // queued one.
    if (tableAsked_) return;
    tableAsked_ = true;
    engine::network::HttpRequest request;
    request.url = engine::Settings::getInstance()->getString(engine::Settings::CONTENT_SERVER_URL) + "info.json";
    request.tag = "catalogue";
    engine::network::HttpClient::getInstance()->send(
        std::move(request), [this, life = life_](const engine::network::HttpResponse& response) {
            // The answer can arrive after the catalogue is gone; the captured copy of the life
            // flag is then all that may be touched.
            if (!life->alive) return;
            tableAsked_ = false;
            rapidjson::Document document;
            if (response.succeeded && response.responseCode >= 200 && response.responseCode < 300 &&
                !document.Parse(response.body.c_str(), response.body.size()).HasParseError() && document.IsObject()) {
                setArchiveTable(ArchiveTable::fromInfo(document));
            } else {
                // tableHeard_ stays as it was, so the queued jobs go on with the stored table
                // while the next download asks the server again.
                engine::log("info.json did not come (%s); the stored archive table serves",
                            response.error.empty() ? ("status " + std::to_string(response.responseCode)).c_str()
                                                   : response.error.c_str());
            }
            tableSettled();
        });
}

void StoryCatalogue::setArchiveTable(const ArchiveTable& table) {
    table_ = table;
    tableHeard_ = true;
    // Kept in the store so that the constructor has a table even when the device is offline.
    store_.setStringForKey(TABLE_KEY, table_.toText());
}

// Every queued download goes on with the table there is, or is refused.
void StoryCatalogue::tableSettled() {
    // The numbers are copied first because fail and fetchNext change jobs_ and call observers,
    // which may change it too. For the same reason each job is looked up again before it is used.
    std::vector<int> queued;
    for (const auto& [story, job] : jobs_)
        if (job->shown.state == StoryState::Queued) queued.push_back(story);
    for (const int story : queued) {
        const auto found = jobs_.find(story);
        if (found == jobs_.end()) continue;
        bool known = true;
        for (const std::string& archive : found->second->archives) {
            if (table_.find(archive)) continue;
            engine::log("story %d: no size and SHA-256 are known for %s; the archive is refused", story,
                        archive.c_str());
            known = false;
        }
        if (!known) {
            fail(story, StoryFailure::RefusedContent, false);
            continue;
        }
        fetchNext(story);
    }
}

// Moves a job on by one archive: skips what is already on disk, starts the next download, or goes
// over to install when none is left. onArrived calls it again after each archive, so archives load
// strictly one after another.
void StoryCatalogue::fetchNext(int story) {
    Job& job = *jobs_.at(story);
    // An archive already on disk is kept when it has its size (its digest is checked
    // before it is unpacked); one of another size, left by an earlier version or cut
    // short, is fetched again.
    while (job.next < job.archives.size() && isFile(writable_ + job.archives[job.next])) {
        const std::string path = writable_ + job.archives[job.next];
        std::error_code error;
        const auto size = static_cast<std::int64_t>(fs::file_size(path, error));
        if (const auto row = table_.find(job.archives[job.next]); !error && row && size == row->size) {
            ++job.next;
            continue;
        }
        engine::log("story %d: %s on disk is not the size the table gives; it is fetched again", story,
                    job.archives[job.next].c_str());
        removeAll(path);
        break;
    }
    if (job.next == job.archives.size()) {
        install(story);
        return;
    }
    if (job.fromDisk) {
        engine::log("story %d: its archives on disk are not whole", story);
        fail(story, StoryFailure::DamagedDownload, false);
        return;
    }
    const std::string& name = job.archives[job.next];
    job.shown.state = StoryState::Fetching;
    job.shown.archive = static_cast<int>(job.next) + 1;
    job.shown.kind = job.kindOf(job.next);
    // Index and sub-story number agree for resource archives because the package holds index 0.
    job.shown.subStory = job.shown.kind == StoryAvailability::Archive::Resources ? static_cast<int>(job.next) : 0;
    job.shown.received = 0;
    job.shown.expected = 0;
    notify(story);

    auto downloader = std::make_unique<engine::network::Downloader>();
    downloader->onTaskProgress = [this, story](const engine::network::DownloadTask&, std::int64_t,
                                               std::int64_t received, std::int64_t expected) {
        onProgress(story, received, expected);
    };
    downloader->onFileTaskSuccess = [this, story](const engine::network::DownloadTask&) { onArrived(story); };
    downloader->onTaskError = [this, story](const engine::network::DownloadTask& task, int code, int internal,
                                            const std::string& text) {
        engine::log("Failed to download : %s, identifier(%s) error code(%d), internal error code(%d) desc(%s)",
                    task.requestURL.c_str(), task.identifier.c_str(), code, internal, text.c_str());
        onTransferFailed(story, code);
    };
    engine::network::DownloadTask task;
    task.identifier = name;
    task.requestURL = engine::Settings::getInstance()->getString(engine::Settings::CONTENT_SERVER_URL) + name;
    task.storagePath = writable_ + name;
    // Needs a row for each archive of the job, which tableSettled checks before a job leaves
    // Queued. Size and digest go to the downloader along with the task, and the worker checks both
    // again before unpacking.
    const ArchiveTable::Row row = *table_.find(name);
    task.expectedSize = row.size;
    task.sha256 = row.sha256;
    downloader->createDownloadFileTask(std::move(task));
    job.downloader = std::move(downloader);
}

namespace {

// The downloader is inside its own callback: it goes at the start of the next frame.
void retire(std::unique_ptr<engine::network::Downloader> downloader) {
    if (!downloader) return;
    // std::function demands a copyable callable, which a lambda holding a unique_ptr is not, so
    // ownership moves to a shared pointer. The posted function does nothing itself; the downloader
    // is destroyed when the queue lets go of it.
    std::shared_ptr<engine::network::Downloader> finished(std::move(downloader));
    post([finished] {});
}

} // namespace

void StoryCatalogue::onProgress(int story, std::int64_t received, std::int64_t expected) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    StoryAvailability& shown = found->second->shown;
    shown.received = received;
    // The table's size is what the archive must be, whatever the server announces.
    const auto row = table_.find(found->second->archives[found->second->next]);
    shown.expected = row ? row->size : expected;
    notify(story);
}

void StoryCatalogue::onArrived(int story) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    // The callback that led here belongs to this very downloader, so it must not be destroyed on
    // the spot, and fetchNext is about to put a new one in its place.
    retire(std::move(found->second->downloader));
    ++found->second->next;
    fetchNext(story);
}

// Sorts the downloader's error into a reason for the player and decides whether the archives stay.
// Only a broken connection keeps them; after a failed check or a file error they are removed.
void StoryCatalogue::onTransferFailed(int story, int errorCode) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    retire(std::move(found->second->downloader));
    switch (errorCode) {
    case engine::network::Downloader::ERROR_VERIFICATION:
        fail(story, StoryFailure::DamagedDownload, false);
        break;
    case engine::network::Downloader::ERROR_FILE:
        fail(story, StoryFailure::NoSpace, false);
        break;
    default:
        // What has come is kept: the next fetch asks for the rest.
        fail(story, StoryFailure::NoConnection, true);
        break;
    }
}

// All archives are on disk: the worker checks them against the table, unpacks them
// into the staging folder and hands the result back; the move into place and the
// record happen here.
void StoryCatalogue::install(int story) {
    Job& job = *jobs_.at(story);
    {
        // From here on the records say "unpacking". If the run ends now, recover sees a job on its
        // way and either repeats the unpacking from the archives or notices that the move had
        // already happened.
        engine::KeyValueStore::Transaction together(&store_);
        if (job.withBody) writeBody(story, "unpacking");
        writePack(story, job.language, "unpacking");
    }
    job.shown.state = StoryState::Verifying;
    notify(story);

    const std::string staging =
        writable_ + STAGING_FOLDER + ContentLayout::storyFolder(story) + (job.withBody ? "" : "-" + job.language) + "/";
    std::vector<Step> steps;
    // With two sub-stories, index 0 unpacks into the staging folder itself, 1 and 2 into
    // "1/resources-large/" and "2/resources-large/", and 3 into "i18n/". A language pack alone
    // goes straight into its own staging folder.
    for (std::size_t i = 0; i < job.archives.size(); ++i) {
        std::string destination = staging;
        if (job.withBody && job.kindOf(i) == StoryAvailability::Archive::Resources)
            destination += std::to_string(i) + "/" + RESOURCE_DIR + "/";
        if (job.withBody && job.kindOf(i) == StoryAvailability::Archive::Language) destination += "i18n/";
        steps.push_back({writable_ + job.archives[i], destination, *table_.find(job.archives[i])});
    }
    // The worker gets copies of all it needs and reads no member of the catalogue; `this` is used
    // only in the posted functions, after the life flag has been checked.
    worker_->run([steps = std::move(steps), staging, story, life = life_, this] {
        StoryFailure failure = StoryFailure::None;
        for (const Step& step : steps) {
            std::error_code error;
            const auto size = static_cast<std::int64_t>(fs::file_size(step.archive, error));
            // The cheap size check comes first, so the digest of an archive with the wrong length
            // is never computed. All archives are checked before the first is unpacked.
            if (error || size != step.row.size || engine::fileSha256Hex(step.archive) != step.row.sha256) {
                engine::log("story %d: %s is not the archive the table describes", story, step.archive.c_str());
                failure = StoryFailure::DamagedDownload;
                break;
            }
        }
        if (failure == StoryFailure::None) post([this, story, life] {
            if (life->alive) onVerified(story);
        });
        // Clears remains of an earlier attempt, which would otherwise be moved into place together
        // with the new files.
        removeAll(staging);
        // One budget for the whole story: what each archive unpacks to is taken off it.
        ArchiveUnpacker::Budget left = storyBudget(steps);
        for (const Step& step : steps) {
            if (failure != StoryFailure::None) break;
            std::uint64_t unpacked = 0;
            failure = failureOf(ArchiveUnpacker::unpackArchive(step.archive, step.destination, left, &unpacked));
            // The minimum keeps the unsigned subtraction from wrapping round to a huge budget
            // should an archive report more than was left.
            left.bytes -= std::min(left.bytes, unpacked);
        }
        // Posted after success and failure alike, because onInstalled is what ends the job in both
        // cases.
        post([this, story, failure, life] {
            if (life->alive) onInstalled(story, failure);
        });
    });
}

void StoryCatalogue::onVerified(int story) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    found->second->shown.state = StoryState::Unpacking;
    notify(story);
}

void StoryCatalogue::onInstalled(int story, StoryFailure failure) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    Job& job = *found->second;
    const std::string stagingRoot =
        writable_ + STAGING_FOLDER + ContentLayout::storyFolder(story) + (job.withBody ? "" : "-" + job.language);
    // A whole story is moved as its staging folder; of a language pack only the folder named after
    // the language is moved, and its parent is removed afterwards.
    const std::string staged = job.withBody ? stagingRoot : stagingRoot + "/" + job.language;
    const std::string target =
        job.withBody ? storyFolder(story) : writable_ + ContentLayout::languageFolder(story, job.language);
    if (failure == StoryFailure::None) {
        // Looks for the files without which the story could not open, before anything is moved.
        // The presence mark is a path that begins with the story folder, so that folder and the
        // slash are cut off to find the file inside the staging folder.
        const bool marked = job.withBody ? isFile(staged + "/" + ContentLayout::storyPresenceMark(story).substr(
                                                                     ContentLayout::storyFolder(story).size() + 1)) &&
                                               isFile(staged + "/i18n/" + job.language + "/Strings.json")
                                         : isFile(staged + "/Strings.json");
        if (!marked) {
            engine::log("story %d: its archives lack the story's map or its texts", story);
            failure = StoryFailure::DamagedDownload;
        }
    }
    if (failure == StoryFailure::None) {
        std::error_code error;
        // A trailing slash has to go: parent_path of "a/en/" is "a/en", so the target itself would
        // be created instead of the folder above it.
        std::string into = target;
        while (!into.empty() && into.back() == '/') into.pop_back();
        fs::create_directories(fs::path(into).parent_path(), error);
        // A rename makes all files appear in one step, so there is no half-filled story folder. It
        // cannot replace a folder with files in it, which is one reason why fetch clears the
        // target first. The error code holds the rename's result alone.
        fs::rename(staged, into, error);
        if (error) {
            engine::log("story %d: cannot move its files into place: %s", story, error.message().c_str());
            failure = StoryFailure::NoSpace;
        }
    }
    if (failure != StoryFailure::None) {
        fail(story, failure, false);
        return;
    }
    {
        // Follows the move, never precedes it: a record saying "ready" without files would be
        // believed at the next start, while files without the record are recognised by recover.
        engine::KeyValueStore::Transaction together(&store_);
        if (job.withBody) writeBody(story, "ready");
        writePack(story, job.language, "ready");
    }
    removeArchives(job);
    removeAll(stagingRoot);
    removeIfEmpty(writable_ + STAGING_FOLDER);
    engine::log("story %d is ready in %s", story, job.language.c_str());
    // Ends the life of `job`, so nothing below may use it. Observers are told afterwards and so
    // find the story ready instead of a job still unpacking.
    jobs_.erase(found);
    notify(story);
}

// The one way out for a job that does not succeed: records go back to absent, files and staging
// folder are removed, and the reason is remembered for availability until the next fetch. Without
// the body in the job, the story itself and its other languages are left untouched.
void StoryCatalogue::fail(int story, StoryFailure failure, bool keepArchives) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    // Taken out of the map first, so that the job's data stays usable below while availability
    // already answers without it.
    std::unique_ptr<Job> job = std::move(found->second);
    jobs_.erase(found);
    retire(std::move(job->downloader));
    {
        engine::KeyValueStore::Transaction together(&store_);
        if (job->withBody) {
            writeBody(story, "absent");
            removeAll(storyFolder(story));
        } else {
            removeAll(writable_ + ContentLayout::languageFolder(story, job->language));
        }
        writePack(story, job->language, "absent");
    }
    removeAll(writable_ + STAGING_FOLDER + ContentLayout::storyFolder(story) + (job->withBody ? "" : "-" + job->language));
    removeIfEmpty(writable_ + STAGING_FOLDER);
    if (!keepArchives) removeArchives(*job);
    failures_[{story, job->language}] = failure;
    // The archives may have changed on the server since its table came: the next
    // download asks for the table again.
    if (failure == StoryFailure::DamagedDownload || failure == StoryFailure::RefusedContent) tableHeard_ = false;
    engine::log("story %d could not be installed (%s); it is offered again", story, failureText(failure));
    notify(story);
}

void StoryCatalogue::removeArchives(const Job& job) const {
    for (const std::string& archive : job.archives) {
        removeAll(writable_ + archive);
        // A partly loaded archive lies under a name of its own and has to be removed separately.
        removeAll(engine::network::Downloader::partialPath(writable_ + archive));
    }
}

void StoryCatalogue::cancel(int story) {
    const auto found = jobs_.find(story);
    if (found == jobs_.end()) return;
    const StoryState state = found->second->shown.state;
    // Once the worker has the archives, the job can no longer be cancelled and runs to its end.
    if (state != StoryState::Queued && state != StoryState::Fetching) return;
    // Copied because fail destroys the job it belongs to.
    const std::string language = found->second->language;
    // Keeps what has arrived, so a later fetch can go on from there.
    fail(story, StoryFailure::None, true);
    // Cancelled, not failed: plainly absent.
    failures_.erase({story, language});
    // fail has already told the observers, but with its entry still in failures_ they read Failed.
    // This second call lets them read Absent.
    notify(story);
}

// Gives access to the files of one page, in the shipped package or the writable folder. A story
// that is recorded but not ready in this language gets no folders at all, so a half-finished
// installation is not opened.
PageFiles StoryCatalogue::open(int story, int page, const std::string& language) const {
    const std::string folder = ContentLayout::pageFolder(story, page);
    const std::string resources = std::string(RESOURCE_DIR) + "/";
    if (isShipped(story)) {
        const std::string& package = engine::FileUtils::getInstance()->getPackageRoot();
        return PageFiles(story, page, {package + folder + resources, package + folder, package});
    }
    PageFiles downloaded(story, page, {writable_ + folder + resources, writable_ + folder, writable_});
    if (isReady(story, language)) return downloaded;
    // A story put on disk by hand (an author's, previewed): served as it is, and never
    // recorded, so the stage map still judges it when it meets it.
    const bool unrecorded = !jobs_.contains(story) && store_.getStringForKey(storyKey(story)).empty();
    if (unrecorded && downloaded.has(folder + "story.tmx")) return downloaded;
    return PageFiles(story, page, {});
}

StoryCatalogue::Subscription StoryCatalogue::observe(Observer observer) {
    const int id = observers_->nextId++;
    observers_->list.emplace(id, std::move(observer));
    return Subscription(observers_, id);
}

void StoryCatalogue::notify(int story) {
    // Works from a copy of the ids, so observers may come and go during the round. One added
    // meanwhile is not told until the next change.
    std::vector<int> ids;
    for (const auto& [id, observer] : observers_->list) ids.push_back(id);
    // An observer may end its own or another's observation while it is told.
    for (const int id : ids) {
        const auto found = observers_->list.find(id);
        if (found == observers_->list.end()) continue;
        // Called through a copy: an observer that ends its own observation erases the stored
        // function, which must not be the one still running.
        Observer observer = found->second;
        observer(story);
    }
}

// A request for the archive table counts as busy too, even when the job that caused it has been
// cancelled.
bool StoryCatalogue::isBusy() const { return !jobs_.empty() || tableAsked_; }
