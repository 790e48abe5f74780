#pragma once

#include "support/TempDir.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// One of our loopback services (tamberly-serve, tamberly-leaderboard) run as its own
// process for a test. It is started with the given arguments, is ready once it has
// printed "listening on 127.0.0.1:PORT", and is stopped (SIGTERM, then waited for)
// when the object goes away.
class LoopbackService {
public:
    // tool: the name of the binary in TAMBERLY_BIN_DIR, such as "tamberly-serve".
    LoopbackService(const std::string& tool, const std::vector<std::string>& arguments);
    ~LoopbackService();
    LoopbackService(const LoopbackService&) = delete;
    LoopbackService& operator=(const LoopbackService&) = delete;

    bool ready() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT/"
    std::string url() const;
    // What the service printed after its first line, one entry a line.
    std::vector<std::string> outputLines() const;
    void stop();

private:
    TempDir output_;
    pid_t pid_ = -1;
    int port_ = 0;
};

} // namespace testing_support
