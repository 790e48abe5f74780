#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzz targets' one scratch folder: readers that take a file name get the
// fuzzer's bytes written there first.
namespace fuzz_support {

// The scratch folder, made once per process, ending in "/".
const std::string& scratchFolder();
// Writes the bytes to `name` inside the scratch folder (making its folders) and
// returns the full path.
std::string writeScratch(const std::string& name, const std::uint8_t* data, std::size_t size);
// Releases what the input made autoreleased, as the game's frame loop does each frame.
void releaseAutoreleased();
// Quiets the engine's log, which would otherwise print a line for nearly every input.
void silenceLog();

} // namespace fuzz_support
