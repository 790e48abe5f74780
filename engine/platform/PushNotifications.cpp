/*
 * Keeps one flag that init sets and isInitialised reads; nothing clears it, and repeated calls
 * only log again.
 */
#include "engine/platform/PushNotifications.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
bool initialised = false;
} // namespace

void PushNotifications::init() {
    initialised = true;
    log("push: initialised (no notifications on this platform)");
}

bool PushNotifications::isInitialised() {
    return initialised;
}

} // namespace engine
