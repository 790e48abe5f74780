// Skeleton JSON over any bytes, against an atlas with one region per common name.
#include "FuzzFiles.h"

#include "spine/Atlas.h"
#include "spine/SkeletonJson.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    // Static, so the atlas is parsed on the first input only and shared by the later ones. Its two
    // regions lie side by side: body spans x 0 to 32, head 32 to 64.
    static const std::unique_ptr<spine::Atlas> atlas = spine::Atlas::createFromText(
        "page.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
        "body\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n"
        "head\n  rotate: false\n  xy: 32, 0\n  size: 32, 32\n  orig: 32, 32\n  offset: 0, 0\n  index: -1\n",
        "", "fuzz.atlas", spine::Atlas::Pictures::Skip);
    spine::SkeletonJson reader(*atlas);
    // The explicit size keeps zero bytes in the text.
    reader.readText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
    fuzz_support::releaseAutoreleased();
    return 0;
}
