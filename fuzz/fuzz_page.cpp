// A story page: the map and the JSON texts in its properties, read by the page reader.
#include "FuzzFiles.h"

#include "story/PageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    PageReader::read(fuzz_support::writeScratch("story1/1/story.tmx", data, size));
    fuzz_support::releaseAutoreleased();
    return 0;
}
