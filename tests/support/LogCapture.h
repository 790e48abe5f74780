#pragma once

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace testing_support {

// Keeps what the engine logs while it lives, in place of standard error; the sink it
// replaced comes back when it goes away.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Lines that contain the text.
    int count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;  // before the sink that fills it
    engine::LogSink previous_;
};

} // namespace testing_support
