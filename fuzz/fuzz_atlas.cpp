// The atlas text reader over any bytes.
#include "FuzzFiles.h"

#include "spine/Atlas.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    // Built from pointer and size, so a zero byte inside the input reaches the reader instead of
    // ending the text.
    spine::Atlas::createFromText(std::string(reinterpret_cast<const char*>(data), size), "", "fuzz.atlas",
                                 spine::Atlas::Pictures::Skip);
    fuzz_support::releaseAutoreleased();
    return 0;
}
