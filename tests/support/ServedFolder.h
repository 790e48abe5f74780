#pragma once

#include "support/LoopbackService.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A folder of files served by a real tamberly-serve on loopback, with its contact
// inbox beside it.
class ServedFolder {
public:
    explicit ServedFolder(const std::vector<std::string>& extraArguments = {});

    const TempDir& files() const { return files_; }
    LoopbackService& service() { return *service_; }
    std::string url() const { return service_->url(); }
    std::string inboxPath() const { return inbox_.str() + "inbox.jsonl"; }
    // Requests seen so far, one line each ("GET /story2.zip", "GET /x Range: bytes=5-").
    std::vector<std::string> requests() const { return service_->outputLines(); }
    // Sets (or with an empty kind clears) the fault of a path while serving.
    void setFault(const std::string& path, const std::string& kind);

private:
    TempDir files_;
    TempDir inbox_;
    std::unique_ptr<LoopbackService> service_;
};

} // namespace testing_support
