#pragma once

#include <optional>
#include <string>

// How the program was asked to run.
struct Options {
    bool headless = false;
    std::string packageDir;
    std::string dataDir;     // empty: FileUtils's own per-user default
    std::string settingsFile; // empty: "tamberly.json" in the writable directory, when present
    std::string scriptFile;  // "-" for standard input
    std::string shotsDir = ".";
    int frames = -1;         // headless without a script: frames to run
    int story = 0;           // with page: start on that page instead of the loading scene
    int page = 0;

    // Null after printing what is wrong to standard error.
    static std::optional<Options> parse(int argc, char** argv);
    static const char* usage();
};
