/*
 * Unpacks in two passes over one archive handle: the first reads every entry's information and
 * decides whether the archive may be unpacked at all, the second writes. unpackArchive makes the
 * destination, resolves it to its real path and gives that to Unpacking, whose containment tests
 * compare against it. Both passes return only true or false; the reason stays in two flags that
 * failure() turns into a Result. Whatever is created is recorded on the way, so undo can remove it
 * if writing stops halfway. The passes must run in this order, because writing relies on names
 * already checked.
 */
#include "content/ArchiveUnpacker.h"

#include "engine/base/Log.h"
#include "engine/platform/DurableWrites.h"

#include <unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A plain relative name: no root, no drive, no ".." component, not too long.
bool isSafeName(const std::string& name) {
    if (name.empty() || name.size() > ArchiveUnpacker::MAX_NAME_LENGTH) return false;
    if (name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
    if (name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Both slashes separate components, and only a whole component counts: "a/../b" yields "a" and
    // then "..", which fails, while "a..b" passes. The bound includes name.size() so that a
    // trailing slash, as in "dir/", ends on one empty part.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("/\\", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

bool isSymbolicLink(const unz_file_info64& info) {
    constexpr unsigned long UNIX_HOST = 3;
    // In a zip entry the high byte of the version field names the system that made it, and 3 is
    // Unix. Only then do the upper 16 bits of the external attributes hold a Unix file mode.
    return (info.version >> 8) == UNIX_HOST && S_ISLNK(static_cast<mode_t>(info.external_fa >> 16));
}

// Compares whole components, so root /data/s contains /data/s/a and itself but not /data/s2, which
// a plain text prefix test would accept. The root must not end in a slash, since that would add an
// empty component; a canonical path has none.
bool isInside(const fs::path& root, const fs::path& path) {
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return end == root.end();
}

class Unpacking {
public:
    // The handle is borrowed: unpackArchive opens and closes it. The root must be canonical for
    // the comparisons in makeFolder to hold.
    Unpacking(unzFile archive, fs::path root) : archive_(archive), root_(std::move(root)) {}

    // Reads every entry's information first: a hostile name, or entries beyond the
    // budget or the free space, fail the archive before a byte is written.
    bool checkEntries(const std::string& archivePath, const ArchiveUnpacker::Budget& budget) {
        if (unzGoToFirstFile(archive_) != UNZ_OK) return fail(archivePath, "no first entry");
        std::uint64_t entries = 0;
        for (;;) {
            unz_file_info64 info;
            char name[ArchiveUnpacker::MAX_NAME_LENGTH + 1];
            if (unzGetCurrentFileInfo64(archive_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
                return fail(archivePath, "unreadable entry");
            // Built from the declared length, not up to the first NUL, so that isSafeName can see
            // a NUL inside the name. The minimum keeps the read within the array when the declared
            // length is larger; such a name is refused on the next line.
            const std::string entry(name, std::min<size_t>(info.size_filename, sizeof name - 1));
            if (info.size_filename > ArchiveUnpacker::MAX_NAME_LENGTH) return refuse(archivePath, "entry name too long");
            if (!isSafeName(entry)) return refuse(archivePath, "entry " + entry + " would land outside the folder");
            if (isSymbolicLink(info)) return refuse(archivePath, "entry " + entry + " is a symbolic link");
            if (++entries > budget.entries)
                return refuse(archivePath, "more than the " + std::to_string(budget.entries) + " entries allowed");
            declaredBytes_ += info.uncompressed_size;
            // The single size is tested as well as the sum because the sum could wrap: 10 bytes so
            // far plus an entry declaring 2^64 - 5 gives 5, which would pass alone. With the
            // default budget, two entries of 300 MiB fail at the second, at 600 MiB against 512.
            if (info.uncompressed_size > budget.bytes || declaredBytes_ > budget.bytes)
                return refuse(archivePath, "its entries unpack to more than the " + std::to_string(budget.bytes) +
                                               " bytes allowed");
            const int next = unzGoToNextFile(archive_);
            if (next == UNZ_END_OF_LIST_OF_FILE) break;
            if (next != UNZ_OK) return fail(archivePath, "cannot reach the next entry");
        }
        struct statvfs disk {};
        // If the free space cannot be read the test is skipped, and a full disk then shows up as a
        // write fault.
        if (statvfs(root_.c_str(), &disk) == 0) {
            const std::uint64_t available = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
            // With 5000 free blocks of 4096 bytes, 20480000 bytes are available; after the margin
            // of 16777216 an archive may declare at most 3703784 - 1000 = 3702784 bytes.
            if (declaredBytes_ + ArchiveUnpacker::FREE_SPACE_MARGIN > available) {
                noSpace_ = true;
                return fail(archivePath, std::to_string(declaredBytes_) + " bytes do not fit in the " +
                                             std::to_string(available) + " bytes free");
            }
        }
        return true;
    }

    std::uint64_t declaredBytes() const { return declaredBytes_; }

    bool writeEntries(const std::string& archivePath) {
        // Goes back to the start, since checkEntries left the handle at the last entry.
        if (unzGoToFirstFile(archive_) != UNZ_OK) return fail(archivePath, "no first entry");
        std::vector<char> buffer(ArchiveUnpacker::CHUNK_SIZE);
        for (;;) {
            unz_file_info64 info;
            char name[ArchiveUnpacker::MAX_NAME_LENGTH + 1];
            if (unzGetCurrentFileInfo64(archive_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
                return fail(archivePath, "unreadable entry");
            const std::string entry = name;
            // back() needs a name that is not empty, which checkEntries has made sure of. A
            // trailing slash is how a zip marks a folder entry.
            if (entry.back() == '/' || entry.back() == '\\') {
                if (!makeFolder(root_ / entry)) return fail(archivePath, "cannot make the folder " + entry);
            } else if (!writeFile(entry, info, buffer)) {
                return fail(archivePath, "cannot unpack " + entry);
            }
            const int next = unzGoToNextFile(archive_);
            if (next == UNZ_END_OF_LIST_OF_FILE) return true;
            if (next != UNZ_OK) return fail(archivePath, "cannot reach the next entry");
        }
    }

    // Removes what this unpacking made, files first, then folders deepest first.
    void undo() {
        std::error_code ignored;
        // fs::remove takes a folder only when it is empty, so going from newest to oldest clears
        // each folder's contents before the folder itself. Folders that were there before are not
        // in the list and stay.
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);
    }

    ArchiveUnpacker::Result failure() const {
        // A refusal outranks lack of room when both flags are set; with neither set, the failure
        // counts as damage.
        if (refused_) return ArchiveUnpacker::Result::Refused;
        return noSpace_ ? ArchiveUnpacker::Result::NoSpace : ArchiveUnpacker::Result::Damaged;
    }

private:
    bool refuse(const std::string& archivePath, const std::string& why) {
        refused_ = true;
        return fail(archivePath, why);
    }

    bool fail(const std::string& archivePath, const std::string& why) {
        engine::log("cannot unpack %s: %s", archivePath.c_str(), why.c_str());
        return false;
    }

    // Creates the folder and its missing parents, each of which must resolve inside
    // the destination.
    bool makeFolder(const fs::path& folder) {
        // Entries mostly share folders: one found safe needs no second look, since
        // nothing in the archive can put a link there meanwhile.
        if (!checkedFolders_.empty() && checkedFolders_.back() == folder) return true;
        if (std::find(checkedFolders_.begin(), checkedFolders_.end(), folder) != checkedFolders_.end()) return true;
        std::error_code error;
        fs::path current;
        // For root /data/s and folder /data/s/a/b, the parts up to /data are skipped, /data/s is
        // found to exist, and a and b are created one at a time. Creating them singly lets each
        // new folder be recorded for undo.
        for (const auto& part : folder.lexically_normal()) {
            if (part.empty()) continue;
            current /= part;
            if (!isInside(root_, current) && current != root_) continue;  // above the destination
            // The link test must come before is_directory, which follows links and would accept
            // one that points to a folder elsewhere.
            if (fs::is_symlink(current, error)) {
                refused_ = true;
                return false;
            }
            if (fs::is_directory(current, error)) continue;
            if (!fs::create_directory(current, error)) {
                noteWriteFault(error.value());
                return false;
            }
            made_.push_back(current);
        }
        // canonical needs an existing path, so the final check of where the folder really lies can
        // only follow the loop.
        const fs::path real = fs::canonical(folder, error);
        if (error) return false;
        if (!isInside(root_, real)) refused_ = true;
        if (!refused_) checkedFolders_.push_back(folder);
        return !refused_;
    }

    bool writeFile(const std::string& entry, const unz_file_info64& info, std::vector<char>& buffer) {
        // Normalizing drops "." parts, so "a/./b.txt" becomes "a/b.txt" and the parent path is a
        // real folder name.
        const fs::path target = (root_ / entry).lexically_normal();
        if (!makeFolder(target.parent_path())) return false;
        if (unzOpenCurrentFile(archive_) != UNZ_OK) return false;
        // Never through a link that is already there.
        const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        // A link at the target makes the open fail with an error that noteWriteFault does not
        // count as lack of room, so the result is Damaged.
        if (file < 0) {
            noteWriteFault(errno);
            unzCloseCurrentFile(archive_);
            return false;
        }
        made_.push_back(target);
        std::uint64_t written = 0;
        bool ok = true;
        for (;;) {
            const int read = unzReadCurrentFile(archive_, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (read == 0) break;
            if (read < 0) {
                ok = false;
                break;
            }
            written += static_cast<std::uint64_t>(read);
            // Tested before the chunk is written, so the file never grows past its declared size.
            // For an entry declaring 10000 bytes, a second chunk of 8192 would make 16384 and stop
            // here with 8192 on disk.
            if (written > info.uncompressed_size) {
                ok = false;
                break;
            }
            if (!writeAll(file, buffer.data(), static_cast<size_t>(read))) {
                ok = false;
                break;
            }
        }
        // Some file systems report a full disk or quota only on close, so its result counts as a
        // write fault too.
        if (::close(file) != 0) {
            noteWriteFault(errno);
            ok = false;
        }
        // The checksum is compared when the entry is closed after all of its data.
        if (unzCloseCurrentFile(archive_) != UNZ_OK) ok = false;
        // Data that ends early fails as well: the count must match the declared size exactly.
        return ok && written == info.uncompressed_size;
    }

    // A short write is followed by one that says why it stopped.
    bool writeAll(int file, const char* data, size_t size) {
        while (size > 0) {
            const ssize_t written = ::write(file, data, size);
            if (written <= 0) {
                // A write that returns 0 sets no errno, so it is counted as a full disk.
                noteWriteFault(written < 0 ? errno : ENOSPC);
                return false;
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    void noteWriteFault(int error) {
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) noSpace_ = true;
    }

    unzFile archive_;
    fs::path root_;
    // In order of creation, parents before their contents; undo depends on that order.
    std::vector<fs::path> made_;
    // The folders makeFolder has made or found inside the destination.
    std::vector<fs::path> checkedFolders_;
    std::uint64_t declaredBytes_ = 0;
    bool refused_ = false;
    bool noSpace_ = false;
};

} // namespace

ArchiveUnpacker::Result ArchiveUnpacker::unpackArchive(const std::string& archivePath, const std::string& folder,
                                                       const Budget& budget, std::uint64_t* unpackedBytes) {
    if (unpackedBytes) *unpackedBytes = 0;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive) {
        engine::log("cannot open the archive %s", archivePath.c_str());
        return Result::Damaged;
    }
    unz_global_info64 global;
    Result result = Result::Damaged;
    std::error_code error;
    fs::create_directories(folder, error);
    // Kept before canonical reuses the same error variable, which would lose the reason the folder
    // could not be made.
    const bool noRoom = error.value() == ENOSPC || error.value() == EDQUOT;
    const fs::path root = fs::canonical(folder, error);
    if (noRoom) {
        result = Result::NoSpace;
    } else if (unzGetGlobalInfo64(archive, &global) == UNZ_OK && !error) {
        Unpacking unpacking(archive, root);
        // Writing starts only if the checks pass. After a failed check undo has nothing to remove,
        // because nothing has been recorded yet.
        if (unpacking.checkEntries(archivePath, budget) && unpacking.writeEntries(archivePath)) {
            result = Result::Unpacked;
            if (unpackedBytes) *unpackedBytes = unpacking.declaredBytes();
        } else {
            result = unpacking.failure();
            unpacking.undo();
        }
    }
    // Reached on success and on failure alike once the archive is open, so the handle is closed on
    // each path.
    unzClose(archive);
    if (result == Result::Unpacked) engine::keepWrites();
    return result;
}

ArchiveUnpacker::Result ArchiveUnpacker::unpackArchive(const std::string& archivePath, const std::string& folder) {
    return unpackArchive(archivePath, folder, Budget());
}
