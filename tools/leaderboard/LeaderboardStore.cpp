/*
 * Keeps players, session tickets and statistics in one SQLite file and lets several threads use it
 * at once. Reads borrow a pooled connection through a Lease, while changes go through a
 * WriteTransaction, which also holds the writers' mutex and loses its work unless commit() is
 * reached. open() has to succeed first, because it sets the file name that later connections use
 * and creates the tables. SQLite errors leave the calls as exceptions, except in open(), which
 * turns them into false and a message.
 */
#include "LeaderboardStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <stdexcept>

namespace leaderboard {

namespace {

// One prepared statement, finalised when it goes away.
class Statement {
public:
    // A throw here skips the destructor, but SQLite leaves the handle null when preparing fails,
    // so nothing leaks.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, while the columns read by text() and integer() count from 0.
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
    // step().
    Statement& bind(int index, const std::string& text) {
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    // True while there is a row to read.
    bool step() {
        const int status = sqlite3_step(statement_);
        if (status == SQLITE_ROW) return true;
        if (status == SQLITE_DONE) return false;
        // A broken constraint or a lock timeout ends up here too, so writers need not check the
        // result of step().
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(statement_)));
    }
    // A NULL column reads as an empty string. The copy is needed because SQLite's pointer is only
    // good until the next step or finalise.
    std::string text(int column) const {
        const auto* value = sqlite3_column_text(statement_, column);
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Runs at each open(), hence IF NOT EXISTS. NOCASE makes the UNIQUE names clash whatever their
// ASCII case ("Ann" and "ann"), while any number of players may have a NULL name. seq numbers the
// players in order of creation and breaks ties between equal scores.
const char* const SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    custom_id TEXT NOT NULL UNIQUE,
    display_name TEXT UNIQUE COLLATE NOCASE,
    email TEXT NOT NULL DEFAULT '',
    created TEXT NOT NULL,
    last_login TEXT NOT NULL,
    seq INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tickets (
    ticket TEXT PRIMARY KEY,
    player_id TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS statistics (
    player_id TEXT NOT NULL,
    name TEXT NOT NULL,
    value INTEGER NOT NULL,
    version INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (player_id, name)
);
CREATE INDEX IF NOT EXISTS statistics_by_value ON statistics (name, value DESC);
)sql";

void execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied and then freed before the throw.
        const std::string text = message ? message : "SQLite error";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

// Each 64-bit draw yields up to 16 digits, lowest four bits first: 16 digits take one draw, 32
// take two. The generator is per thread, so no lock is needed.
std::string newId(int hexDigits) {
    static const char* const DIGITS = "0123456789ABCDEF";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string id;
    while (static_cast<int>(id.size()) < hexDigits) {
        std::uint64_t bits = random();
        for (int i = 0; i < 16 && static_cast<int>(id.size()) < hexDigits; ++i, bits >>= 4) id += DIGITS[bits & 15];
    }
    return id;
}

// Relies on the column order id, custom_id, display name, email, created, last_login, which each
// SELECT passed here must keep. The statistics stay empty; players() fills them in afterwards.
Player readPlayer(const Statement& row) {
    return Player{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5), {}};
}

} // namespace

std::string timestampNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Keeps the part below one second: 1234567 ms since the epoch gives 567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    // tm counts years from 1900 and months from 0, hence the two additions. The fixed widths make
    // timestamps sort as text in order of time.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

// Holds the writers' lock and an immediate transaction; rolls back unless committed.
class LeaderboardStore::WriteTransaction {
public:
    // IMMEDIATE takes the file's write lock before the first read, so what a caller looks up still
    // holds when it writes. If BEGIN throws, the destructor body does not run, but the lease and
    // the mutex are still given back.
    explicit WriteTransaction(LeaderboardStore& store) : lock_(store.writeMutex_), lease_(store) {
        execute(lease_.db(), "BEGIN IMMEDIATE");
    }
    ~WriteTransaction() {
        if (!committed_) sqlite3_exec(lease_.db(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    sqlite3* db() const { return lease_.db(); }
    void commit() {
        // If COMMIT throws, committed_ stays false and the destructor rolls back.
        execute(lease_.db(), "COMMIT");
        committed_ = true;
    }

private:
    // The order of these members matters: the lease is returned before the mutex is released, and
    // the rollback comes before both.
    std::lock_guard<std::mutex> lock_;
    Lease lease_;
    bool committed_ = false;
};

// Reuses the connection returned last, or opens a new one when none is idle, so the pool grows to
// the largest number of leases held at once. The pool lock is dropped while the file is opened, so
// that other threads need not wait for it.
LeaderboardStore::Lease::Lease(LeaderboardStore& store) : store_(store), db_(nullptr) {
    {
        std::lock_guard lock(store_.poolMutex_);
        if (!store_.idle_.empty()) {
            db_ = store_.idle_.back();
            store_.idle_.pop_back();
            return;
        }
    }
    std::string error;
    db_ = store_.openConnection(error);
    if (!db_) throw std::runtime_error("cannot open another connection: " + error);
    std::lock_guard lock(store_.poolMutex_);
    store_.connections_.push_back(db_);
}

// Returns the connection as it is. A statement must therefore be declared after its lease, so that
// it is finalised first, and a transaction must have ended by now.
LeaderboardStore::Lease::~Lease() {
    std::lock_guard lock(store_.poolMutex_);
    store_.idle_.push_back(db_);
}

LeaderboardStore::~LeaderboardStore() {
    // connections_ holds the leased connections as well as the idle ones, so no Lease may outlive
    // the store.
    for (sqlite3* db : connections_) sqlite3_close(db);
}

sqlite3* LeaderboardStore::openConnection(std::string& error) const {
    sqlite3* db = nullptr;
    // Each connection is used by one thread at a time: SQLite's own locks are not needed.
    if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. It carries the message, which
        // must be read before the close.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Only a checkpoint can still make a connection wait for the file.
    sqlite3_busy_timeout(db, 5000);
    try {
        // This setting belongs to the connection and not to the file, so each new one needs it.
        execute(db, "PRAGMA synchronous=NORMAL");
    } catch (const std::exception& e) {
        error = e.what();
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool LeaderboardStore::open(const std::string& file, std::string& error) {
    file_ = file;
    sqlite3* db = openConnection(error);
    if (!db) return false;
    // Listed before the set-up below, so that the destructor closes it even when open() fails.
    connections_.push_back(db);
    idle_.push_back(db);
    try {
        // WAL mode is stored in the file, so later connections find it already on. It lets readers
        // carry on while a writer works.
        execute(db, "PRAGMA journal_mode=WAL");
        execute(db, SCHEMA);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::optional<LeaderboardStore::Login> LeaderboardStore::login(const std::string& customId, bool create) {
    // One transaction, so that two first sign-ins of one id make one account.
    WriteTransaction write(*this);
    sqlite3* db = write.db();
    Login result;
    {
        Statement find(db, "SELECT id, custom_id, coalesce(display_name, ''), email, created, last_login "
                           "FROM players WHERE custom_id = ?");
        find.bind(1, customId);
        if (find.step()) result.player = readPlayer(find);
    }
    const std::string now = timestampNow();
    // A stored id has 16 digits, so an empty one means that no row was found. Without create, the
    // early return rolls back an unchanged transaction.
    if (result.player.id.empty()) {
        if (!create) return std::nullopt;
        result.player = Player{newId(16), customId, "", "", now, now, {}};
        result.newlyCreated = true;
        // seq becomes the highest so far plus one: 1 in an empty table, 4 after 1, 2 and 3. The
        // write transaction keeps two new players from getting the same number.
        Statement insert(db, "INSERT INTO players (id, custom_id, created, last_login, seq) "
                             "VALUES (?, ?, ?, ?, (SELECT coalesce(max(seq), 0) + 1 FROM players))");
        insert.bind(1, result.player.id).bind(2, customId).bind(3, now).bind(4, now).step();
    } else {
        // The answer carries the time of the sign-in before this one.
        Statement touch(db, "UPDATE players SET last_login = ? WHERE id = ?");
        touch.bind(1, now).bind(2, result.player.id).step();
    }
    // 16 digits, a dash and 32 more make 49 characters. The ticket is added beside the player's
    // earlier ones, which stay valid.
    result.sessionTicket = result.player.id + "-" + newId(32);
    Statement ticket(db, "INSERT INTO tickets (ticket, player_id) VALUES (?, ?)");
    ticket.bind(1, result.sessionTicket).bind(2, result.player.id).step();
    write.commit();
    return result;
}

std::optional<std::string> LeaderboardStore::playerOfTicket(const std::string& ticket) {
    Lease lease(*this);
    Statement find(lease.db(), "SELECT player_id FROM tickets WHERE ticket = ?");
    find.bind(1, ticket);
    if (!find.step()) return std::nullopt;
    return find.text(0);
}

bool LeaderboardStore::playerExists(const std::string& playerId) {
    Lease lease(*this);
    Statement find(lease.db(), "SELECT 1 FROM players WHERE id = ?");
    find.bind(1, playerId);
    return find.step();
}

LeaderboardStore::NameResult LeaderboardStore::setDisplayName(const std::string& playerId, const std::string& name) {
    WriteTransaction write(*this);
    {
        Statement owner(write.db(), "SELECT id FROM players WHERE display_name = ?");
        owner.bind(1, name);
        // The column's NOCASE applies to this comparison too, so "ann" finds "Ann". A player who
        // already owns the name passes, and can so change its case.
        if (owner.step() && owner.text(0) != playerId) return NameResult::Taken;
    }
    Statement set(write.db(), "UPDATE players SET display_name = ? WHERE id = ?");
    set.bind(1, name).bind(2, playerId).step();
    write.commit();
    return NameResult::Set;
}

void LeaderboardStore::setContactEmail(const std::string& playerId, const std::string& email) {
    WriteTransaction write(*this);
    Statement set(write.db(), "UPDATE players SET email = ? WHERE id = ?");
    set.bind(1, email).bind(2, playerId).step();
    write.commit();
}

// Takes the connection instead of leasing one, so that players() can read within its own snapshot.
std::vector<Statistic> LeaderboardStore::statisticsOf(sqlite3* db, const std::string& playerId) {
    Statement read(db, "SELECT name, value, version FROM statistics WHERE player_id = ? ORDER BY name");
    read.bind(1, playerId);
    std::vector<Statistic> result;
    while (read.step()) result.push_back({read.text(0), read.integer(1), static_cast<int>(read.integer(2))});
    return result;
}

// The result keeps the order by name, whatever the order of the request. Names the player has no
// value for are left out, and the break keeps a name asked for twice from appearing twice.
std::vector<Statistic> LeaderboardStore::statistics(const std::string& playerId,
                                                    const std::vector<std::string>& names) {
    Lease lease(*this);
    std::vector<Statistic> all = statisticsOf(lease.db(), playerId);
    if (names.empty()) return all;
    std::vector<Statistic> chosen;
    for (const auto& statistic : all) {
        for (const auto& name : names) {
            if (statistic.name == name) {
                chosen.push_back(statistic);
                break;
            }
        }
    }
    return chosen;
}

// The values are stored together or not at all. A new value replaces the old one even when it is
// lower, the version is left alone, and the last of several values for one name wins.
void LeaderboardStore::updateStatistics(const std::string& playerId,
                                        const std::vector<std::pair<std::string, std::int64_t>>& values) {
    WriteTransaction write(*this);
    for (const auto& [name, value] : values) {
        Statement one(write.db(), "INSERT INTO statistics (player_id, name, value) VALUES (?, ?, ?) "
                                  "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value");
        one.bind(1, playerId).bind(2, name).bind(3, value).step();
    }
    write.commit();
}

std::vector<Player> LeaderboardStore::players(int start, int count) {
    Lease lease(*this);
    sqlite3* db = lease.db();
    // One snapshot for the players and their statistics.
    execute(db, "BEGIN");
    std::vector<Player> result;
    try {
        // The LEFT JOIN keeps players without a score, and IS NULL sorts them last: scores of 50,
        // none and 90 come out as 90, 50, none. Equal scores go by seq, which keeps pages steady.
        Statement read(db, "SELECT p.id, p.custom_id, coalesce(p.display_name, ''), p.email, p.created, p.last_login "
                           "FROM players p LEFT JOIN statistics s ON s.player_id = p.id AND s.name = 'score' "
                           "ORDER BY s.value IS NULL, s.value DESC, p.seq LIMIT ? OFFSET ?");
        read.bind(1, static_cast<std::int64_t>(count)).bind(2, static_cast<std::int64_t>(start));
        while (read.step()) result.push_back(readPlayer(read));
        for (auto& player : result) player.statistics = statisticsOf(db, player.id);
    } catch (...) {
        // The connection must not go back to the pool inside a transaction, or the next BEGIN on
        // it would fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    execute(db, "COMMIT");
    return result;
}

int LeaderboardStore::playerCount() {
    Lease lease(*this);
    Statement count(lease.db(), "SELECT count(*) FROM players");
    // count(*) yields one row even for an empty table, so the result of step() needs no check.
    count.step();
    return static_cast<int>(count.integer(0));
}

std::vector<LeaderboardStore::Entry> LeaderboardStore::leaderboard(const std::string& statistic, int start,
                                                                   int count) {
    Lease lease(*this);
    Statement read(lease.db(), "SELECT p.id, p.custom_id, coalesce(p.display_name, ''), s.value FROM statistics s "
                               "JOIN players p ON p.id = s.player_id WHERE s.name = ? "
                               "ORDER BY s.value DESC, p.seq LIMIT ? OFFSET ?");
    read.bind(1, statistic).bind(2, static_cast<std::int64_t>(count)).bind(3, static_cast<std::int64_t>(start));
    std::vector<Entry> result;
    // Positions count from zero over the whole board, not the page: a start of 10 gives 10, 11,
    // 12. Players with equal values still get different positions.
    int position = start;
    while (read.step()) result.push_back({read.text(0), read.text(1), read.text(2), read.integer(3), position++});
    return result;
}

// Does nothing when the custom id exists, so seeding again keeps the scores reached since. A
// display name held by another player breaks the UNIQUE rule: the insert throws and neither row is
// kept.
void LeaderboardStore::addSeedPlayer(const std::string& customId, const std::string& displayName,
                                     std::int64_t score) {
    WriteTransaction write(*this);
    sqlite3* db = write.db();
    {
        Statement find(db, "SELECT 1 FROM players WHERE custom_id = ?");
        find.bind(1, customId);
        if (find.step()) return;
    }
    const std::string id = newId(16);
    const std::string now = timestampNow();
    Statement insert(db, "INSERT INTO players (id, custom_id, display_name, created, last_login, seq) "
                         "VALUES (?, ?, ?, ?, ?, (SELECT coalesce(max(seq), 0) + 1 FROM players))");
    insert.bind(1, id).bind(2, customId).bind(3, displayName).bind(4, now).bind(5, now).step();
    Statement stat(db, "INSERT INTO statistics (player_id, name, value) VALUES (?, 'score', ?)");
    stat.bind(1, id).bind(2, score).step();
    write.commit();
}

} // namespace leaderboard
