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

} // namespace testing_support
