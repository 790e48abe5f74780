#pragma once

namespace engine {

// Whether work can go to threads of its own. Always on a desktop; in a browser only
// when the page has shared memory (served cross-origin isolated, built with threads).
// Where not, decoding and unpacking run on the main thread, between frames.
bool workerThreadsAvailable();

} // namespace engine
