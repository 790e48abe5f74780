#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace leaderboard {

struct Statistic {
    std::string name;
    std::int64_t value = 0;
    int version = 0;
};

struct Player {
    std::string id;  // the PlayFabId
    std::string customId;
    std::string displayName;
    std::string email;
    std::string created;
    std::string lastLogin;
    std::vector<Statistic> statistics;
};

// The service's state in one SQLite file: players by custom id, their session tickets,
// display names, contact addresses and statistics. Safe to call from the server's
// worker threads at once: the file is in WAL mode and each call borrows a connection
// of its own from a pool, so reads run side by side; writes take turns on an in-process
// lock (SQLite allows one writer), which spares them SQLite's sleeping busy handler.
class LeaderboardStore {
public:
    LeaderboardStore() = default;
    ~LeaderboardStore();
    LeaderboardStore(const LeaderboardStore&) = delete;
    LeaderboardStore& operator=(const LeaderboardStore&) = delete;

    // Opens or creates the file; false with `error` set when it cannot be used.
    bool open(const std::string& file, std::string& error);

    struct Login {
        Player player;
        std::string sessionTicket;
        bool newlyCreated = false;
    };
    // Signs in the player of `customId`, creating it when `create`; none when there is
    // no such player and none may be made.
    std::optional<Login> login(const std::string& customId, bool create);
    // The player a session ticket belongs to.
    std::optional<std::string> playerOfTicket(const std::string& ticket);
    bool playerExists(const std::string& playerId);

    enum class NameResult { Set, Taken };
    // Display names are unique within the title, whatever their letter case.
    NameResult setDisplayName(const std::string& playerId, const std::string& name);
    void setContactEmail(const std::string& playerId, const std::string& email);

    // The player's statistics, all of them or those named.
    std::vector<Statistic> statistics(const std::string& playerId, const std::vector<std::string>& names);
    // Sets each value; a statistic the player did not have starts at version 0.
    void updateStatistics(const std::string& playerId, const std::vector<std::pair<std::string, std::int64_t>>& values);

    // Every player, highest "score" first (players without one last), from `start`.
    std::vector<Player> players(int start, int count);
    int playerCount();

    struct Entry {
        std::string playerId;
        std::string customId;
        std::string displayName;
        std::int64_t value = 0;
        int position = 0;
    };
    // Players holding the statistic, highest value first, from position `start`.
    std::vector<Entry> leaderboard(const std::string& statistic, int start, int count);

    // Adds a player with a display name and a score unless its custom id exists.
    void addSeedPlayer(const std::string& customId, const std::string& displayName, std::int64_t score);

private:
    // A pooled connection, given back when the lease ends.
    class Lease {
    public:
        explicit Lease(LeaderboardStore& store);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        sqlite3* db() const { return db_; }

    private:
        LeaderboardStore& store_;
        sqlite3* db_;
    };
    // A write transaction on a leased connection: committed by commit(), else rolled back.
    class WriteTransaction;

    sqlite3* openConnection(std::string& error) const;
    std::vector<Statistic> statisticsOf(sqlite3* db, const std::string& playerId);

    std::string file_;
    std::mutex poolMutex_;
    std::vector<sqlite3*> idle_;
    std::vector<sqlite3*> connections_;
    std::mutex writeMutex_;
};

// The time now as the service writes it: "2026-12-30T09:41:02.123Z".
std::string timestampNow();

} // namespace leaderboard
