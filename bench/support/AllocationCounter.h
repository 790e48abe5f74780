#pragma once

#include <cstdint>

namespace bench {

// The process's heap, seen through a replacement of every allocation function (malloc,
// calloc, realloc, reallocarray, free, the aligned ones, valloc and pvalloc; operator
// new, plain, array, aligned and nothrow, lands in them). Each allocation is attributed
// by its call stack: it is the GL driver's when the innermost frame that is either ours
// or the driver's (the GL, EGL and dispatch libraries, the Mesa drivers, LLVM) is the
// driver's; otherwise it is ours: our code and everything it calls, the C libraries
// included (SQLite, FreeType, libpng, SDL and SDL_mixer, on their own threads too).
// Linked into a benchmark, it holds for the whole program.
struct Heap {
    std::uint64_t ours = 0;
    std::uint64_t driver = 0;
    Heap operator-(const Heap& before) const { return {ours - before.ours, driver - before.driver}; }
};

// Allocations made since the process started (reallocations count as one each).
Heap allocationsSoFar();
// Bytes allocated and not yet freed.
Heap bytesInUse();
// The most bytes each owner held at once since resetPeak() (or the start).
Heap peakBytes();
void resetPeak();
// While on, the call stack of each allocation of ours goes to standard error.
void traceOurAllocations(bool on);

} // namespace bench
