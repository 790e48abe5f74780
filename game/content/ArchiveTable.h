#pragma once

#include "engine/base/Json.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// What the content server says each archive must be: its size and SHA-256, from the
// "files" member of "info.json" (name -> {"size", "sha256"}). Kept as that same JSON
// text in the store, so the last table heard serves when the server is silent.
class ArchiveTable {
public:
    struct Row {
        std::int64_t size = -1;
        std::string sha256;  // lowercase hex
        bool operator==(const Row&) const = default;
    };

    ArchiveTable() = default;
    explicit ArchiveTable(std::map<std::string, Row> rows) : rows_(std::move(rows)) {}

    // The table of an "info.json" document; malformed rows are left out.
    static ArchiveTable fromInfo(const rapidjson::Value& document);
    // Reads what toText wrote; empty for anything else.
    static ArchiveTable fromText(const std::string& text);
    std::string toText() const;

    std::optional<Row> find(const std::string& archive) const;
    bool empty() const { return rows_.empty(); }
    bool operator==(const ArchiveTable&) const = default;

private:
    std::map<std::string, Row> rows_;
};
