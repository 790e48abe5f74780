#pragma once

#include "app/StoreKeys.h"
#include "content/ArchiveTable.h"
#include "content/ContentWorker.h"
#include "content/PageFiles.h"
#include "content/StoryAvailability.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class KeyValueStore;
namespace network {
class Downloader;
struct DownloadTask;
} // namespace network
} // namespace engine

// The one writer of which stories are on the device. Per story it keeps whether the
// story's own files (its package and one resource archive per sub-story) are
// installed, and per story and language whether that language pack is; a story is
// ready in a language when both are. Screens send it intents (fetch, cancel, open)
// and observe its changes; they never look at the files themselves.
//
// A download waits for the archive table: "info.json" is asked once a run (and again
// after a download that was damaged or refused), and when the server is silent the
// table stored from an earlier answer serves. An archive the
// table does not list is refused and never fetched or unpacked. Each archive is
// fetched to the writable directory under its own name; when all have come they are
// checked against the table, unpacked on a worker thread into ".staging/" within the
// story's budget (a bomb is refused whole before a byte is written) and moved
// into place with one rename, and only then is the story ready. The states are kept
// in the store: at start anything not ready is finished from the archives on disk
// or removed and offered again, so a kill never leaves a story shown ready with a
// file missing.
//
// After a failure the story is absent and offered again at once; `availability`
// reads Failed with the reason until the next fetch. Archives whose transfer broke
// off are kept so the next fetch resumes them; after any other failure the story's
// archives are removed. Every call and callback runs on the main thread.
class StoryCatalogue {
public:
    // Store keys: "catalogue_story%d" (the story's own files: "ready N", "fetching N",
    // "unpacking N" with N its sub-story count, or "absent"), "catalogue_story%d_%s"
    // (a language pack: "ready", "fetching", "unpacking" or "absent") and the table.
    static constexpr const char* TABLE_KEY = StoreKeys::CATALOGUE_ARCHIVES;
    static constexpr const char* STAGING_FOLDER = ".staging/";

    using Observer = std::function<void(int story)>;

    // Ends the observation when it goes.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&&) noexcept;
        ~Subscription();

    private:
        friend class StoryCatalogue;
        struct Observers;
        Subscription(std::weak_ptr<Observers> observers, int id) : observers_(std::move(observers)), id_(id) {}
        std::weak_ptr<Observers> observers_;
        int id_ = 0;
    };

    // writable ends in "/"; stories whose presence marks the package holds (story 1)
    // are ready from the start. Finishes or removes what a run before left unready.
    StoryCatalogue(engine::KeyValueStore& store, std::string writable);
    ~StoryCatalogue();
    StoryCatalogue(const StoryCatalogue&) = delete;
    StoryCatalogue& operator=(const StoryCatalogue&) = delete;

    // The story's number of sub-stories, from the stage map. A story the catalogue has
    // no record of yet is taken as found on disk (a data folder from before the
    // catalogue): ready when its maps, pictures and texts are there, finished from its
    // archives when they wait on disk, otherwise cleared and absent.
    void know(int story, int subStories);

    StoryAvailability availability(int story, const std::string& language) const;
    bool isReady(int story, const std::string& language) const {
        return availability(story, language).state == StoryState::Ready;
    }

    // Intents. fetch starts what the story lacks in that language (everything, or the
    // language pack alone); nothing while the story is busy or ready.
    void fetch(int story, const std::string& language);
    // Stops a download that is still queued or fetching; the story is absent again and
    // its archives are removed. An unpacking under way completes.
    void cancel(int story);
    // Where a page's files are, when the story is ready in the language, or when the
    // catalogue has no record of the story and the page is on disk (a story an author
    // put there, previewed): that is not recorded. A page of neither is not open.
    PageFiles open(int story, int page, const std::string& language) const;

    [[nodiscard]] Subscription observe(Observer observer);

    // The table from an "info.json" answer, kept in the store.
    void setArchiveTable(const ArchiveTable& table);
    const ArchiveTable& archiveTable() const { return table_; }

    // A download, a table request or an unpacking is under way.
    bool isBusy() const;

private:
    struct Job;
    struct Life;

    std::string storyKey(int story) const;
    std::string languageKey(int story, const std::string& language) const;
    std::string storyFolder(int story) const;
    bool isShipped(int story) const;
    bool bodyReady(int story) const;
    bool packReady(int story, const std::string& language) const;
    void writeBody(int story, const std::string& state);
    void writePack(int story, const std::string& language, const std::string& state);
    int subStoriesOf(int story) const;

    void recover();
    void adopt(int story, int subStories);
    Job makeJob(int story, int subStories, const std::string& language, bool withBody) const;
    void begin(Job job, StoryState state);
    void askForTable();
    void tableSettled();
    void fetchNext(int story);
    void onProgress(int story, std::int64_t received, std::int64_t expected);
    void onArrived(int story);
    void onTransferFailed(int story, int errorCode);
    void install(int story);
    void onVerified(int story);
    void onInstalled(int story, StoryFailure failure);
    void fail(int story, StoryFailure failure, bool keepArchives);
    void removeArchives(const Job& job) const;
    void notify(int story);

    engine::KeyValueStore& store_;
    std::string writable_;
    ArchiveTable table_;
    bool tableHeard_ = false;
    bool tableAsked_ = false;
    std::map<int, int> subStories_;
    std::map<int, std::unique_ptr<Job>> jobs_;
    std::map<std::pair<int, std::string>, StoryFailure> failures_;
    mutable std::map<int, bool> shipped_;
    std::shared_ptr<Subscription::Observers> observers_;
    std::shared_ptr<Life> life_;
    // Last, so that it is joined first.
    std::unique_ptr<ContentWorker> worker_;
};
