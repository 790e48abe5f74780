#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Writes small zip archives with minizip's writer, hostile ones included.
struct ZipEntry {
    std::string name;
    std::string data;
    bool symbolicLink = false;  // data is the link's target
    // Declares this many bytes instead of the data's size (stored, with the data's checksum).
    long long declaredSize = -1;
};

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// A zip bomb: one entry of `bytes` zero bytes, deflated (about a thousandth of its size)
// as a real one is, its sizes in zip64 fields when they need them.
bool writeZeroBomb(const std::string& path, const std::string& name, unsigned long long bytes);

} // namespace testing_support
