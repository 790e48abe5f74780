// Picture decoding under both names the game uses, before anything reaches the GPU.
#include "FuzzFiles.h"

#include "engine/render/PictureDecoder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::vector<std::uint8_t> bytes(data, data + size);
    engine::PictureDecoder::decode("fuzz.png", bytes);
    engine::PictureDecoder::decode("fuzz.jpg", bytes);
    fuzz_support::releaseAutoreleased();
    return 0;
}
