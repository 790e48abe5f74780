// From the start of the game's process to the stage map's first presented frame, as
// the windowed program runs its frames: real frame times, paced to 60 a second (on the
// offscreen surface, with the null audio device). Each run is a fresh process: this
// program starts itself again with the moment it did so, and the child reports how long
// after that moment the frame holding the map was presented. Median of several runs
// over a fresh data folder each; the first run, which warms the file cache, is not
// counted.
//
//   build/bin/bench_startup [runs]

#include "support/HeadlessGame.h"
#include "support/Measure.h"

#include "app/StoryApp.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr double GIVE_UP_SECONDS = 20;

// The child: the game launched as the program does, then the window's frame loop until
// a presented frame shows the map. Prints seconds since `started` and the frame count.
int runChild(double started) {
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;
    nativeStartHook();
    engine::Application* application = engine::Application::getInstance();
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    auto* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return 1;
    int frames = 0;
    double last = bench::wallSeconds();
    double shown = -1;
    while (shown < 0 && bench::wallSeconds() - started < GIVE_UP_SECONDS && view->pollEvents()) {
        const double now = bench::wallSeconds();
        director->mainLoop(static_cast<float>(std::min(0.1, now - last)));
        last = now;
        ++frames;
        if (director->getRunningScene()->getChildByName("stageLayer")) shown = bench::wallSeconds() - started;
        const double spent = bench::wallSeconds() - now;
        const double interval = director->getAnimationInterval();
        if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
    }
    std::printf("%.6f %d\n", shown, frames);
    engine::AudioEngine::end();
    director->reset();
    std::filesystem::remove_all(data);
    return shown < 0 ? 1 : 0;
}

// Starts this program as a child and reads what it reports; false when it fails.
bool runOnce(const char* self, double& seconds, int& frames) {
    char startedText[32];
    std::snprintf(startedText, sizeof startedText, "%.6f", bench::wallSeconds());
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char child[] = "--child";
    char* arguments[] = {const_cast<char*>(self), child, startedText, nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::FILE* report = fdopen(out[0], "r");
    const bool read = report && std::fscanf(report, "%lf %d", &seconds, &frames) == 2;
    if (report) std::fclose(report);
    int status = 0;
    waitpid(pid, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return runChild(std::atof(argv[2]));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<double> times;
    std::vector<int> frameCounts;
    for (int run = 0; run <= runs; ++run) {
        double seconds = 0;
        int frames = 0;
        if (!runOnce(self.c_str(), seconds, frames)) {
            std::fprintf(stderr, "bench_startup: a run failed\n");
            return 1;
        }
        if (run == 0) continue;
        times.push_back(seconds);
        frameCounts.push_back(frames);
    }
    std::sort(times.begin(), times.end());
    std::sort(frameCounts.begin(), frameCounts.end());
    bench::goal("startup", "window", "process start to the map's first frame", times[times.size() / 2] * 1000, "ms", 500);
    bench::row("startup", "window", "frames until the map", frameCounts[frameCounts.size() / 2], "");
    return 0;
}
