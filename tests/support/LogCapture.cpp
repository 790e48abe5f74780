/*
 * Swaps the engine's log sink for one that appends to a list, and puts the old one back on
 * destruction.
 */
#include "support/LogCapture.h"

#include <algorithm>
#include <utility>

namespace testing_support {

LogCapture::LogCapture()
    : previous_(engine::setLogSink([this](const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    engine::setLogSink(std::move(previous_));
}

// A line that holds the text twice counts once.
int LogCapture::count(const std::string& text) const {
    return static_cast<int>(std::ranges::count_if(
        lines_, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace testing_support
