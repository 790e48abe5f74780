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

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// Printed to standard output for --help and to standard error after a usage mistake. It also
// describes the JSON that writePose produces, so a key added or renamed there has to be changed
// here too.
constexpr const char* USAGE =
    "usage: tamberly-inspect skeleton FILE.json FILE.atlas [--pose ANIMATION TIME] [--skin NAME]\n"
    "       tamberly-inspect map FILE.tmx\n"
    "\n"
    "skeleton  prints the format version, bones, slots, skins (each attachment's kind),\n"
    "          constraints, each animation with its duration and the kinds of timelines\n"
    "          it keys, and the setup pose's bounding box. The atlas's picture pages are\n"
    "          not needed. --skin wears that skin, or several separated by commas,\n"
    "          combined as a page's \"skin\" property combines them.\n"
    "          With --pose, prints the posed skeleton after the animation is applied at\n"
    "          TIME seconds with every constraint (played at 60 frames a second from 0\n"
    "          when the skeleton has physics, as the game plays it, up to an hour of\n"
    "          frames), the skeleton at the origin, y up:\n"
    "            {\"bones\": [{\"name\", \"worldX\", \"worldY\", \"a\", \"b\", \"c\", \"d\"}],\n"
    "             \"slots\": [{\"name\", \"drawOrder\", \"color\": [r, g, b, a],\n"
    "                        \"dark\": [r, g, b] or null, \"attachment\", \"type\",\n"
    "                        \"vertices\": [[x, y], ...]}]}\n"
    "          A bone's matrix is in the engine's layout: a point (x, y) of the bone lies\n"
    "          at (a*x + c*y + worldX, b*x + d*y + worldY). The skeleton format's own\n"
    "          runtimes name them the other way round (x' = a*x + b*y): their b is this c\n"
    "          and their c is this b. Slots come in the data's order; \"drawOrder\" is\n"
    "          the slot's place from the back (0) to the front. \"vertices\" are the\n"
    "          shown attachment's vertices in skeleton space after deform and weights\n"
    "          (a region's four corners; none while its bone is inactive).\n"
    "map       prints the map's sizes and properties, its tilesets, its tile and image\n"
    "          layers (listed: the game draws neither), what it names but lacks\n"
    "          (\"problems\": a tileset's file, a picture), and each object group with its\n"
    "          properties and objects: positions in the game's frame (y up, lower-left\n"
    "          corner), typed properties, templates resolved, polygon corners, a tile\n"
    "          object's flip bits and picture (\"tile\"), a text object's look.\n"
    "\n"
    "What the readers report (parts read past, items left out) goes to standard error.\n"
    "A file that cannot be read is named with the place of the fault; the exit status\n"
    "is then 1 (2 for a wrong command line).\n";

// Returns the exit status, so that a caller can report and leave in one statement. The 2 marks a
// wrong command line, as against the 1 of fail() for a file that could not be used.
int usageError(const std::string& message) {
    std::fprintf(stderr, "tamberly-inspect: %s\n%s", message.c_str(), USAGE);
    return 2;
}

// The readers' log lines (parts read past, items left out, what made a file
// unreadable, each naming the file and the place), passed on to standard error.
class Messages {
public:
    // Must exist before a reader runs, or its lines go to the sink set earlier. Standard error
    // keeps them out of the JSON on standard output.
    Messages() {
        previous_ = engine::setLogSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
    // Puts back the sink that was in place before, on each way out of the function that holds the
    // object, early returns included.
    ~Messages() { engine::setLogSink(previous_); }
    // A copy would restore the sink a second time, when its own life ended, so copying is ruled
    // out.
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

// The overload taking an error code answers false where the other would throw. A folder is refused
// as well. The file is not opened, so one that exists but cannot be read gets past here and is
// reported by its reader.
bool readable(const std::string& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// "a, b" → {"a", "b"}: the names of --skin, spaces around each left out.
std::vector<std::string> skinNames(const std::string& list) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    // The bound is inclusive so that the step past the last name ends the loop. For "a, b", of
    // size 4, the first round takes 0 to 1, the second starts at 2, finds no comma and takes up to
    // 4, and begin becomes 5. After a trailing comma one more round yields an empty name, which is
    // dropped.
    while (begin <= list.size()) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        std::string name = list.substr(begin, end - begin);
        // When a name is nothing but blanks the search finds no position and the erase clears it
        // whole. The next line then computes npos + 1, which wraps to 0, and erases from the start
        // of an empty string, which is allowed.
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!name.empty()) names.push_back(std::move(name));
        begin = end + 1;
    }
    return names;
}

// The whole command line is checked before a file is touched, so a wrong option gives status 2
// even when the files are missing as well.
int inspectSkeleton(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[0].starts_with("--") || arguments[1].starts_with("--")) {
        return usageError("skeleton needs FILE.json FILE.atlas");
    }
    std::optional<inspect::PoseRequest> pose;
    std::vector<std::string> skins;
    // The loop has no step of its own: each option moves the index past itself and its values, 3
    // places for --pose and 2 for --skin. An option given twice takes the later values.
    for (std::size_t i = 2; i < arguments.size();) {
        const std::string& option = arguments[i];
        if (option == "--pose") {
            if (i + 2 >= arguments.size()) return usageError("--pose needs ANIMATION TIME");
            const std::string& written = arguments[i + 2];
            char* end = nullptr;
            // strtof sets errno on a range error but does not clear it, so an old value would be
            // taken for a failure.
            errno = 0;
            const float time = std::strtof(written.c_str(), &end);
            // Each test catches something the others let through: an empty text stops right at its
            // end, "1.5s" stops at the "s", a number out of range sets errno, and "nan" and "inf"
            // are read without complaint. A negative time passes here and is raised to 0 by
            // skeletonReport.
            if (written.empty() || *end != '\0' || errno != 0 || !std::isfinite(time)) {
                return usageError("--pose needs a time in seconds, not \"" + written + "\"");
            }
            pose = inspect::PoseRequest{arguments[i + 1], time};
            i += 3;
        } else if (option == "--skin") {
            if (i + 1 >= arguments.size()) return usageError("--skin needs a skin's NAME");
            skins = skinNames(arguments[i + 1]);
            if (skins.empty()) return usageError("--skin needs a skin's NAME");
            i += 2;
        } else {
            return usageError("unknown option " + option);
        }
    }
    const std::string json = absolute(arguments[0]);
    const std::string atlasFile = absolute(arguments[1]);
    for (const std::string& file : {json, atlasFile}) {
        if (!readable(file)) return fail(file, "no such file");
    }

    Messages messages;
    // The reader below resolves attachments against this atlas. Being declared first, it is
    // destroyed after the data.
    const std::unique_ptr<spine::Atlas> atlas =
        spine::Atlas::createFromFile(atlasFile, spine::Atlas::Pictures::Skip);
    if (!atlas) return fail(atlasFile, "cannot be read");
    const std::shared_ptr<spine::SkeletonData> data = spine::SkeletonJson(*atlas).readFile(json);
    if (!data) return fail(json, "cannot be read");
    std::string report, error;
    if (!inspect::skeletonReport(*data, skins, pose, report, error)) return fail(json, error);
    // Printed only once the report is complete, so a failed run leaves standard output empty.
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
    // A copy, not a reference: the erase on the next line moves the other arguments forward into
    // this place.
    const std::string command = arguments.front();
    arguments.erase(arguments.begin());
    if (command == "skeleton") return inspectSkeleton(arguments);
    if (command == "map") return inspectMap(arguments);
    return usageError("unknown command " + command);
}
