#include "engine/platform/DurableWrites.h"

#include <emscripten.h>

namespace engine {

namespace {

// The page mounts the writable folder on IndexedDB (pre.js) and keeps the state of
// the copies on Module, where the test driver waits for them to end.
EM_JS(void, tamberly_keep_writes, (), {
    const sync = Module.tamberlySync || (Module.tamberlySync = {running: false, again: false, done: Promise.resolve()});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    sync.done = new Promise((resolve) => {
        const copy = () => FS.syncfs(false, (error) => {
            if (error) console.error("tamberly: cannot keep the files in IndexedDB", error);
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

} // namespace

void keepWrites() { tamberly_keep_writes(); }

} // namespace engine
