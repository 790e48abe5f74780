#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Unpacks a zip archive (minizip) into a folder, entry by entry in archive order,
// copying each file in chunks of 8192 bytes.
//
// The archive is refused as a whole, before anything is written, when one of its
// entries is a symbolic link, has an absolute name, a ".." component or a name longer
// than 511 bytes. While writing, an entry whose folder resolves outside the
// destination (through a link already on disk), a file that is a link, an entry whose
// data does not match its declared size or checksum, or a read or write fault fails
// the archive too, and every file and folder this call made is removed again.
class ArchiveUnpacker {
public:
    static constexpr std::size_t CHUNK_SIZE = 8192;
    static constexpr std::size_t MAX_NAME_LENGTH = 511;
    // More entries than a story's archive ever holds: a flood of tiny files is refused.
    static constexpr std::size_t MAX_ENTRIES = 4096;

    enum class Result {
        Unpacked,
        Damaged,  // not a readable zip, or an entry's data is not what it declares
        Refused,  // an entry would land outside the folder or is a link
        NoSpace,  // a write failed for want of room (full disk, quota, file size limit)
    };

    // What an archive says it holds, from its directory alone; none when it cannot be
    // read as a zip.
    struct Contents {
        std::size_t entries = 0;
        std::uint64_t bytes = 0;  // the sum of the entries' declared sizes
    };
    static std::optional<Contents> measure(const std::string& archivePath);

    // folder ends in "/"; it is created when missing. No entry is written beyond its
    // declared size, so what an archive writes is at most what measure says.
    static Result unpackArchive(const std::string& archivePath, const std::string& folder);
    static bool unpack(const std::string& archivePath, const std::string& folder) {
        return unpackArchive(archivePath, folder) == Result::Unpacked;
    }
};
