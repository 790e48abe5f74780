// tamberly-leaderboard: a loopback service that speaks the leaderboard REST calls the
// game makes, with its state in an SQLite file.

#include "LeaderboardService.h"
#include "LeaderboardStore.h"
#include "SeedPlayers.h"

#include "playfab/SecretKey.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

const char* const USAGE = R"(usage: tamberly-leaderboard [--port P] [--data DIR] [--seed N] [--fault [CALL=]KIND]...
                            [--title ID] [--segment ID] [--slow-seconds S] [--secret-key-file FILE]
                            [--client-profile FIELDS]

Serves on 127.0.0.1 the leaderboard calls the game makes: POST /Client/LoginWithCustomID,
/Client/UpdateUserTitleDisplayName, /Admin/UpdateUserTitleDisplayName,
/Client/AddOrUpdateContactEmail, /Client/GetPlayerStatistics, /Client/UpdatePlayerStatistics,
/Client/GetLeaderboard and /Server/GetPlayersInSegment. Prints "listening on 127.0.0.1:PORT"
first, then one line per request ("POST /Client/GetLeaderboard 200"); SIGINT or SIGTERM
stops it. Text that is not valid UTF-8 is refused (InvalidParams). Browsers may call from
any page, as the real service allows (preflights are answered), but never with the secret key.

  --port P              port to listen on (default: a free one)
  --data DIR            folder of the state file leaderboard.sqlite (default: the current one)
  --seed N              add N plausible players with scores (the same N players each time)
  --fault KIND          every call misbehaves: 500, slow, not-json or drop (connection closed)
  --fault CALL=KIND     only that call misbehaves, e.g. Client/AddOrUpdateContactEmail=500
  --title ID            the title id a sign-in must name (default: any)
  --segment ID          the segment that holds every player (default: 0000000000000001)
  --slow-seconds S      how long a slow answer waits (default: 5)
  --secret-key-file F   the developer secret key that server and admin calls must send, from a
                        file only its owner can read; TAMBERLY_PLAYFAB_SECRET_KEY overrides it.
                        Without a key, server and admin calls are refused.
  --client-profile F    the fields of other players' profiles a client may ask to see, comma
                        separated: DisplayName, LinkedAccounts, Statistics (default: DisplayName,
                        as on a new title; an empty list allows none)
)";

// Reports to stderr, so stdout carries only the help text, the listening line and the request log.
// It returns the exit status 2, which lets main leave with a single "return fail(...)".
int fail(const std::string& message) {
    std::fprintf(stderr, "tamberly-leaderboard: %s\n(see tamberly-leaderboard --help)\n", message.c_str());
    return 2;
}

// Accepts a whole decimal number within low..high, both ends included. strtol stops at the first
// character it cannot use, so "80x" leaves `end` on the "x" and is refused; empty text needs its
// own test because `end` then already points at the terminator. A number too large for long is
// clamped to the type's limit, which lies outside the ranges used here. `value` is written even
// when the result is false.
bool parseNumber(const std::string& text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && value >= low && value <= high;
}

} // namespace

int main(int argc, char** argv) {
    long port = 0;
    long seed = 0;
    std::string dataDir = ".";
    std::string keyFile;
    leaderboard::ServiceOptions options;
    options.segmentId = "0000000000000001";

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        // Apart from the help flags every option takes a value, so an argument in last place is
        // either an option without one or an unknown word, and the message covers both. An unknown
        // word with something after it is caught at the end of the chain instead.
        if (i + 1 >= argc) return fail("unknown argument or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--port") {
            if (!parseNumber(value, 0, 65535, port)) return fail("--port needs a number from 0 to 65535");
        } else if (arg == "--seed") {
            if (!parseNumber(value, 0, 100000, seed)) return fail("--seed needs a number from 0 to 100000");
        } else if (arg == "--data") {
            dataDir = value;
        } else if (arg == "--fault") {
            // The first "=" separates call from kind: "Client/GetLeaderboard=500" gives that call
            // and "500", while a plain "slow" is stored under "*".
            const auto equals = value.find('=');
            const std::string call = equals == std::string::npos ? "*" : value.substr(0, equals);
            const std::string kind = equals == std::string::npos ? value : value.substr(equals + 1);
            leaderboard::Fault fault;
            if (!leaderboard::parseFault(kind, fault)) {
                return fail("unknown fault '" + kind + "' (500, slow, not-json or drop)");
            }
            options.faults[call] = fault;
        } else if (arg == "--title") {
            options.titleId = value;
        } else if (arg == "--segment") {
            options.segmentId = value;
        } else if (arg == "--slow-seconds") {
            char* end = nullptr;
            options.slowSeconds = std::strtod(value.c_str(), &end);
            if (*end != '\0' || options.slowSeconds < 0) return fail("--slow-seconds needs a number of seconds");
        } else if (arg == "--secret-key-file") {
            keyFile = value;
        } else if (arg == "--client-profile") {
            // The option replaces the default list instead of adding to it, so an empty value
            // leaves no field allowed.
            options.clientProfileFields.clear();
            std::size_t start = 0;
            while (start < value.size()) {
                // find gives npos after the last comma, and min turns that into the end of the
                // text. For "DisplayName,Statistics" the first field ends at 11 and the next
                // starts at 12; that one ends at 22, and start becomes 23, which ends the loop.
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const std::string field = value.substr(start, comma - start);
                if (!leaderboard::knownProfileField(field)) {
                    return fail("unknown profile field '" + field + "' (DisplayName, LinkedAccounts or Statistics)");
                }
                options.clientProfileFields.insert(field);
                start = comma + 1;
            }
        } else {
            return fail("unknown argument: " + arg);
        }
    }

    options.secretKey = playfab::SecretKey::load(keyFile);
    options.requestLog = stdout;
    std::error_code error;
    // The error code form does not throw, and its result is not examined: a folder that could not
    // be made shows up when the store fails to open its file in it.
    std::filesystem::create_directories(dataDir, error);
    leaderboard::LeaderboardStore store;
    std::string storeError;
    const std::string stateFile = (std::filesystem::path(dataDir) / "leaderboard.sqlite").string();
    if (!store.open(stateFile, storeError)) return fail("cannot use " + stateFile + ": " + storeError);
    // Seeding comes before the port is bound, so the players are in place by the time the
    // listening line is printed. The range check on --seed keeps the cast to int from losing
    // anything.
    if (seed > 0) leaderboard::seedPlayers(store, static_cast<int>(seed));

    // The signals are taken by one thread, which stops the server; the server's own
    // threads, started later, inherit the blocked mask.
    sigset_t stopSignals;
    // sigwait needs its signals blocked in all threads; one that left them open could take SIGTERM
    // with its default action and end the process. From here on a signal stays pending until the
    // stopper collects it.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    leaderboard::LeaderboardService service(store, options);
    // With port 0 the number to announce is known only after binding, so the line below prints
    // `bound` and not `port`.
    const int bound = service.bind(static_cast<int>(port));
    if (bound < 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    std::printf("listening on 127.0.0.1:%d\n", bound);
    // Output to a pipe is buffered in blocks, so without the flush a program that started this one
    // would wait for the line naming the port.
    std::fflush(stdout);

    std::atomic<bool> served{false};
    // The thread borrows the service, the signal set and the flag by reference, so it must be
    // joined before main returns and they go out of scope.
    std::thread stopper([&service, &stopSignals, &served] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A signal that comes before the server has begun to listen finds nothing to
        // stop yet, so the stop is asked for until serving has ended.
        while (!served) {
            service.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    service.serve();
    // Set before the signal is sent: a stopper woken by that signal then finds the flag true and
    // skips its loop.
    served = true;
    // serve() may also end on its own; the stopper then gets a signal of its own.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // If an outside signal ended serving, the stopper may already be past sigwait. Its handle
    // stays valid until this join, and the extra SIGTERM is blocked there, so it does no harm.
    stopper.join();
    return 0;
}
