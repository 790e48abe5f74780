#include "engine/platform/DurableWrites.h"

#include <emscripten.h>

namespace engine {

// The page mounts the writable folder on IndexedDB (pre.js) and keeps the state of
// the copies on Module, where the test driver waits for them to end. The files live
// on the page's main thread, so the copy is started there, also when the writes were
// a worker's (an unpacked story): the worker's writes have reached them by then.
void keepWrites() {
    MAIN_THREAD_ASYNC_EM_ASM({
        const sync = Module.tamberlySync || (Module.tamberlySync = {running: false, again: false, done: Promise.resolve()});
        if (sync.running) {
            sync.again = true;
            return;
        }
        sync.running = true;
        sync.done = new Promise((resolve) => {
            // A worker may remove or rename a file while it is being copied, which
            // fails the copy: it is tried once more, a moment later.
            let retried = false;
            const copy = () => FS.syncfs(false, (error) => {
                if (error && !retried) {
                    retried = true;
                    setTimeout(copy, 100);
                    return;
                }
                if (error) console.error("tamberly: cannot keep the files in IndexedDB", error);
                retried = false;
                if (sync.again) {
                    sync.again = false;
                    copy();
                    return;
                }
                sync.running = false;
                resolve();
            });
            copy();
        });
    });
}

} // namespace engine
