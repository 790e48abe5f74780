#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by the process since it started, counted by replacing the
// global operator new (C++: the engine, the game, the skeleton runtime and the C++
// standard library) and malloc, calloc and realloc (everything: C++ news land there
// too, and so do the C libraries: the GL driver, SDL, FreeType). "Driver" allocations
// are the difference.
struct AllocationCount {
    std::uint64_t ours = 0;
    std::uint64_t all = 0;
    std::uint64_t driver() const { return all - ours; }
    AllocationCount operator-(const AllocationCount& before) const { return {ours - before.ours, all - before.all}; }
};

AllocationCount allocationsSoFar();

} // namespace bench
