#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class GameSession;

namespace engine::network {
class Downloader;
struct DownloadTask;
} // namespace engine::network

// Fetches a story's archives from the content server into the writable directory, one
// after the other, keeps a percentage per story for the screens to poll, and unpacks
// everything when the last archive has come; part of the game session. Every call and
// callback runs on the main thread.
//
// Percentage of a full download: 10-40 the story package, 40-80 the resource archives,
// 80-95 the language pack, 90 just before unpacking when the pack was already on disk,
// 100 unpacked. A language-only download runs 0-90, then 100.
//
// An archive that cannot be unpacked is deleted, the story's files written so far are
// removed (the whole story folder when the package or a resource archive failed) and
// the percentage goes back to 0, so the screens offer the download again; the
// connection toast is shown. When the server announced an archive's size and SHA-256,
// a download that does not match them fails.
class DownloadManager {
public:
    // What the server says an archive must be ("files" in "info.json").
    struct ArchiveCheck {
        std::int64_t size = -1;
        std::string sha256;
    };

    explicit DownloadManager(GameSession& session);
    ~DownloadManager();

    DownloadManager(const DownloadManager&) = delete;
    DownloadManager& operator=(const DownloadManager&) = delete;

    // One step of the full download of a story with count sub-stories.
    void DownloadStory(int story, int count);
    // The language pack of the current language alone; the caller sets the percentage to 0 first.
    void justDownloadLanguage(int story, int count);
    int getStoryDownloadpersent(int story);
    void setStoryDownloadpersent(int story, int percent);
    // Unpacks whatever archives of the story are on disk; false when one could not be unpacked.
    bool decompressStory(int story, int count);
    // The first sub-story whose resource archive is not on disk, or 0 when all are.
    int resourceThatNotDownloaded(int story, int count);

    void downloadStoryFile(const std::string& key, int story, const std::string& fileName, int count);
    void downloadResources(const std::string& key, int story, int subStory, int count);
    void downloadLanguage(const std::string& key, int story, int count);

    // The archive must end in ".zip". The first unpacks "X.zip" into "X/", the second
    // into the given folder. On success the archive is deleted; on failure too, with
    // the files the call wrote, so that the next attempt fetches it again. An absent
    // archive is simply false.
    static bool decompressWithNameFolder(const std::string& archivePath);
    static bool decompressToExistFolder(const std::string& archivePath, const std::string& folder);

    // Replaces the table of archive sizes and SHA-256 sums by file name.
    void setArchiveChecks(std::map<std::string, ArchiveCheck> checks);

private:
    using Progress = int (*)(std::int64_t received, std::int64_t expected, int subStory, int count);
    // Starts the download of one archive; onArrived runs when it is in the writable directory.
    void fetch(const std::string& key, const std::string& fileName, int subStory, int count, Progress progress,
               std::function<void()> onArrived);
    void reportError(const engine::network::DownloadTask& task, int errorCode, int internalCode,
                     const std::string& text);
    void retire(int id);
    // Unpacking failed: start the story over (see the class comment).
    void giveUpUnpacking(int story, bool removeStory);

    void showConnectionToast();

    GameSession& session_;
    std::map<std::string, int> downloadPresents;
    std::map<std::string, ArchiveCheck> checks_;
    std::map<int, std::unique_ptr<engine::network::Downloader>> downloaders_;
    int nextDownloaderId_ = 0;
};
