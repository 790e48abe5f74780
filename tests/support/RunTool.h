#pragma once

#include <string>
#include <utility>

namespace testing_support {

// Runs one of our tools from TAMBERLY_BIN_DIR with the arguments (a shell word list)
// until it ends: its exit status and what it printed on both streams.
std::pair<int, std::string> runTool(const std::string& tool, const std::string& arguments);

} // namespace testing_support
