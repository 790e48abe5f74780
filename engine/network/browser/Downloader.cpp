// Downloads through the browser's fetch into the browser's file system, with the
// native downloader's rules: bytes go to the ".part" file as they come, a broken
// transfer keeps them and the next one asks for the rest with a Range request, and
// the file takes its final name only when its size and SHA-256 are the expected ones.
#include "engine/network/Downloader.h"

#include "engine/base/Log.h"
#include "engine/network/DownloadCheck.h"
#include "engine/network/browser/BrowserFetch.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine::network {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A template because Downloader::Owner is private and cannot be named here; the member function
// that creates the transfer supplies the type.
template <typename Owner>
class FileTransfer : public BrowserFetch::Transfer {
public:
    FileTransfer(DownloadTask task, std::shared_ptr<Owner> owner, std::int64_t resumeFrom)
        : task_(std::move(task)), owner_(std::move(owner)), part_(Downloader::partialPath(task_.storagePath)),
          resumeFrom_(resumeFrom) {}
    ~FileTransfer() override { closeFile(); }

    // An error status is read but not kept; a 206 that continues the part appends to
    // it; anything else starts the file again.
    bool started(int status, const std::string& contentRange, std::int64_t contentLength) override {
        status_ = status;
        // No file is opened for other statuses, so received() discards the body and ended()
        // reports the status.
        if (status != 200 && status != 206) return true;
        if (status == 206) {
            long long start = -1;
            // When resuming from 500, "bytes 500-999/1000" yields 500 and is accepted. Any other
            // start, or a missing header, is refused, since appending there would corrupt the
            // part.
            if (std::sscanf(lowercase(contentRange).c_str(), " bytes %lld-", &start) != 1 || start != resumeFrom_) {
                badRange_ = true;
                return false;
            }
            offset_ = resumeFrom_;
        }
        // The Content-Length of a 206 covers only the rest: 500 bytes on disk and 500 to come make
        // 1000. An unknown length gives 0.
        expected_ = contentLength > 0 ? offset_ + contentLength : 0;
        // A 200 after a Range request means the server sends the whole file, so the old part is
        // truncated and offset_ stays 0.
        file_ = std::fopen(part_.c_str(), status == 206 ? "ab" : "wb");
        if (!file_) fileError_ = true;
        return file_ != nullptr;
    }

    bool received(const std::uint8_t* data, std::size_t size) override {
        if (!file_) return true;  // the body of an error status
        if (std::fwrite(data, 1, size, file_) != size) {
            fileError_ = true;
            return false;
        }
        // Counts this transfer's bytes alone; the progress callback gets them with offset_ added.
        received_ += static_cast<std::int64_t>(size);
        Downloader* downloader = owner_->downloader;
        if (downloader && downloader->onTaskProgress)
            downloader->onTaskProgress(task_, static_cast<std::int64_t>(size), offset_ + received_, expected_);
        return owner_->downloader != nullptr;
    }

    void ended(const std::string& error) override {
        // Noted before closeFile() clears file_, because the branches below need to know whether a
        // body was being written.
        const bool wroteBody = file_ != nullptr;
        // Closing flushes buffered bytes, so a full disk may show up only here. It also has to
        // come before the part is checked and renamed.
        const bool closed = closeFile();
        int code = 0;
        int internal = 0;
        std::string message;
        std::error_code ignored;
        // Our own refusals are tested first, because they abort the fetch with an empty error text
        // that the later branches would not recognise as a failure.
        if (fileError_ || (wroteBody && !closed)) {
            code = Downloader::ERROR_FILE;
            message = "cannot write " + part_;
            std::filesystem::remove(part_, ignored);
        } else if (badRange_) {
            // This has to precede the test for a missing body, since a refused range opened no
            // file either.
            code = Downloader::ERROR_HTTP_STATUS;
            internal = status_;
            message = "the server resumed at another byte";
            std::filesystem::remove(part_, ignored);
        } else if (!error.empty()) {
            // The part stays on disk, so the next task for this file can resume from it.
            code = Downloader::ERROR_TRANSPORT;
            message = error;
        } else if (!wroteBody) {
            code = Downloader::ERROR_HTTP_STATUS;
            internal = status_;
            message = "HTTP status " + std::to_string(status_);
            // The part cannot be continued: start afresh next time.
            if (status_ == 416) std::filesystem::remove(part_, ignored);
        } else {
            // An empty text means the part matches what the task expects.
            message = downloadFault(part_, task_);
            if (!message.empty()) {
                code = Downloader::ERROR_VERIFICATION;
                // Kept, a wrong part would be resumed by the next task and fail again.
                std::filesystem::remove(part_, ignored);
            } else {
                // Here the error code does matter, unlike in the removals, and is tested right
                // after.
                std::filesystem::rename(part_, task_.storagePath, ignored);
                if (ignored) {
                    code = Downloader::ERROR_FILE;
                    message = "cannot rename " + part_ + ": " + ignored.message();
                }
            }
        }
        // Nothing received and nothing to resume: leave no empty part behind.
        if (code && std::filesystem::exists(part_, ignored) && std::filesystem::file_size(part_, ignored) == 0)
            std::filesystem::remove(part_, ignored);

        Downloader* downloader = owner_->downloader;
        if (!downloader) return;
        if (code == 0) {
            if (downloader->onFileTaskSuccess) downloader->onFileTaskSuccess(task_);
            return;
        }
        engine::log("download of %s failed: %s", task_.requestURL.c_str(), message.c_str());
        if (downloader->onTaskError) downloader->onTaskError(task_, code, internal, message);
    }

private:
    bool closeFile() {
        if (!file_) return true;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed;
    }


    // task_ must stay declared before part_, whose initialiser reads it after the constructor's
    // parameter has been moved from.
    DownloadTask task_;
    std::shared_ptr<Owner> owner_;
    std::string part_;
    std::int64_t resumeFrom_ = 0;
    // Where this transfer's first byte lands in the file: 0 for a fresh start, resumeFrom_ once a
    // 206 has been accepted.
    std::int64_t offset_ = 0;
    std::int64_t received_ = 0;
    std::int64_t expected_ = 0;
    int status_ = 0;
    std::FILE* file_ = nullptr;
    bool fileError_ = false;
    bool badRange_ = false;
};

} // namespace

Downloader::Downloader() : owner_(std::make_shared<Owner>(Owner{this})) {}

// Running transfers share the Owner, so it outlives the downloader and they find the null pointer
// instead of a dangling one.
Downloader::~Downloader() { owner_->downloader = nullptr; }

void Downloader::createDownloadFileTask(DownloadTask task) {
    std::error_code error;
    const auto size = std::filesystem::file_size(partialPath(task.storagePath), error);
    // A part that does not exist sets the error and means a start from byte 0.
    const std::int64_t resumeFrom = error ? 0 : static_cast<std::int64_t>(size);
    HttpRequest request;
    request.url = task.requestURL;
    // A part of 500 bytes asks for "bytes=500-", everything from the 501st byte on; an empty or
    // absent part sends no Range header.
    if (resumeFrom > 0) request.headers.push_back("Range: bytes=" + std::to_string(resumeFrom) + "-");
    // The task is moved away here, so the URL and the part's size had to be read from it above.
    BrowserFetch::start(request, std::make_unique<FileTransfer<Owner>>(std::move(task), owner_, resumeFrom));
}

void Downloader::createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                        const std::string& identifier) {
    // Size and hash keep their defaults, which stand for not known.
    DownloadTask task;
    task.identifier = identifier;
    task.requestURL = url;
    task.storagePath = storagePath;
    createDownloadFileTask(std::move(task));
}

} // namespace engine::network
