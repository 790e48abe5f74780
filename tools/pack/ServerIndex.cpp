/*
 * Keeps a table of archive sizes and SHA-256 digests inside a JSON descriptor and carries the
 * descriptor's other members through unchanged. The constructor parses the file into a document
 * and copies its "files" table into a map, which callers then edit. Nothing reaches the disk until
 * save() puts the map back into a copy of the document and replaces the file. digestOf() computes
 * the value for one map entry from a file.
 */
#include "tools/pack/ServerIndex.h"

#include "engine/base/Json.h"
#include "engine/base/Sha256.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pack {

namespace fs = std::filesystem;

// A failed size lookup skips the hashing and leaves the digest empty, so both kinds of failure end
// in the same exception and a returned digest has a non-empty sha256.
FileDigest digestOf(const fs::path& file) {
    std::error_code error;
    FileDigest digest;
    digest.size = fs::file_size(file, error);
    digest.sha256 = error ? "" : engine::fileSha256Hex(file.string());
    if (digest.sha256.empty()) throw std::runtime_error(file.string() + ": cannot be read");
    return digest;
}

ServerIndex::ServerIndex(fs::path path) : path_(std::move(path)) {
    document_.SetObject();
    // With no file yet the document stays an empty object, and the first save() creates the
    // descriptor.
    if (!fs::exists(path_)) return;
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in || !engine::parseJson(text.str(), document_, path_.c_str()) || !document_.IsObject())
        throw std::runtime_error(path_.string() + ": not a JSON object");
    const auto found = document_.FindMember("files");
    if (found == document_.MemberEnd()) return;
    if (!found->value.IsObject()) throw std::runtime_error(path_.string() + ": \"files\" is not an object");
    for (const auto& entry : found->value.GetObject()) {
        const auto& value = entry.value;
        if (!value.IsObject() || !value.HasMember("size") || !value["size"].IsUint64() || !value.HasMember("sha256") ||
            !value["sha256"].IsString())
            throw std::runtime_error(path_.string() + ": \"files\" entry \"" + entry.name.GetString() +
                                     "\" lacks a size or a sha256");
        files_[entry.name.GetString()] = {value["size"].GetUint64(), value["sha256"].GetString()};
    }
}

void ServerIndex::save() const {
    rapidjson::Document out;
    // Working on a copy keeps document_ as it was read, so save() can be const and be called again
    // after more edits.
    out.CopyFrom(document_, out.GetAllocator());
    auto& allocator = out.GetAllocator();
    rapidjson::Value table(rapidjson::kObjectType);
    // The map iterates in name order, so the order in which entries were added does not affect the
    // bytes written.
    for (const auto& [name, digest] : files_) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("size", rapidjson::Value(static_cast<std::uint64_t>(digest.size)), allocator);
        entry.AddMember("sha256", rapidjson::Value(digest.sha256.c_str(), allocator), allocator);
        table.AddMember(rapidjson::Value(name.c_str(), allocator), entry, allocator);
    }
    const auto found = out.FindMember("files");
    // Assigning a rapidjson value moves it. An existing table keeps its place among the members; a
    // new one goes last.
    if (found != out.MemberEnd()) found->value = table;
    else out.AddMember("files", table, allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    out.Accept(writer);
    const fs::path temporary = path_.string() + ".part";
    {
        // The inner block closes the stream before the rename, so the buffered text is in the file
        // by then.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << buffer.GetString() << '\n';
        if (!file) throw std::runtime_error(temporary.string() + ": cannot be written");
    }
    // The temporary file lies beside the descriptor, so the rename stays in one folder and readers
    // meet either the old contents or the new.
    fs::rename(temporary, path_);
}

} // namespace pack
