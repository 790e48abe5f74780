/*
 * Gives the fuzz targets a temporary folder through which input bytes become files, and the upkeep
 * they share around each input.
 */
#include "FuzzFiles.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzz_support {

const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamberly-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string.
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        return std::string(made) + "/";
    }();
    return folder;
}

std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = scratchFolder() + name;
    std::filesystem::create_directories(path.parent_path());
    // Truncating keeps the last input's tail out: 3 bytes written after 10 leave a file of 3.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

void releaseAutoreleased() {
    engine::AutoreleasePool::getInstance()->clear();
}

void silenceLog() {
    engine::setLogSink([](const std::string&) {});
}

} // namespace fuzz_support
