/*
 * Reads the clocks, reduces several rounds to one result and prints the result rows.
 */
#include "support/Measure.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace bench {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each measure gets its own median, so the two values may come from different rounds. With an even
// number of rounds the upper middle one counts: of four, the third smallest. No rounds give a
// zeroed result.
FrameTiming median(std::vector<FrameTiming> rounds) {
    if (rounds.empty()) return {};
    const std::size_t middle = rounds.size() / 2;
    FrameTiming result = rounds[middle];
    std::ranges::nth_element(rounds, rounds.begin() + static_cast<std::ptrdiff_t>(middle), {}, &FrameTiming::wallMilliseconds);
    result.wallMilliseconds = rounds[middle].wallMilliseconds;
    std::ranges::nth_element(rounds, rounds.begin() + static_cast<std::ptrdiff_t>(middle), {}, &FrameTiming::threadCpuMilliseconds);
    result.threadCpuMilliseconds = rounds[middle].threadCpuMilliseconds;
    return result;
}

void row(const std::string& benchmark, const std::string& name, const std::string& measure, double value,
         const std::string& unit) {
    // Four significant digits are printed, so 16.6667 becomes 16.67. The flush below gets each row
    // out before the next benchmark case runs.
    std::printf("%s\t%s\t%s\t%.4g\t%s\n", benchmark.c_str(), name.c_str(), measure.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

void goal(const std::string& benchmark, const std::string& name, const std::string& measure, double value,
          const std::string& unit, double limit) {
    // With unit "ms" and limit 8 the unit column reads "ms, goal <= 8".
    char text[64];
    std::snprintf(text, sizeof text, "goal <= %g", limit);
    row(benchmark, name, measure, value, unit.empty() ? text : unit + ", " + text);
}

} // namespace bench
