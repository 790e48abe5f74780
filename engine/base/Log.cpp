/*
 * Formats a line in the manner of printf and hands it, under one mutex, to the installed sink or
 * to standard error.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
} // namespace

void log(const char* format, ...) {
    // Longer text is cut to 2047 characters and still terminated.
    char buffer[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);

    // Worker threads log too (transfers), so the sink is guarded.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held, so a sink must not itself call log or setLogSink.
        currentSink()(buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    return std::exchange(currentSink(), std::move(sink));
}

} // namespace engine
