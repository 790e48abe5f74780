#pragma once

#include <cstdint>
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
//
// An archive is also refused whole, before anything is written, when its entries
// would unpack to more bytes or more files than the budget allows (a zip bomb), and
// it finds no room when they would not fit in the free space, less a margin.
class ArchiveUnpacker {
public:
    static constexpr std::size_t CHUNK_SIZE = 8192;
    static constexpr std::size_t MAX_NAME_LENGTH = 511;
    // Room left free on the disk besides what an archive unpacks to.
    static constexpr std::uint64_t FREE_SPACE_MARGIN = 16 * 1024 * 1024;

    // What one archive may unpack to; each entry's data is held to the size its entry
    // declares, so the declared sizes bound what is written.
    struct Budget {
        std::uint64_t bytes = 512ull * 1024 * 1024;
        std::uint64_t entries = 10000;
    };

    enum class Result {
        Unpacked,
        Damaged,  // not a readable zip, or an entry's data is not what it declares
        Refused,  // an entry would land outside the folder or is a link
        NoSpace,  // a write failed for want of room (full disk, quota, file size limit)
    };

    // folder ends in "/"; it is created when missing. `unpackedBytes`, when given, is
    // set to what the entries declare (and so what an unpacked archive wrote).
    static Result unpackArchive(const std::string& archivePath, const std::string& folder, const Budget& budget,
                                std::uint64_t* unpackedBytes = nullptr);
    // Within the default budget.
    static Result unpackArchive(const std::string& archivePath, const std::string& folder);
    static bool unpack(const std::string& archivePath, const std::string& folder) {
        return unpackArchive(archivePath, folder) == Result::Unpacked;
    }
};
