#pragma once

#include "LeaderboardStore.h"

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace httplib {
class Server;
}

namespace leaderboard {

// How a call misbehaves on purpose, so that clients can be tried against faults.
enum class Fault { None, ServerError, Slow, NotJson, Drop };

// Parses "500", "slow", "not-json" or "drop"; false for anything else.
bool parseFault(const std::string& text, Fault& fault);

struct ServiceOptions {
    std::string titleId;          // the title the sign-in must name; any when empty
    std::string secretKey;        // server and admin calls need it; refused when empty
    std::string segmentId;        // the one segment, holding every player
    // Faults by call ("Client/LoginWithCustomID"), or "*" for every call.
    std::map<std::string, Fault> faults;
    double slowSeconds = 5;       // how long a slow answer waits
    // The title's client profile options: the fields of other players' profiles that a
    // client may ask to see ("DisplayName", "LinkedAccounts", "Statistics"). As on a new
    // title, only the display name unless told otherwise.
    std::set<std::string> clientProfileFields{"DisplayName"};
    // Writes one line a request ("POST /Client/GetLeaderboard 200"); none when null.
    std::FILE* requestLog = nullptr;
};

// The profile fields a client may be allowed to see, as --client-profile names them.
bool knownProfileField(const std::string& field);

// The leaderboard service's REST calls that the game makes, over HTTP on loopback:
// POST /{Api}/{Call} with a JSON body, answered in the service's envelope.
class LeaderboardService {
public:
    LeaderboardService(LeaderboardStore& store, ServiceOptions options);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Binds 127.0.0.1 on `port` (0: a free one); the port, or -1 when it cannot.
    int bind(int port);
    // Serves until stop().
    void serve();
    // Ends serve(), also from another thread; slow answers stop waiting.
    void stop();

private:
    struct Call;
    void route();

    LeaderboardStore& store_;
    ServiceOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::mutex logMutex_;
};

} // namespace leaderboard
