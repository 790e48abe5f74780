#pragma once

#include <functional>
#include <string>

namespace engine {

// The engine's one log. Lines go to standard error unless a sink is installed
// (tests install one to read what was logged).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

} // namespace engine
