// tamberly-inspect: what the game makes of an author's skeleton export or Tiled map,
// printed as JSON, read by the same readers the game uses.
#include "tools/inspect/MapReport.h"
#include "tools/inspect/SkeletonReport.h"

#include "spine/Atlas.h"
#include "spine/SkeletonJson.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TMXMap.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: tamberly-inspect skeleton FILE.json FILE.atlas [--pose ANIMATION TIME]\n"
    "       tamberly-inspect map FILE.tmx\n"
    "\n"
    "skeleton  prints the format version, bones, slots, skins (each attachment's kind),\n"
    "          constraints, each animation with its duration and the kinds of timelines\n"
    "          it keys, and the setup pose's bounding box. The atlas's picture pages are\n"
    "          not needed. With --pose, prints every bone's world transform\n"
    "          {\"bones\": [{\"name\", \"worldX\", \"worldY\", \"a\", \"b\", \"c\", \"d\"}]} after the\n"
    "          animation is applied at TIME seconds with every constraint, the skeleton\n"
    "          at the origin, y up.\n"
    "map       prints the map's sizes and properties and each object group with its\n"
    "          properties and objects: positions in the game's frame (y up, lower-left\n"
    "          corner), typed properties, templates resolved, polygon corners.\n"
    "\n"
    "What the readers report (parts read past, items left out) goes to standard error.\n"
    "A file that cannot be read is named with the place of the fault; the exit status\n"
    "is then 1 (2 for a wrong command line).\n";

int usageError(const std::string& message) {
    std::fprintf(stderr, "tamberly-inspect: %s\n%s", message.c_str(), USAGE);
    return 2;
}

// The readers' log lines (parts read past, items left out, what made a file
// unreadable, each naming the file and the place), passed on to standard error.
class Messages {
public:
    Messages() {
        previous_ = engine::setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
    ~Messages() { engine::setLogSink(previous_); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

private:
    engine::LogSink previous_;
};

int fail(const std::string& file, const std::string& why) {
    std::fprintf(stderr, "tamberly-inspect: %s: %s\n", file.c_str(), why.c_str());
    return 1;
}

// Files are found as given, relative to the working folder.
std::string absolute(const std::string& file) {
    return std::filesystem::absolute(file).lexically_normal().string();
}

bool readable(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

int inspectSkeleton(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2 && arguments.size() != 5) return usageError("skeleton needs FILE.json FILE.atlas");
    std::optional<inspect::PoseRequest> pose;
    if (arguments.size() == 5) {
        if (arguments[2] != "--pose") return usageError("unknown option " + arguments[2]);
        char* end = nullptr;
        errno = 0;
        const float time = std::strtof(arguments[4].c_str(), &end);
        if (arguments[4].empty() || *end != '\0' || errno != 0 || !std::isfinite(time)) {
            return usageError("--pose needs a time in seconds, not \"" + arguments[4] + "\"");
        }
        pose = inspect::PoseRequest{arguments[3], time};
    }
    const std::string json = absolute(arguments[0]);
    const std::string atlasFile = absolute(arguments[1]);
    for (const std::string& file : {json, atlasFile}) {
        if (!readable(file)) return fail(file, "no such file");
    }

    Messages messages;
    const std::unique_ptr<spine::Atlas> atlas =
        spine::Atlas::createFromFile(atlasFile, spine::Atlas::Pictures::Skip);
    if (!atlas) return fail(atlasFile, "cannot be read");
    const std::shared_ptr<spine::SkeletonData> data = spine::SkeletonJson(*atlas).readFile(json);
    if (!data) return fail(json, "cannot be read");
    std::string report, error;
    if (!inspect::skeletonReport(*data, pose, report, error)) return fail(json, error);
    std::printf("%s\n", report.c_str());
    return 0;
}

int inspectMap(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return usageError("map needs one FILE.tmx");
    const std::string file = absolute(arguments[0]);
    if (!readable(file)) return fail(file, "no such file");
    Messages messages;
    const engine::RefPtr<engine::TMXMap> map(engine::TMXMap::create(file));
    // No frame loop here to let autoreleased objects go: the map is held above.
    engine::AutoreleasePool::getInstance()->clear();
    if (!map) return fail(file, "cannot be read");
    std::printf("%s\n", inspect::mapReport(*map).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
    }
    if (arguments.empty()) return usageError("which kind of file: skeleton or map?");
    const std::string command = arguments.front();
    arguments.erase(arguments.begin());
    if (command == "skeleton") return inspectSkeleton(arguments);
    if (command == "map") return inspectMap(arguments);
    return usageError("unknown command " + command);
}
