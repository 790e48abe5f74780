/*
 * Turns the command line into an Options value, or prints the reason and the usage and gives
 * nothing. The defaults are set first and each flag then overwrites its own field, so the last of
 * a repeated flag wins.
 */
#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

std::string defaultPackageDir() {
    // The package folder beside the program's bin/ folder.
    std::error_code error;
    // The link names the running binary: /opt/game/bin/tamberly gives /opt/game/package, whatever
    // the working directory.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "package";
    return (program.parent_path().parent_path() / "package").string();
}

bool parseCount(const char* text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // Refuses text without digits ("x"), trailing characters ("12x") and negative numbers. The
    // upper bound keeps the cast within int and also catches overflow, where strtol returns
    // LONG_MAX. The value is left untouched on refusal.
    if (end == text || *end != '\0' || parsed < 0 || parsed > 100000000) return false;
    value = static_cast<int>(parsed);
    return true;
}

} // namespace

const char* Options::usage() {
    return "usage: tamberly [--headless] [--package DIR] [--data DIR] [--settings FILE]\n"
           "                [--script FILE|-] [--shots DIR] [--frames N]\n"
           "                [--story N --page P]\n";
}

std::optional<Options> Options::parse(int argc, char** argv) {
    Options options;
    options.packageDir = defaultPackageDir();
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--package" && hasValue) {
            options.packageDir = argv[++i];
        } else if (flag == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (flag == "--settings" && hasValue) {
            options.settingsFile = argv[++i];
        } else if (flag == "--script" && hasValue) {
            options.scriptFile = argv[++i];
        } else if (flag == "--shots" && hasValue) {
            // For numeric flags the condition has already parsed the next argument, so the body
            // only steps over it. A bad number falls through to the error branch.
            options.shotsDir = argv[++i];
        } else if (flag == "--frames" && hasValue && parseCount(argv[i + 1], options.frames)) {
            ++i;
        } else if (flag == "--story" && hasValue && parseCount(argv[i + 1], options.story) && options.story > 0) {
            ++i;
        } else if (flag == "--page" && hasValue && parseCount(argv[i + 1], options.page) && options.page > 0) {
            ++i;
        } else {
            std::fprintf(stderr, "tamberly: unknown or incomplete option %s\n%s", argv[i], usage());
            return std::nullopt;
        }
    }
    // Both fields start at 0 and are accepted only above 0, so this is true when just one of the
    // two was given.
    if ((options.story > 0) != (options.page > 0)) {
        std::fprintf(stderr, "tamberly: --story and --page go together\n%s", usage());
        return std::nullopt;
    }
    return options;
}
