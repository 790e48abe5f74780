#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The persisted settings: typed values by key in "settings.sqlite" in the writable
// directory. A set is on disk when it returns, unless a transaction is open: then the
// sets inside it reach the disk together, all or none, when the outermost one ends.
// A file that fails its integrity check when the store opens is moved aside under a
// timestamped name and a fresh one is made. When no file can be used at all the store
// lives in memory for the rest of the run, so the game keeps working.
class KeyValueStore {
public:
    // Values keep the type they were written with; the numbers are the file format.
    enum class Type { Bool = 0, Integer = 1, Float = 2, Double = 3, String = 4 };

    struct Entry {
        std::string key;
        Type type = Type::String;
        std::string value;
        bool operator==(const Entry&) const = default;
    };

    // Opens the store on first use.
    static KeyValueStore* getInstance();
    // Closes the store; the next getInstance opens the file afresh.
    static void destroyInstance();

    // While one lives, the store's sets are one transaction, committed (durably) when
    // the outermost scope ends; scopes nest. Kept on the stack, never beyond a frame.
    class Transaction {
    public:
        explicit Transaction(KeyValueStore* store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        KeyValueStore* store_;
    };

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A key never written reads as the default. A value of another type is converted:
    // numbers to bool as non-zero, numeric text to numbers, anything to its text;
    // text that is not a number reads as the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Every key with its type and its value as text, sorted by key. Booleans read
    // "true" or "false"; numbers are written so that they read back exactly.
    std::vector<Entry> entries();

    // False when the writable directory could not hold the file and the values last
    // only for this run.
    bool isPersistent() const { return persistent_; }

private:
    KeyValueStore(sqlite3* db, bool persistent) : db_(db), persistent_(persistent) {}
    ~KeyValueStore();
    std::optional<std::string> read(const std::string& key);
    void write(const std::string& key, Type type, const std::string& text);

    void begin();
    void commit();

    sqlite3* db_;
    bool persistent_;
    int transactionDepth_ = 0;
};

} // namespace engine
