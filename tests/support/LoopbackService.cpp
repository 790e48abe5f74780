/*
 * Runs a tool as a child process with its standard output sent to a file, then polls that file
 * until its first line names the port. The constructor reports failure only through its fields:
 * pid_ is -1 if the child did not start or has ended, and port_ stays 0 if no port was read by the
 * deadline. Later calls read the same file again, and the destructor ends the child through
 * stop().
 */
#include "support/LoopbackService.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace testing_support {

namespace {
std::string outputFile(const TempDir& folder) { return folder.str() + "output.txt"; }
} // namespace

LoopbackService::LoopbackService(const std::string& tool, const std::vector<std::string>& arguments) {
    const std::string program = std::string(TAMBERLY_BIN_DIR) + "/" + tool;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so words must not change until the spawn is
    // done.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile(output_).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ < 0) return;

    // A deadline against a service that never comes up, not a speed check.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const std::string prefix = "listening on 127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(outputFile(output_));
        std::string line;
        if (std::getline(in, line) && in && line.rfind(prefix, 0) == 0) {
            port_ = std::stoi(line.substr(prefix.size()));
            return;
        }
        // With WNOHANG this returns 0 while the child runs. Once it has ended it is reaped here,
        // and pid_ is cleared so that stop() does not signal a number the system may reuse.
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

LoopbackService::~LoopbackService() { stop(); }

std::string LoopbackService::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<std::string> LoopbackService::outputLines() const {
    std::ifstream in(outputFile(output_));
    std::vector<std::string> lines;
    std::string line;
    // Drops the "listening on" line.
    std::getline(in, line);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

void LoopbackService::stop() {
    // Makes a second call harmless, and keeps -1 from kill(), where it would mean every process we
    // may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

} // namespace testing_support
