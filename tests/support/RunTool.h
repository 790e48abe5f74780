#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Runs one of our tools from TAMBERLY_BIN_DIR with the arguments (a shell word list)
// until it ends: its exit status and what it printed on both streams.
std::pair<int, std::string> runTool(const std::string& tool, const std::string& arguments);

struct ToolOutput {
    int status = -1;  // -1 when the tool could not start or did not exit by itself
    std::string out;
    std::string err;
};

// The same with each argument passed as it stands (no shell), the two streams apart.
ToolOutput runToolApart(const std::string& tool, const std::vector<std::string>& arguments);

} // namespace testing_support
