// A downloaded archive unpacked into a folder of its own; nothing may land outside it.
#include "FuzzFiles.h"

#include "content/ArchiveUnpacker.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string archive = fuzz_support::writeScratch("archive.zip", data, size);
    const std::string folder = fuzz_support::scratchFolder() + "unpacked/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ArchiveUnpacker::unpack(archive, folder);
    // Everything written stays under the folder: the scratch folder holds only it and the archive.
    for (const auto& entry : std::filesystem::directory_iterator(fuzz_support::scratchFolder())) {
        const std::string name = entry.path().filename().string();
        if (name != "unpacked" && name != "archive.zip") std::abort();
    }
    fuzz_support::releaseAutoreleased();
    return 0;
}
