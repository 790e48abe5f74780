#pragma once

namespace engine {

// SIGTERM and SIGINT ask the program to stop rather than kill it outright: the frame
// loops end before their next frame and the program closes the store before it exits.
// Installs the handlers; call on the main thread before any other thread starts.
void installTerminationHandlers();

// The signal that asked the program to stop, or 0 while none has.
int terminationSignal();

} // namespace engine
