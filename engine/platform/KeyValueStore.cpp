/*
 * Keeps settings as text in one SQLite table, behind a single store object opened on first use.
 * Opening checks the file before touching it, and falls back from a damaged file to a fresh one,
 * and from an unusable one to a database in memory. Getters fetch text through read and the
 * numeric ones convert it with parse; setters make text of their value and go through write. A
 * depth counter, raised by begin and lowered by commit, decides whether a write commits by itself
 * or waits for the outermost Transaction to end.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/platform/DurableWrites.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <sqlite3.h>

namespace engine {

namespace {

// A plain pointer rather than a static object lets the store be closed and reopened within one
// run. Pointers obtained before destroyInstance are invalid after it.
KeyValueStore* instance = nullptr;

// A rollback journal with full synchronisation: every set is its own transaction
// and is on disk when the commit returns, whatever happens to the process next.
constexpr const char* kSchema =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL);";

// Ready and ReadOnly come with an open handle, the other two with none. Damaged makes getInstance
// move the file aside; Unusable leaves the file where it is.
enum class Opened { Ready, ReadOnly, Damaged, Unusable };

// SQLite's quick check of the file's structure. A file that is not a database at all
// is damaged too; one that is only busy (another process holds it) is not.
Opened checkIntegrity(sqlite3* db) {
    // A sound file answers with the single row "ok", a faulty one with rows describing the
    // problems. Starting from false makes an answer without rows count as damage.
    bool ok = false;
    const int result = sqlite3_exec(
        db, "PRAGMA quick_check;",
        [](void* answer, int columns, char** values, char**) {
            *static_cast<bool*>(answer) = columns == 1 && values[0] && std::string(values[0]) == "ok";
            // Any value but zero would stop sqlite3_exec with SQLITE_ABORT, which would then be
            // taken for Unusable.
            return 0;
        },
        &ok, nullptr);
    if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT || (result == SQLITE_OK && !ok)) return Opened::Damaged;
    return result == SQLITE_OK ? Opened::Ready : Opened::Unusable;
}

// The check runs before the schema so that nothing is written to a damaged file. A new, empty file
// passes the check and then gets its table.
Opened openDatabase(const std::string& path, sqlite3*& db) {
    db = nullptr;
    Opened opened = Opened::Unusable;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
        opened = checkIntegrity(db);
    }
    if (opened == Opened::Ready && sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        opened = Opened::Unusable;
    }
    // SQLite opens a write-protected file for reading even when writing was asked for, so success
    // above does not prove that sets can be stored.
    if (opened == Opened::Ready && sqlite3_db_readonly(db, "main") == 1) return Opened::ReadOnly;
    if (opened == Opened::Unusable) {
        // Logged before the close, since the message belongs to the handle. A failed open usually
        // still yields a handle; null means that none could be allocated.
        log("KeyValueStore: cannot use %s: %s", path.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
    }
    if (opened != Opened::Ready) {
        sqlite3_close(db);
        db = nullptr;
    }
    return opened;
}

// A copy in memory of what a file holds, for a file that can be read but not written.
sqlite3* copyIntoMemory(sqlite3* file) {
    // Takes over `file` and closes it; the caller owns the handle returned. A step of -1 copies
    // all pages in one go.
    sqlite3* memory = nullptr;
    openDatabase(":memory:", memory);
    if (sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main")) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    sqlite3_close(file);
    return memory;
}

// Moves a damaged file out of the way, so that one bad file does not cost every later
// run its progress, and keeps it for whoever wants to look into it.
bool setAside(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp is 8 digits, a hyphen and 6 digits: 15 characters and a terminator.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string aside = path + ".damaged-" + stamp;
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        log("KeyValueStore: %s is damaged and cannot be moved aside: %s", path.c_str(), error.message().c_str());
        // The damaged file still occupies the path, so the caller does not open it again and goes
        // on in memory.
        return false;
    }
    // The journal belongs to the damaged file; replayed onto a fresh one it would harm it.
    std::filesystem::remove(path + "-journal", error);
    log("KeyValueStore: %s failed its integrity check; moved aside as %s, starting afresh", path.c_str(),
        aside.c_str());
    return true;
}

// Owns one prepared statement for a single use: prepare, bind, step, and finalize on destruction.
// When preparing fails the handle stays null and bind and step report failure, so callers can
// chain them with && and need no separate test. The column readers may be called only after step
// has returned SQLITE_ROW.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr) != SQLITE_OK) {
            log("KeyValueStore: cannot prepare \"%s\": %s", sql, sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indices start at 1, matching ?1 in the SQL. SQLITE_TRANSIENT makes SQLite copy the text, so
    // the string need not live until the step.
    bool bind(int index, const std::string& text) {
        return handle_ && sqlite3_bind_text(handle_, index, text.data(), static_cast<int>(text.size()),
                                            SQLITE_TRANSIENT) == SQLITE_OK;
    }
    bool bind(int index, int number) {
        return handle_ && sqlite3_bind_int(handle_, index, number) == SQLITE_OK;
    }
    // SQLITE_ROW, SQLITE_DONE or an error; an error is logged with `what`.
    int step(const char* what, const std::string& key) {
        const int result = handle_ ? sqlite3_step(handle_) : SQLITE_MISUSE;
        if (result != SQLITE_ROW && result != SQLITE_DONE) {
            log("KeyValueStore: cannot %s %s: %s", what, key.c_str(), sqlite3_errmsg(db_));
        }
        return result;
    }
    int integer(int column) const { return sqlite3_column_int(handle_, column); }
    std::string text(int column) const {
        // The text is fetched before its length, as the conversion to text can change the byte
        // count. Using the length keeps a value with a zero byte whole.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(handle_, column))) : "";
    }

private:
    sqlite3* db_;
    sqlite3_stmt* handle_ = nullptr;
};

// Numbers are kept as text; "true" and "false" are the booleans' text.
template <typename Number>
std::optional<Number> parse(const std::string& text) {
    // The words come first so that a stored boolean reads as 1 or 0 through the numeric getters.
    // Otherwise the whole text must be a number: "12" gives 12, while "12px", " 12", "" and, for
    // an int, "12.5" give nothing.
    if (text == "true") return Number(1);
    if (text == "false") return Number(0);
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// The shortest text that reads back as the same number.
template <typename Number>
std::string shortestText(Number number) {
    char buffer[64];
    // The overload for the number's own type matters: 0.1f becomes "0.1", but widened to double
    // first it would become "0.10000000149011612".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// A stored number outside 0 to 4, such as 7, is listed as a string, because a bare cast would make
// a Type without a name.
KeyValueStore::Type typeFromColumn(int stored) {
    return stored >= 0 && stored <= static_cast<int>(KeyValueStore::Type::String)
               ? static_cast<KeyValueStore::Type>(stored)
               : KeyValueStore::Type::String;
}

} // namespace

// After a damaged file has been moved aside, the same path is opened a second time and a new file
// is made. A read-only file gives a filled copy in memory, other failures an empty database there;
// in both cases isPersistent is false.
KeyValueStore* KeyValueStore::getInstance() {
    if (!instance) {
        auto* files = FileUtils::getInstance();
        files->createDirectory(files->getWritablePath());
        const std::string path = files->getWritablePath() + "settings.sqlite";
        sqlite3* db = nullptr;
        Opened opened = openDatabase(path, db);
        if (opened == Opened::Damaged && setAside(path)) opened = openDatabase(path, db);
        const bool persistent = opened == Opened::Ready;
        if (!persistent) log("KeyValueStore: settings are kept in memory for this run");
        if (opened == Opened::ReadOnly) db = copyIntoMemory(db);
        else if (!persistent) openDatabase(":memory:", db);
        instance = new KeyValueStore(db, persistent);
    }
    return instance;
}

// May be called before the store was opened, or twice, since deleting null does nothing. No
// Transaction may be alive, as its destructor uses the store.
void KeyValueStore::destroyInstance() {
    delete instance;
    instance = nullptr;
}

KeyValueStore::~KeyValueStore() {
    // SQLite rolls back an open transaction when its connection closes, so the sets are committed
    // first.
    if (transactionDepth_ > 0) sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

KeyValueStore::Transaction::Transaction(KeyValueStore* store) : store_(store) {
    store_->begin();
}

// Runs also when an exception leaves the scope: sets made before the throw are committed, not
// undone.
KeyValueStore::Transaction::~Transaction() {
    store_->commit();
}

// Only the step from depth 0 to 1 sends SQL, because SQLite refuses a BEGIN inside a transaction.
// The counter rises even when BEGIN fails, which keeps commit balanced. IMMEDIATE takes the write
// lock now, so a conflict with another process shows here and not at the first set.
void KeyValueStore::begin() {
    if (transactionDepth_++ > 0) return;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("KeyValueStore: cannot begin a transaction: %s", sqlite3_errmsg(db_));
    }
}

void KeyValueStore::commit() {
    if (--transactionDepth_ > 0) return;
    // Autocommit means that no transaction is open, because BEGIN failed or SQLite rolled back by
    // itself after an error; a COMMIT would fail.
    if (sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("KeyValueStore: cannot commit: %s", sqlite3_errmsg(db_));
        // A failed commit can leave the transaction open, and the next BEGIN would then fail.
        // Rolling back drops its sets and frees the connection for new ones.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    keepWrites();
}

// A missing key and a failed query both give nullopt, so the getters return their default in
// either case.
std::optional<std::string> KeyValueStore::read(const std::string& key) {
    Statement select(db_, "SELECT value FROM entries WHERE key = ?1");
    if (select.bind(1, key) && select.step("read", key) == SQLITE_ROW) return select.text(0);
    return std::nullopt;
}

// The key is the primary key, so a second write replaces the row, type included. Failures are
// logged but not reported to the setter's caller.
void KeyValueStore::write(const std::string& key, Type type, const std::string& text) {
    Statement upsert(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)");
    if (upsert.bind(1, key) && upsert.bind(2, static_cast<int>(type)) && upsert.bind(3, text)) {
        upsert.step("store", key);
        // Outside a transaction each set is its own commit.
        if (transactionDepth_ == 0) keepWrites();
    }
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const auto text = read(key);
    // Read as a double so that fractions count: "0.5" is true, whereas it would not parse as an
    // int.
    const auto number = text ? parse<double>(*text) : std::nullopt;
    return number ? *number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const auto text = read(key);
    if (!text) return defaultValue;
    // Plain integers end here. "7.9" fails this parse and becomes 7 below; "3000000000" is too
    // large for an int and ends at the upper limit.
    if (const auto exact = parse<int>(*text)) return *exact;
    // Fractions are cut toward zero and out-of-range values held at the limits,
    // since converting those directly is undefined.
    const auto number = parse<double>(*text);
    // from_chars accepts "nan" as a number, but no int can stand for it.
    if (!number || std::isnan(*number)) return defaultValue;
    return truncateToInt(*number);
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    const auto text = read(key);
    const auto number = text ? parse<float>(*text) : std::nullopt;
    return number ? *number : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const auto text = read(key);
    const auto number = text ? parse<double>(*text) : std::nullopt;
    return number ? *number : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return read(key).value_or(defaultValue);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    write(key, Type::Bool, value ? "true" : "false");
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Type::Integer, std::to_string(value));
}

void KeyValueStore::setFloatForKey(const std::string& key, float value) {
    write(key, Type::Float, shortestText(value));
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    write(key, Type::Double, shortestText(value));
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, Type::String, value);
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() {
    std::vector<Entry> result;
    Statement select(db_, "SELECT key, type, value FROM entries ORDER BY key");
    // An error ends the loop just as the last row does, so the list then holds the rows read until
    // that point.
    while (select.step("list", "the keys") == SQLITE_ROW) {
        result.push_back({select.text(0), typeFromColumn(select.integer(1)), select.text(2)});
    }
    return result;
}

} // namespace engine
