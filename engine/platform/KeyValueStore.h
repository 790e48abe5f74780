#pragma once

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// The persisted settings: typed values by key in "settings.sqlite" in the writable
// directory. A set is on disk when it returns. When that file cannot be used the
// store lives in memory for the rest of the run, so the game keeps working.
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

private:
    explicit KeyValueStore(sqlite3* db) : db_(db) {}
    ~KeyValueStore();
    std::optional<std::string> read(const std::string& key);
    void write(const std::string& key, Type type, const std::string& text);

    sqlite3* db_;
};

} // namespace engine
