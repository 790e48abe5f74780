#include "engine/platform/Termination.h"

#include <csignal>
#include <pthread.h>

namespace engine {

namespace {

volatile std::sig_atomic_t requested = 0;
pthread_t mainThread;

void onTerminate(int signal) {
    requested = signal;
    // The main thread may be waiting in a read (a script on standard input): the signal
    // must reach it there, so that the read gives up instead of waiting on.
    if (!pthread_equal(pthread_self(), mainThread)) pthread_kill(mainThread, signal);
}

} // namespace

void installTerminationHandlers() {
    mainThread = pthread_self();
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read returns, and its loop sees the request.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int terminationSignal() {
    return requested;
}

} // namespace engine
