#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// CPU time of the calling thread alone, in seconds: the rasteriser's threads are not in it.
double threadCpuSeconds();
double wallSeconds();

// Frames run and what they cost: wall time per frame and the main thread's CPU time.
struct FrameTiming {
    int frames = 0;
    double wallMilliseconds = 0;
    double threadCpuMilliseconds = 0;
    double framesPerSecond() const { return wallMilliseconds > 0 ? 1000 / wallMilliseconds : 0; }
};

// The median of each measure over rounds.
FrameTiming median(std::vector<FrameTiming> rounds);

// One row of the table every benchmark prints to standard output, tab-separated:
// benchmark, case, measure, value, unit. scripts/bench gathers the rows of all.
void row(const std::string& benchmark, const std::string& name, const std::string& measure, double value,
         const std::string& unit);
// A row that is a goal: the value must be at most the limit. Its unit reads
// "UNIT, goal <= LIMIT", which scripts/bench finds to say whether each goal is met.
void goal(const std::string& benchmark, const std::string& name, const std::string& measure, double value,
          const std::string& unit, double limit);

// Runs frame() once to warm up, then `frames` times, and finishes GL's work (finish)
// inside the measured time.
template <typename Frame, typename Finish>
FrameTiming measureFrames(int frames, Frame frame, Finish finish) {
    frame();
    finish();
    const double wall = wallSeconds();
    const double cpu = threadCpuSeconds();
    for (int i = 0; i < frames; ++i) frame();
    finish();
    return {frames, (wallSeconds() - wall) * 1000 / frames, (threadCpuSeconds() - cpu) * 1000 / frames};
}

} // namespace bench
