#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::network {

struct DownloadTask {
    std::string identifier;
    std::string requestURL;
    std::string storagePath;
    // When known, the finished file must have this size and this SHA-256 (lowercase
    // hex); a file that does not is a failed download, and a transfer that brings
    // more bytes than the size is stopped at once.
    std::int64_t expectedSize = -1;
    std::string sha256;
};

// Fetches one URL into one file on the network worker thread; the callbacks run on the
// main thread. Bytes arrive in storagePath + ".part", which is renamed to storagePath
// only when the whole answer has come and matches what the task expects, so a failed
// transfer never leaves a file under the final name. A failed transfer keeps the
// bytes it received, and the next task for the same file asks for the rest with an
// HTTP Range request. Destroying the downloader drops the callbacks still to come.
class Downloader {
public:
    enum ErrorCode {
        ERROR_TRANSPORT = 1,     // internal code: libcurl's
        ERROR_HTTP_STATUS = 2,   // internal code: the HTTP status
        ERROR_FILE = 3,          // the file could not be written or renamed
        ERROR_VERIFICATION = 4,  // size or SHA-256 does not match
    };

    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    std::function<void(const DownloadTask&, std::int64_t bytesReceived, std::int64_t totalBytesReceived,
                       std::int64_t totalBytesExpected)>
        onTaskProgress;
    std::function<void(const DownloadTask&)> onFileTaskSuccess;
    std::function<void(const DownloadTask&, int errorCode, int errorCodeInternal, const std::string& errorStr)>
        onTaskError;

    void createDownloadFileTask(DownloadTask task);
    void createDownloadFileTask(const std::string& url, const std::string& storagePath, const std::string& identifier);

    static std::string partialPath(const std::string& storagePath) { return storagePath + ".part"; }

private:
    // Reached by the transfers' results; cleared when the downloader goes.
    struct Owner {
        Downloader* downloader;
    };
    std::shared_ptr<Owner> owner_;
};

} // namespace engine::network
