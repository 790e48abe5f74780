#include "engine/platform/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace engine {

namespace {

KeyValueStore* instance = nullptr;

// A rollback journal with full synchronisation: every set is its own transaction
// and is on disk when the commit returns, whatever happens to the process next.
constexpr const char* kSchema =
    "PRAGMA journal_mode=DELETE;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL);";

sqlite3* openDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        return db;
    }
    log("KeyValueStore: cannot open %s: %s", path.c_str(), db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
}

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
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

KeyValueStore::Type typeFromColumn(int stored) {
    return stored >= 0 && stored <= static_cast<int>(KeyValueStore::Type::String)
               ? static_cast<KeyValueStore::Type>(stored)
               : KeyValueStore::Type::String;
}

} // namespace

KeyValueStore* KeyValueStore::getInstance() {
    if (!instance) {
        auto* files = FileUtils::getInstance();
        files->createDirectory(files->getWritablePath());
        sqlite3* db = openDatabase(files->getWritablePath() + "settings.sqlite");
        if (!db) {
            log("KeyValueStore: settings are kept in memory for this run");
            db = openDatabase(":memory:");
        }
        instance = new KeyValueStore(db);
    }
    return instance;
}

void KeyValueStore::destroyInstance() {
    delete instance;
    instance = nullptr;
}

KeyValueStore::~KeyValueStore() {
    sqlite3_close(db_);
}

std::optional<std::string> KeyValueStore::read(const std::string& key) {
    Statement select(db_, "SELECT value FROM entries WHERE key = ?1");
    if (select.bind(1, key) && select.step("read", key) == SQLITE_ROW) return select.text(0);
    return std::nullopt;
}

void KeyValueStore::write(const std::string& key, Type type, const std::string& text) {
    Statement upsert(db_, "INSERT OR REPLACE INTO entries(key, type, value) VALUES(?1, ?2, ?3)");
    if (upsert.bind(1, key) && upsert.bind(2, static_cast<int>(type)) && upsert.bind(3, text)) {
        upsert.step("store", key);
    }
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const auto text = read(key);
    const auto number = text ? parse<double>(*text) : std::nullopt;
    return number ? *number != 0 : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const auto text = read(key);
    if (!text) return defaultValue;
    if (const auto exact = parse<int>(*text)) return *exact;
    // Fractions are cut toward zero and out-of-range values held at the limits,
    // since converting those directly is undefined.
    const auto number = parse<double>(*text);
    if (!number || std::isnan(*number)) return defaultValue;
    if (*number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (*number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(*number);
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
    while (select.step("list", "the keys") == SQLITE_ROW) {
        result.push_back({select.text(0), typeFromColumn(select.integer(1)), select.text(2)});
    }
    return result;
}

} // namespace engine
