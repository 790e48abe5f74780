#include "engine/platform/LargeAllocations.h"

// Any C library header tells which library it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void mapLargeAllocationsApart() {
#if defined(__GLIBC__)
    // glibc's own starting threshold; setting it stops it from moving.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace engine
