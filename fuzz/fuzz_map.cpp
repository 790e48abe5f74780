// The map reader over any bytes named "page.tmx".
#include "FuzzFiles.h"

#include "engine/tmx/TMXMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string path = fuzz_support::writeScratch("page.tmx", data, size);
    if (engine::TMXMap* map = engine::TMXMap::create(path)) {
        map->retain();
        map->release();
    }
    return 0;
}
