/*
 * Starts a leaderboard service on a data directory of its own and lets tests check what it stored.
 * The checks bypass the service and read its SQLite file directly, each through one query helper
 * that opens and closes its own connection.
 */
#include "support/LoopbackLeaderboard.h"

#include <sqlite3.h>

namespace testing_support {

LoopbackLeaderboard::LoopbackLeaderboard(const std::vector<std::string>& extraArguments) {
    std::vector<std::string> arguments{"--data", data_.str(), "--title", TITLE_ID, "--segment", SEGMENT_ID};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    service_ = std::make_unique<LoopbackService>("tamberly-leaderboard", arguments);
}

// Gives the first column of the first row as text. No row, a NULL value, a failed open and a
// failed prepare all give nullopt. Opening read-only means that a check cannot create or change
// the database.
std::optional<std::string> LoopbackLeaderboard::query(const std::string& sql, const std::string& customId,
                                                      const std::string& second) const {
    sqlite3* db = nullptr;
    const std::string file = data_.str() + "leaderboard.sqlite";
    std::optional<std::string> result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, customId.c_str(), -1, SQLITE_TRANSIENT);
            // For SQL without ?2 this bind returns an error, which is ignored, so queries with
            // fewer parameters can share the helper.
            sqlite3_bind_text(statement, 2, second.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
                // Copied into the string here because SQLite frees the text when the statement is
                // finalized.
                result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        // Finalizing null, as after a failed prepare, does nothing. It must come before the close,
        // which refuses while a statement is open.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

std::optional<std::int64_t> LoopbackLeaderboard::statistic(const std::string& customId,
                                                           const std::string& name) const {
    const auto value = query("SELECT s.value FROM statistics s JOIN players p ON p.id = s.player_id "
                             "WHERE p.custom_id = ?1 AND s.name = ?2",
                             customId, name);
    if (!value) return std::nullopt;
    return std::stoll(*value);
}

// A missing player and a player whose name is NULL both give nullopt.
std::optional<std::string> LoopbackLeaderboard::displayName(const std::string& customId) const {
    return query("SELECT display_name FROM players WHERE custom_id = ?1", customId);
}

std::optional<std::string> LoopbackLeaderboard::contactEmail(const std::string& customId) const {
    return query("SELECT email FROM players WHERE custom_id = ?1", customId);
}

// A count query yields a row even for an empty table, so the fallback 0 stands for a database that
// could not be read.
int LoopbackLeaderboard::playerCount() const {
    const auto count = query("SELECT count(*) FROM players", "");
    return count ? std::stoi(*count) : 0;
}

} // namespace testing_support
