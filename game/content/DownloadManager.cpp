/*
 * Downloads a story as a chain of single steps: DownloadStory looks at the disk and the stored
 * percentage, starts one fetch, and is called again when that archive arrives, until everything is
 * there and decompressStory unpacks it. The archives on disk are thus the record of how far a
 * download has come. The percentages in downloadPresents are written by the progress callbacks,
 * the steps and the unpacking, and read by the screens. Each fetch owns a Downloader, kept in
 * downloaders_ until its callback retires it.
 */
#include "content/DownloadManager.h"

#include "app/GameSession.h"
#include "content/ArchiveUnpacker.h"
#include "content/ContentLayout.h"
#include "core/Language.h"
#include "core/Toast.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/Downloader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <system_error>

namespace {

const char* const RESOURCE_DIR = "resources-large";

std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

// Takes a full path and asks the disk directly, without the engine's search paths. An error while
// asking counts as no file and does not throw.
bool fileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool endsWithZip(const std::string& path) {
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".zip") == 0;
}

// The percentage formulas, in single precision and truncated, as the screens expect them.
int storyPackageProgress(std::int64_t received, std::int64_t expected, int, int) {
    // Half of the package received gives 0.5 * 30 + 10 = 25.
    return static_cast<int>(static_cast<float>(received) * 30 / static_cast<float>(expected) + 10);
}

int resourceProgress(std::int64_t received, std::int64_t expected, int subStory, int count) {
    // Both divisions by count are whole-number ones. With 3 sub-stories each gets 40 / 3 = 13
    // points, so half of the second archive gives 6.5 + 40 + 13 = 59.5, cut to 59. The count must
    // not be 0 here; resourceThatNotDownloaded names an archive only when it is at least 1.
    return static_cast<int>(static_cast<float>(received) * static_cast<float>(40 / count) / static_cast<float>(expected) +
                            40 + static_cast<float>((subStory - 1) * 40 / count));
}

int languageProgress(std::int64_t received, std::int64_t expected, int, int) {
    // Runs from 80 to 95; the step to 100 is left to the unpacking.
    return static_cast<int>(static_cast<float>(received) * 15 / static_cast<float>(expected) + 80);
}

int languageOnlyProgress(std::int64_t received, std::int64_t expected, int, int) {
    return static_cast<int>(static_cast<float>(received) * 90 / static_cast<float>(expected));
}


// False covers a wrong ending, an absent archive and a failed unpacking alike, so a caller for
// whom absence is fine has to test for the file first, as decompressStory does.
bool unpackAndDelete(const std::string& archivePath, const std::string& folder) {
    if (!endsWithZip(archivePath)) return false;
    if (!fileExists(archivePath)) return false;
    const bool unpacked = ArchiveUnpacker::unpack(archivePath, folder);
    // A broken archive goes too, so that the next attempt fetches it again.
    engine::FileUtils::getInstance()->removeFile(archivePath);
    return unpacked;
}

} // namespace

DownloadManager::DownloadManager(GameSession& session) : session_(session) {}
DownloadManager::~DownloadManager() = default;

void DownloadManager::DownloadStory(int story, int count) {
    auto* files = engine::FileUtils::getInstance();
    const std::string storyRoot = writable() + ContentLayout::storyFolder(story) + "/1/";
    // These paths are added at every step, before the files exist, so that the first page can be
    // found once it is unpacked.
    files->addSearchPathOnce(storyRoot + RESOURCE_DIR + "/");
    files->addSearchPathOnce(storyRoot);

    const std::string key = ContentLayout::downloadProgressKey(story);
    const int missing = resourceThatNotDownloaded(story, count);
    // A story not seen before gets an entry of 0 here.
    const int percent = downloadPresents[key];
    // A story at 100 is unpacked and its archives are deleted. Without this return the missing
    // archives would look like work still to be done.
    if (percent >= 100) return;
    const std::string language = ContentLayout::currentLanguage();
    if (!fileExists(writable() + ContentLayout::storyArchive(story)) && percent <= 0) {
        downloadStoryFile(key, story, ContentLayout::storyArchive(story), count);
    } else if (missing != 0) {
        // One archive per step: with 1 and 3 of 3 on disk this fetches 2, and the step after its
        // arrival finds nothing missing and turns to the language pack.
        downloadResources(key, story, missing, count);
    } else if (fileExists(writable() + ContentLayout::languageArchive(story, language))) {
        // Set before unpacking because a failure inside decompressStory puts the percentage back
        // to 0, which must be the last word.
        downloadPresents[key] = 90;
        if (decompressStory(story, count)) downloadPresents[key] = 100;
    } else {
        // Puts the bar at the start of the language range at once, even if the server never tells
        // a size and no progress is reported.
        downloadPresents[key] = 80;
        downloadLanguage(key, story, count);
    }
}

void DownloadManager::justDownloadLanguage(int story, int count) {
    const std::string key = ContentLayout::downloadProgressKey(story);
    // The pack is unpacked straight on arrival, without the steps of DownloadStory. The sub-story
    // number 0 is only a filler, since languageOnlyProgress ignores it.
    fetch(key, ContentLayout::languageArchive(story, ContentLayout::currentLanguage()), 0, count,
          languageOnlyProgress, [this, story, count, key] {
              if (decompressStory(story, count)) downloadPresents[key] = 100;
          });
}

int DownloadManager::getStoryDownloadpersent(int story) {
    // Asking about an unknown story stores and returns 0, which is why the method cannot be const.
    return downloadPresents[ContentLayout::downloadProgressKey(story)];
}

void DownloadManager::setStoryDownloadpersent(int story, int percent) {
    downloadPresents[ContentLayout::downloadProgressKey(story)] = percent;
}

// For story 2 the package goes to "story2/", the language pack to "story2/i18n/" and resource
// archive 1 to "story2/1/resources-large/". The package comes first because the others unpack into
// its folder. The result is also true when no archive is on disk.
bool DownloadManager::decompressStory(int story, int count) {
    const std::string language = ContentLayout::currentLanguage();
    const std::string storyFolder = writable() + ContentLayout::storyFolder(story) + "/";
    // An absent archive is skipped; the first one that cannot be unpacked ends the
    // unpacking, and the archives not reached stay for the next attempt.
    const std::string package = writable() + ContentLayout::storyArchive(story);
    if (fileExists(package) && !decompressWithNameFolder(package)) {
        giveUpUnpacking(story, true);
        return false;
    }
    const std::string pack = writable() + ContentLayout::languageArchive(story, language);
    if (fileExists(pack) && !decompressToExistFolder(pack, storyFolder + "i18n/")) {
        // The story folder is kept: a broken language pack says nothing against the pages and
        // pictures already in it.
        giveUpUnpacking(story, false);
        return false;
    }
    // Sub-stories count from 1, as in the archive names. A failure at number 2 removes the whole
    // story folder, including what number 1 just unpacked, while archive 3 stays on disk.
    for (int i = 1; i <= count; ++i) {
        const std::string resources = writable() + ContentLayout::resourceArchive(story, i);
        if (fileExists(resources) &&
            !decompressToExistFolder(resources, storyFolder + std::to_string(i) + "/" + RESOURCE_DIR + "/")) {
            giveUpUnpacking(story, true);
            return false;
        }
    }
    return true;
}

void DownloadManager::giveUpUnpacking(int story, bool removeStory) {
    if (removeStory) {
        std::error_code ignored;
        // The error code form keeps a folder that is absent or cannot be removed from throwing, so
        // the percentage is still reset below.
        std::filesystem::remove_all(writable() + ContentLayout::storyFolder(story), ignored);
    }
    setStoryDownloadpersent(story, 0);
    engine::log("story %d could not be unpacked; it is offered for download again", story);
    showConnectionToast();
}


// Searches from 1 each time, so a gap is found wherever it lies. 0 can mean "none missing" because
// no sub-story has that number, and it is also the answer for a count of 0.
int DownloadManager::resourceThatNotDownloaded(int story, int count) {
    for (int i = 1; i <= count; ++i) {
        if (!fileExists(writable() + ContentLayout::resourceArchive(story, i))) return i;
    }
    return 0;
}

void DownloadManager::downloadStoryFile(const std::string& key, int story, const std::string& fileName, int count) {
    fetch(key, fileName, 0, count, storyPackageProgress, [this, story, count] { DownloadStory(story, count); });
}

void DownloadManager::downloadResources(const std::string& key, int story, int subStory, int count) {
    fetch(key, ContentLayout::resourceArchive(story, subStory), subStory, count, resourceProgress,
          [this, story, count] { DownloadStory(story, count); });
}

void DownloadManager::downloadLanguage(const std::string& key, int story, int count) {
    fetch(key, ContentLayout::languageArchive(story, ContentLayout::currentLanguage()), 0, count, languageProgress,
          [this, story, count] { DownloadStory(story, count); });
}

bool DownloadManager::decompressWithNameFolder(const std::string& archivePath) {
    // Tested before the name is cut, since size() - 4 would wrap around for a name shorter than
    // four characters. "story2.zip" becomes "story2/".
    if (!endsWithZip(archivePath)) return false;
    return unpackAndDelete(archivePath, archivePath.substr(0, archivePath.size() - 4) + "/");
}

bool DownloadManager::decompressToExistFolder(const std::string& archivePath, const std::string& folder) {
    return unpackAndDelete(archivePath, folder);
}

// The table is read when fetch builds a task, so a new one affects only downloads started
// afterwards.
void DownloadManager::setArchiveChecks(std::map<std::string, ArchiveCheck> checks) { checks_ = std::move(checks); }

// The callbacks outlive this call, so they capture the key, numbers and onArrived by value. They
// also hold this object's address, which is valid as long as the manager owns the downloaders.
void DownloadManager::fetch(const std::string& key, const std::string& fileName, int subStory, int count,
                            Progress progress, std::function<void()> onArrived) {
    const int id = nextDownloaderId_++;
    auto downloader = std::make_unique<engine::network::Downloader>();
    downloader->onTaskProgress = [this, key, subStory, count, progress](const engine::network::DownloadTask&, std::int64_t,
                                                                   std::int64_t received, std::int64_t expected) {
        // Without a size from the server there is nothing to divide by.
        if (expected > 0) downloadPresents[key] = progress(received, expected, subStory, count);
    };
    downloader->onFileTaskSuccess = [this, id, onArrived](const engine::network::DownloadTask&) {
        // Retiring first takes the finished downloader off the books before onArrived, which may
        // start the next fetch and add another. The callback stays usable because retire only
        // postpones the destruction.
        retire(id);
        onArrived();
    };
    downloader->onTaskError = [this, id](const engine::network::DownloadTask& task, int errorCode, int internalCode,
                                         const std::string& text) {
        retire(id);
        reportError(task, errorCode, internalCode, text);
    };

    engine::network::DownloadTask task;
    task.identifier = fileName;
    task.requestURL = engine::Settings::getInstance()->getString(engine::Settings::CONTENT_SERVER_URL) + fileName;
    task.storagePath = writable() + fileName;
    // A file without an entry goes out with the task's default size and sum.
    if (const auto check = checks_.find(fileName); check != checks_.end()) {
        task.expectedSize = check->second.size;
        task.sha256 = check->second.sha256;
    }
    downloader->createDownloadFileTask(std::move(task));
    downloaders_.emplace(id, std::move(downloader));
}

void DownloadManager::retire(int id) {
    const auto found = downloaders_.find(id);
    // An id already retired is ignored.
    if (found == downloaders_.end()) return;
    // The downloader is inside its own callback now: it goes at the start of the next frame.
    std::shared_ptr<engine::network::Downloader> finished(std::move(found->second));
    downloaders_.erase(found);
    // The empty step exists for what it captures: it holds the last reference, and the downloader
    // dies with it. A shared pointer keeps the lambda copyable, which a unique one would not.
    engine::MainThreadQueue::instance().post([finished] {});
}

void DownloadManager::reportError(const engine::network::DownloadTask& task, int errorCode, int internalCode,
                                  const std::string& text) {
    engine::log("Failed to download : %s, identifier(%s) error code(%d), internal error code(%d) desc(%s)",
                task.requestURL.c_str(), task.identifier.c_str(), errorCode, internalCode, text.c_str());
    showConnectionToast();
}

void DownloadManager::showConnectionToast() {
    // Without a running scene there is nowhere to show the toast, and the failure is left to the
    // log.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
        Language& language = session_.language();
        if (Toast* toast = Toast::initToast(language, language.ui_getTranslate("conection_error")))
            scene->addChild(toast, 100);
    }
}
