// tamberly-check DIR|ARCHIVE: a story's content against what the game assumes of it.
#include "tools/check/StoryArchive.h"
#include "tools/check/StoryCheck.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// Printed to stdout when asked for and to stderr after a bad call. The exit codes listed at its
// end are the ones main returns.
constexpr const char* USAGE =
    "usage: tamberly-check DIR|ARCHIVE\n"
    "\n"
    "Checks a story folder DIR (named storyN, laid out as the game unpacks it) or a story\n"
    "package ARCHIVE (storyN.zip, with its language packs storyNL.zip and page archives\n"
    "resources-largeN-P.zip beside it) against what the page loader, the tap rules and\n"
    "the story scene assume: object groups and properties, the JSON texts and their\n"
    "members, animations named by actions, every file named, the same string keys in\n"
    "every language, preload lists, gem types, track numbers, picture sizes, and the\n"
    "narrations' word timings (increasing, within the sound and the text, every word).\n"
    "Prints one line per problem, naming the file and the object.\n"
    "Exit status: 0 clean, 1 problems found, 2 bad arguments or unreadable input.\n";

// A fresh folder for an unpacked story, removed when the check ends.
class Scratch {
public:
    Scratch() {
        std::random_device random;
        // The random number keeps runs at the same time from unpacking into one another's folder.
        path_ = fs::temp_directory_path() / ("tamberly-check-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~Scratch() {
        // Passing an error code picks the overload that reports failure through it, as a
        // destructor must not throw. A folder that cannot be removed is left behind.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the first is still using
    // it.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // Anything starting with a dash is taken for an option. A folder with such a name can be given
    // as "./-name".
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const fs::path input = argv[1];
    try {
        std::vector<std::string> problems;
        if (fs::is_directory(input)) {
            problems = check::checkStory(input);
        } else if (fs::is_regular_file(input)) {
            // Must live until checkStory returns, since the files are read from there. The
            // problems are plain strings and outlast it.
            Scratch scratch;
            problems = check::checkStory(check::unpackStory(input, scratch.path()));
        } else {
            std::fprintf(stderr, "tamberly-check: %s: no such folder or archive\n", input.string().c_str());
            return 2;
        }
        // Problems go to stdout and the count to stderr, so the list can be piped on by itself.
        for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
        if (!problems.empty()) std::fprintf(stderr, "tamberly-check: %zu problems\n", problems.size());
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        // Unpacking and file system errors end here, with status 2 to set them apart from a story
        // that has problems.
        std::fprintf(stderr, "tamberly-check: %s\n", error.what());
        return 2;
    }
}
