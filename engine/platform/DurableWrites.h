#pragma once

namespace engine {

// Makes the files written so far outlast the program: the store calls it after each
// commit, the unpacker after each story. On a disk they already do. The browser's
// file system keeps files in memory and copies them to IndexedDB when asked; this
// starts that copy (one at a time: writes made meanwhile go in the next one).
void keepWrites();

} // namespace engine
