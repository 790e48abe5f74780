/*
 * Counts the live objects in one atomic shared by all threads, so overlapping stretches of work
 * add up.
 */
#include "engine/platform/WorkerBusy.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<int>& busyWorkers() {
    static std::atomic<int> count{0};
    return count;
}

} // namespace

WorkerBusy::WorkerBusy() { ++busyWorkers(); }

WorkerBusy::~WorkerBusy() { --busyWorkers(); }

bool WorkerBusy::any() { return busyWorkers() > 0; }

} // namespace engine
