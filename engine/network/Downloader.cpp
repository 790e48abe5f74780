#include "engine/network/Downloader.h"

#include "engine/base/Log.h"
#include "engine/base/Sha256.h"
#include "engine/network/DownloadCheck.h"
#include "engine/network/NetworkWorker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine::network {

namespace {

std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The SHA-256 of a part file, taken on a thread of its own while the transfer writes
// the file: the thread reads what has been written, from the first byte (those kept
// from an earlier attempt included), so the finished file is not read again and the
// network thread does not wait for the digest. The thread starts with the transfer,
// while the request is on its way, and waits for the part to be opened.
class PartDigest {
public:
    explicit PartDigest(std::string path) : path_(std::move(path)) {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
        }
    }
    PartDigest(const PartDigest&) = delete;
    PartDigest& operator=(const PartDigest&) = delete;
    ~PartDigest() {
        if (!thread_.joinable()) return;
        stop_ = true;
        wake();
        thread_.join();
    }

    // False when the thread could not start.
    bool running() const { return thread_.joinable(); }

    // The part is open for writing and holds `size` bytes already.
    void opened(std::int64_t size) {
        written_ = size;
        {
            std::lock_guard lock(mutex_);
            opened_ = true;
        }
        grown_.notify_one();
    }

    // The transfer has written the part up to `size` bytes.
    void grew(std::int64_t size) {
        written_ = size;
        // The thread sleeps until a good piece is there to read: no wake for each write.
        if (size >= wakeAt_) wake();
    }

    // The transfer has finished the part at `size` bytes: the digest of those bytes,
    // or empty when they could not all be read.
    std::string finish(std::int64_t size) {
        written_ = size;
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        grown_.notify_one();
        thread_.join();
        return !failed_ && hashed_ == size ? digest_.finishHex() : "";
    }

private:
    static constexpr std::int64_t WAKE_BYTES = 64 * 1024;
    static constexpr std::int64_t AWAKE = std::numeric_limits<std::int64_t>::max();

    // The lock orders the wake after the thread's last look at what is written.
    void wake() {
        { std::lock_guard lock(mutex_); }
        grown_.notify_one();
    }

    void run() {
        {
            std::unique_lock lock(mutex_);
            grown_.wait(lock, [this] { return opened_ || ended_ || stop_; });
            if (!opened_) return;
        }
        const int file = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        failed_ = file < 0;
        std::vector<unsigned char> block(256 * 1024);
        while (!failed_ && !stop_) {
            const std::int64_t written = written_;
            if (hashed_ < written) {
                const auto want = static_cast<std::size_t>(std::min<std::int64_t>(written - hashed_, block.size()));
                const ssize_t read = ::pread(file, block.data(), want, hashed_);
                if (read < 0 && errno == EINTR) continue;
                failed_ = read <= 0;
                if (failed_) break;
                digest_.add(block.data(), static_cast<std::size_t>(read));
                hashed_ += read;
                continue;
            }
            std::unique_lock lock(mutex_);
            if (ended_ && hashed_ >= written_) break;
            wakeAt_ = hashed_ + WAKE_BYTES;
            grown_.wait(lock, [this] { return ended_ || stop_ || written_ >= wakeAt_; });
            wakeAt_ = AWAKE;
        }
        if (file >= 0) ::close(file);
    }

    const std::string path_;
    std::atomic<std::int64_t> written_{0};
    std::atomic<std::int64_t> wakeAt_{AWAKE};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable grown_;
    bool opened_ = false;
    bool ended_ = false;
    // The thread's own until it is joined.
    std::int64_t hashed_ = 0;
    bool failed_ = false;
    Sha256 digest_;
    std::thread thread_;
};

// Shared with the progress reports on their way to the main thread, so that a report
// costs the network thread no copy of the task.
struct Progress {
    explicit Progress(DownloadTask of) : task(std::move(of)) {}
    const DownloadTask task;
    std::atomic<std::int64_t> received{0};
    std::atomic<std::int64_t> expected{0};
    std::atomic<std::int64_t> lastReported{0};
    std::atomic<bool> posted{false};
};

template <typename Owner>
class FileTransfer : public NetworkWorker::Transfer {
public:
    FileTransfer(DownloadTask task, std::shared_ptr<Owner> owner)
        : task_(std::move(task)), owner_(std::move(owner)), progress_(std::make_shared<Progress>(task_)) {}
    ~FileTransfer() override { closeFile(); }

    void setUp(CURL* handle) override {
        handle_ = handle;
        part_ = Downloader::partialPath(task_.storagePath);
        std::error_code error;
        const auto size = std::filesystem::file_size(part_, error);
        resumeFrom_ = error ? 0 : static_cast<std::int64_t>(size);
        curl_easy_setopt(handle, CURLOPT_URL, task_.requestURL.c_str());
        // Archives are large: fewer, bigger writes.
        curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, 100L * 1024);
        if (resumeFrom_ > 0) {
            range_ = std::to_string(resumeFrom_) + "-";
            curl_easy_setopt(handle, CURLOPT_RANGE, range_.c_str());
        }
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, onData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText_);
        if (!task_.sha256.empty()) {
            digest_ = std::make_unique<PartDigest>(part_);
            // Without its thread the finished file is read for the digest instead.
            if (!digest_->running()) digest_.reset();
        }
    }

    void finished(CURL* handle, CURLcode result) override {
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        const bool wroteBody = file_ >= 0;
        const bool closed = closeFile();
        int code = 0;
        int internal = 0;
        std::string message;
        std::error_code ignored;
        if (oversize_) {
            code = Downloader::ERROR_VERIFICATION;
            message = "more than the " + std::to_string(task_.expectedSize) + " bytes expected";
            std::filesystem::remove(part_, ignored);
        } else if (fileError_ || (wroteBody && !closed)) {
            code = Downloader::ERROR_FILE;
            message = "cannot write " + part_;
            std::filesystem::remove(part_, ignored);
        } else if (badRange_) {
            code = Downloader::ERROR_HTTP_STATUS;
            internal = static_cast<int>(status);
            message = "the server resumed at another byte";
            std::filesystem::remove(part_, ignored);
        } else if (result != CURLE_OK) {
            code = Downloader::ERROR_TRANSPORT;
            internal = result;
            message = errorText_[0] ? errorText_ : curl_easy_strerror(result);
        } else if (!wroteBody && status != 200 && status != 206) {
            code = Downloader::ERROR_HTTP_STATUS;
            internal = static_cast<int>(status);
            message = "HTTP status " + std::to_string(status);
            // The part cannot be continued: start afresh next time.
            if (status == 416) std::filesystem::remove(part_, ignored);
        } else {
            // An empty answer writes no byte, so its file is made here.
            if (!wroteBody) {
                if (std::FILE* empty = std::fopen(part_.c_str(), "wb")) std::fclose(empty);
            }
            message = digest_ && wroteBody ? checkDigest() : downloadFault(part_, task_);
            if (!message.empty()) {
                code = Downloader::ERROR_VERIFICATION;
                std::filesystem::remove(part_, ignored);
            } else {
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

        NetworkWorker::getInstance()->deliver([owner = owner_, task = task_, code, internal, message] {
            Downloader* downloader = owner->downloader;
            if (!downloader) return;
            if (code == 0) {
                if (downloader->onFileTaskSuccess) downloader->onFileTaskSuccess(task);
                return;
            }
            engine::log("download of %s failed: %s", task.requestURL.c_str(), message.c_str());
            if (downloader->onTaskError) downloader->onTaskError(task, code, internal, message);
        });
    }

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<FileTransfer*>(self);
        const std::string line(data, size * count);
        // Each answer (a redirect is one) starts with its status line.
        if (line.rfind("HTTP/", 0) == 0) transfer->rangeStart_ = -1;
        constexpr const char* name = "content-range:";
        if (lowercase(line.substr(0, 14)) == name) {
            long long start = -1;
            if (std::sscanf(line.c_str() + 14, " bytes %lld-", &start) == 1) transfer->rangeStart_ = start;
        }
        return size * count;
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<FileTransfer*>(self);
        const size_t bytes = size * count;
        if (transfer->file_ < 0 && !transfer->openFile()) return transfer->skipBody_ ? bytes : 0;
        // No more than the file may hold is ever written.
        const std::int64_t expected = transfer->task_.expectedSize;
        if (expected >= 0 && transfer->offset_ + transfer->written_ + static_cast<std::int64_t>(bytes) > expected) {
            transfer->oversize_ = true;
            return 0;
        }
        transfer->written_ += static_cast<std::int64_t>(bytes);
        for (size_t done = 0; done < bytes;) {
            const ssize_t wrote = ::write(transfer->file_, data + done, bytes - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                transfer->fileError_ = true;
                return 0;
            }
            done += static_cast<size_t>(wrote);
        }
        if (transfer->digest_) transfer->digest_->grew(transfer->offset_ + transfer->written_);
        return bytes;
    }

    static int onProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* transfer = static_cast<FileTransfer*>(self);
        if (transfer->file_ < 0 || now <= 0) return 0;
        Progress& progress = *transfer->progress_;
        progress.received = transfer->offset_ + now;
        progress.expected = total > 0 ? transfer->offset_ + total : 0;
        // One progress report waits on the main thread at a time; it reads the latest counts.
        if (progress.posted.exchange(true)) return 0;
        NetworkWorker::getInstance()->post([owner = transfer->owner_, state = transfer->progress_] {
            state->posted = false;
            const std::int64_t received = state->received;
            const std::int64_t step = received - state->lastReported.exchange(received);
            if (step <= 0 || !owner->downloader || !owner->downloader->onTaskProgress) return;
            owner->downloader->onTaskProgress(state->task, step, received, state->expected);
        });
        return 0;
    }

    // At the first byte of the body: an error status is read but not kept; a 206 that
    // continues the part appends to it; anything else starts the file again.
    bool openFile() {
        long status = 0;
        curl_easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200 && status != 206) {
            skipBody_ = true;
            return false;
        }
        if (status == 206) {
            if (rangeStart_ != resumeFrom_) {
                badRange_ = true;
                return false;
            }
            offset_ = resumeFrom_;
        }
        file_ = ::open(part_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (status == 206 ? O_APPEND : O_TRUNC), 0666);
        if (file_ < 0) {
            fileError_ = true;
            return false;
        }
        progress_->lastReported = offset_;
        if (digest_) digest_->opened(offset_);
        return true;
    }

    bool closeFile() {
        if (file_ < 0) return true;
        const bool closed = ::close(file_) == 0;
        file_ = -1;
        return closed;
    }

    // The part's size on disk, with the digest taken as it was written, which must
    // cover every byte of it.
    std::string checkDigest() {
        const std::int64_t written = offset_ + written_;
        const std::string digest = digest_->finish(written);
        std::error_code error;
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(part_, error));
        if (error) return "cannot read " + part_;
        return downloadFault(size, size == written ? digest : "", task_);
    }


    DownloadTask task_;
    std::shared_ptr<Owner> owner_;
    std::shared_ptr<Progress> progress_;
    CURL* handle_ = nullptr;
    std::string part_;
    std::string range_;
    std::int64_t resumeFrom_ = 0;
    std::int64_t offset_ = 0;
    long long rangeStart_ = -1;
    int file_ = -1;
    std::unique_ptr<PartDigest> digest_;
    bool fileError_ = false;
    bool skipBody_ = false;
    bool badRange_ = false;
    bool oversize_ = false;
    std::int64_t written_ = 0;
    char errorText_[CURL_ERROR_SIZE] = {};
};

} // namespace

Downloader::Downloader() : owner_(std::make_shared<Owner>(Owner{this})) {}

Downloader::~Downloader() { owner_->downloader = nullptr; }

void Downloader::createDownloadFileTask(DownloadTask task) {
    NetworkWorker::getInstance()->start(std::make_unique<FileTransfer<Owner>>(std::move(task), owner_));
}

void Downloader::createDownloadFileTask(const std::string& url, const std::string& storagePath,
                                        const std::string& identifier) {
    DownloadTask task;
    task.identifier = identifier;
    task.requestURL = url;
    task.storagePath = storagePath;
    createDownloadFileTask(std::move(task));
}

} // namespace engine::network
