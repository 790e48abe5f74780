#pragma once

namespace engine {

// Marks, for as long as it lives, a worker thread's stretch of work on files. In a
// browser the files live on the page's main thread, which does each of a worker's
// file calls for it, so a script's frames, which otherwise keep that thread to
// themselves, leave it room while one is under way (FrameYield). Natively nothing asks.
class WorkerBusy {
public:
    WorkerBusy();
    ~WorkerBusy();
    WorkerBusy(const WorkerBusy&) = delete;
    WorkerBusy& operator=(const WorkerBusy&) = delete;

    // Whether a worker thread is in such a stretch now.
    static bool any();
};

} // namespace engine
