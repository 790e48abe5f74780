#pragma once

namespace engine {

// Called by the frame driver between two frames it runs in a row. Natively nothing
// waits on it (transfers run on their own thread). In the browser the page's events
// and its fetches run only when the program gives the browser a turn, which this
// does every few milliseconds of frames.
void yieldBetweenFrames();

} // namespace engine
