#pragma once

namespace engine {

// Large blocks (decoded pictures and sounds, and on a software GL the textures
// themselves) are mapped apart from the heap, so that what a story page frees when it
// is left goes back to the system. glibc would otherwise raise its threshold for
// mapping a block each time a mapped one is freed and keep later blocks in the heap,
// where freed space stays resident: a reader turning pages would hold tens of MB of
// free heap. Call once, first thing; it does nothing on other C libraries.
void mapLargeAllocationsApart();

} // namespace engine
