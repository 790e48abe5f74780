#include "ScriptRunner.h"

#include "SceneDump.h"

#include "engine/base/Log.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Termination.h"
#include "engine/platform/TextInput.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Reads count numbers and nothing after them.
bool readNumbers(std::istringstream& in, std::vector<float>& numbers, int count) {
    for (int i = 0; i < count; ++i) {
        float value = 0;
        if (!(in >> value)) return false;
        numbers.push_back(value);
    }
    std::string rest;
    return !(in >> rest);
}

// A file name inside the shots folder: one plain path component, so that a script
// cannot write elsewhere ("../x", "/tmp/x") or to a hidden file.
bool readName(std::istringstream& in, std::string& name) {
    std::string rest;
    if (!(in >> name) || (in >> rest)) return false;
    return name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

// More frames than this is a typing slip, and would not fit an int.
constexpr long MAX_FRAMES = 100000000;
constexpr float MAX_SECONDS = MAX_FRAMES / 60.f;
// No command comes near this; a longer line is not a script (an endless stream, say).
constexpr std::size_t MAX_LINE = 64 * 1024;

// A whole number of frames and nothing after it; fractions and exponents are refused
// rather than rounded.
bool readCount(std::istringstream& in, long& count) {
    std::string word, rest;
    if (!(in >> word) || (in >> rest)) return false;
    char* end = nullptr;
    errno = 0;
    count = std::strtol(word.c_str(), &end, 10);
    return errno == 0 && end != word.c_str() && *end == '\0' && count >= 0 && count <= MAX_FRAMES;
}

enum class LineRead { Line, End, TooLong };

LineRead readLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::int_type c;
    while ((c = in.get()) != std::istream::traits_type::eof()) {
        if (c == '\n') return LineRead::Line;
        if (line.size() == MAX_LINE) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

// Headless frames outrun real time, so a script waits for the network and the game's
// own work (an unpacking on its worker) by running frames until every transfer has
// been delivered and the game is idle with its results handled (and one more frame for
// what the deliveries posted), at most for the given real time.
void settle(engine::FrameDriver& driver, float seconds, const std::function<bool()>& busy) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while ((engine::network::transfersInFlight() > 0 || busy()) && std::chrono::steady_clock::now() < deadline) {
        driver.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    driver.frames(1);
}

} // namespace

ScriptRunner::ScriptRunner(std::string shotsDir, std::function<bool()> busy)
    : shotsDir_(std::move(shotsDir)), busy_(std::move(busy)) {
    if (!shotsDir_.empty() && shotsDir_.back() != '/') shotsDir_ += '/';
    // Only shots read pixels, and a shot draws its own frame.
    engine::Director::getInstance()->setDrawsFrames(false);
}

int ScriptRunner::run(std::istream& script) {
    std::string line;
    int number = 0;
    for (;;) {
        if (const int signal = engine::terminationSignal()) return 128 + signal;
        const LineRead read = readLine(script, line);
        if (read == LineRead::End) break;
        ++number;
        if (read == LineRead::TooLong) {
            std::fprintf(stderr, "script line %d: longer than %zu bytes\n", number, MAX_LINE);
            return 2;
        }
        const auto comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        bool quit = false;
        if (!execute(line, quit)) {
            std::fprintf(stderr, "script line %d: %s\n", number, line.c_str());
            return 2;
        }
        // The game itself may ask to end (the back key pressed twice on the map).
        if (quit || engine::Application::isQuitRequested()) break;
    }
    if (const int signal = engine::terminationSignal()) return 128 + signal;
    return 0;
}

bool ScriptRunner::execute(const std::string& line, bool& quit) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    std::vector<float> n;
    std::string name;

    if (command == "frames") {
        long count = 0;
        if (!readCount(in, count)) return false;
        driver_.frames(static_cast<int>(count));
    } else if (command == "wait") {
        if (!readNumbers(in, n, 1) || n[0] < 0 || n[0] > MAX_SECONDS) return false;
        driver_.wait(n[0]);
    } else if (command == "settle") {
        float seconds = 30;
        if (!(in >> std::ws).eof()) {
            if (!readNumbers(in, n, 1) || n[0] < 0 || n[0] > MAX_SECONDS) return false;
            seconds = n[0];
        }
        settle(driver_, seconds, busy_);
    } else if (command == "tap") {
        if (!readNumbers(in, n, 2)) return false;
        driver_.tap({n[0], n[1]});
    } else if (command == "drag") {
        if (!readNumbers(in, n, 5) || n[4] < 0 || n[4] > MAX_SECONDS) return false;
        driver_.drag({n[0], n[1]}, {n[2], n[3]}, n[4]);
    } else if (command == "key") {
        if (!readName(in, name) || name != "back") return false;
        driver_.key(engine::KeyCode::Back);
    } else if (command == "type") {
        std::string text;
        std::getline(in >> std::ws, text);
        engine::TextInput::getInstance()->insertText(text);
    } else if (command == "shot") {
        if (!readName(in, name)) return false;
        return writeShot(name);
    } else if (command == "tree") {
        if (!readName(in, name)) return false;
        return writeFile(name, ".json", dumpSceneTree(engine::Director::getInstance()->getRunningScene()));
    } else if (command == "store") {
        if (!readName(in, name)) return false;
        return writeFile(name, ".json", dumpStore());
    } else if (command == "quit") {
        std::string rest;
        if (in >> rest) return false;
        quit = true;
    } else {
        return false;
    }
    return true;
}

bool ScriptRunner::writeFile(const std::string& name, const std::string& extension,
                             const std::string& contents) const {
    auto* files = engine::FileUtils::getInstance();
    files->createDirectory(shotsDir_);
    return files->writeStringToFile(contents, shotsDir_ + name + extension);
}

bool ScriptRunner::writeShot(const std::string& name) const {
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return false;
    director->drawScene();
    std::vector<std::uint8_t> pixels = view->readPixels();
    const engine::Size size = view->getFrameSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Encoded in memory and then written like every other file, so that a full disk
    // fails the command instead of leaving a cut-off picture behind. A PNG of raw
    // rows is never much larger than the rows themselves.
    std::vector<std::uint8_t> png(pixels.size() + static_cast<std::size_t>(height) + 64 * 1024);
    SDL_RWops* memory = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    const bool encoded = memory && IMG_SavePNG_RW(surface, memory, 0) == 0;
    if (encoded) png.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
    if (memory) SDL_RWclose(memory);
    SDL_FreeSurface(surface);
    const std::string path = shotsDir_ + name + ".png";
    if (!encoded) {
        engine::log("shot: cannot encode %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    engine::FileUtils::getInstance()->createDirectory(shotsDir_);
    return engine::FileUtils::getInstance()->writeDataToFile(png, path);
}
