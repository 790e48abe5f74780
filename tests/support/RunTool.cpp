/*
 * Runs a tool to its end and collects its exit status and output, in two ways. runTool() goes
 * through the shell and reads one merged stream from a pipe, while runToolApart() spawns the
 * program directly and sends each stream to its own scratch file, read back after the child has
 * ended.
 */
#include "support/RunTool.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

namespace testing_support {

std::pair<int, std::string> runTool(const std::string& tool, const std::string& arguments) {
    // The shell splits and expands the arguments, so callers quote whatever must stay one word.
    const std::string command = std::string(TAMBERLY_BIN_DIR) + "/" + tool + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    char buffer[512];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    const int status = pclose(pipe);
    // A tool ended by a signal gives -1; one the shell cannot find gives the shell's own 127.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

ToolOutput runToolApart(const std::string& tool, const std::vector<std::string>& arguments) {
    const TempDir scratch;
    const std::string program = std::string(TAMBERLY_BIN_DIR) + "/" + tool;
    const std::string out = scratch.str() + "out.txt";
    const std::string err = scratch.str() + "err.txt";
    // The casts only fit the char* signature; posix_spawn does not write to the strings.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ToolOutput run;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Both files must be read before scratch goes out of scope and removes them.
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

} // namespace testing_support
