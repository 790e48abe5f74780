/*
 * Turns the server's JSON list of archives into a map from name to size and digest, and back into
 * text. Both readers end in the same row filter, so a table from the store is checked as strictly
 * as one from the server. Input that cannot be read gives an empty table, not an error.
 */
#include "content/ArchiveTable.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cctype>

namespace {

// A SHA-256 is 32 bytes, hence 64 hex digits. The cast matters because isxdigit is undefined for
// negative char values.
bool isDigest(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// Digests are stored in one case, so "AB" and "ab" compare equal as rows.
std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ArchiveTable rowsOf(const rapidjson::Value& files) {
    std::map<std::string, ArchiveTable::Row> rows;
    if (!files.IsObject()) return ArchiveTable();
    for (const auto& member : files.GetObject()) {
        const rapidjson::Value& row = member.value;
        // Each HasMember test comes before the lookup because rapidjson requires a member to exist
        // when it is indexed. A size such as 12.5, "12" or -1 drops that row alone and the others
        // are kept.
        if (!row.IsObject() || !row.HasMember("size") || !row["size"].IsInt64() || row["size"].GetInt64() < 0 ||
            !row.HasMember("sha256") || !row["sha256"].IsString() || !isDigest(row["sha256"].GetString()))
            continue;
        // When a name occurs twice, the later valid row replaces the earlier one.
        rows[member.name.GetString()] = {row["size"].GetInt64(), lowercase(row["sha256"].GetString())};
    }
    return ArchiveTable(std::move(rows));
}

} // namespace

ArchiveTable ArchiveTable::fromInfo(const rapidjson::Value& document) {
    if (!document.IsObject() || !document.HasMember("files")) return ArchiveTable();
    return rowsOf(document["files"]);
}

ArchiveTable ArchiveTable::fromText(const std::string& text) {
    rapidjson::Document document;
    if (text.empty() || document.Parse(text.c_str(), text.size()).HasParseError()) return ArchiveTable();
    return rowsOf(document);
}

std::string ArchiveTable::toText() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // The map iterates in name order, so equal tables produce equal text whatever order the server
    // listed them in.
    for (const auto& [name, row] : rows_) {
        writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
        writer.StartObject();
        writer.Key("size");
        writer.Int64(row.size);
        writer.Key("sha256");
        writer.String(row.sha256.c_str(), static_cast<rapidjson::SizeType>(row.sha256.size()));
        writer.EndObject();
    }
    writer.EndObject();
    return buffer.GetString();
}

std::optional<ArchiveTable::Row> ArchiveTable::find(const std::string& archive) const {
    const auto found = rows_.find(archive);
    if (found == rows_.end()) return std::nullopt;
    return found->second;
}
