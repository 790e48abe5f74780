#include "support/RunTool.h"

#include <sys/wait.h>

#include <cstdio>

namespace testing_support {

std::pair<int, std::string> runTool(const std::string& tool, const std::string& arguments) {
    const std::string command = std::string(TAMBERLY_BIN_DIR) + "/" + tool + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[512];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

} // namespace testing_support
