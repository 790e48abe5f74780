// The map reader over any bytes named "page.tmx".
#include "FuzzFiles.h"

#include "engine/tmx/TMXMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string path = fuzz_support::writeScratch("page.tmx", data, size);
    engine::TMXMap::create(path);
    fuzz_support::releaseAutoreleased();
    return 0;
}
