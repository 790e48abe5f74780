// The demo story's pages, opened as a reader reaches them (the first straight from the
// launch, each later one by turning the page, through the fade), idle:
// - what a frame costs once a page has settled: main-thread CPU time and frame time
//   (the allocation counter's walk up the stack is in them);
// - heap allocations, ours and the GL driver's apart (support/AllocationCounter), over
//   300 frames paced at 60 a second while the narration plays and the read-along
//   lights its words one after another, then 600 idle ones, the narration over and a
//   page sound ending among them: goal 0 of ours over all 900;
// - the heap a page takes: the most it held while the page was built, faded in and
//   shown, over the heap of an empty window, beside the decoded bytes of the pictures the
//   page lists: goal at most 2 times, for the heap outside the GL driver; the driver's
//   share (its copies of the textures, its shader compiler) is shown apart, and so is
//   the resident size, which holds both and the pages of code the process has touched.
//
//   build/bin/bench_page_frame [frames]
//
// With TAMBERLY_TRACE_ALLOCATIONS set, the call stack of each of our allocations in
// those frames goes to standard error.

#include "support/AllocationCounter.h"
#include "support/HeadlessGame.h"
#include "support/Measure.h"

#include "app/Config.h"
#include "app/StoryApp.h"
#include "content/ContentLayout.h"
#include "content/readPreloadList.h"
#include "story/DescriptionLayer.h"
#include "story/StoryUI.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int STORY = 1;
constexpr int PAGES = 3;
constexpr int IDLE_FRAMES = 600;
constexpr int READING_FRAMES = 300;

// Resident and peak resident size of the process, in bytes.
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) * 1024;
    }
    return 0;
}

void resetResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Frames at the window's pace, 60 a second, so that sounds end among them as they do
// for a reader.
void pacedFrames(engine::FrameDriver& driver, int frames, const std::function<void()>& afterEach = {}) {
    double next = bench::wallSeconds();
    for (int i = 0; i < frames; ++i) {
        driver.frames(1);
        if (afterEach) afterEach();
        next += engine::FrameDriver::FRAME_TIME;
        const double wait = next - bench::wallSeconds();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
}

// The description panel of the page shown, if any.
const DescriptionLayer* findPanel(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* panel = dynamic_cast<const DescriptionLayer*>(node)) return panel;
    for (engine::Node* child : node->getChildren()) {
        if (const DescriptionLayer* panel = findPanel(child)) return panel;
    }
    return nullptr;
}

double megabytes(std::uint64_t bytes) {
    return static_cast<double>(bytes) / 1e6;
}

double pictureBytes(int page) {
    const std::string folder = ContentLayout::pageFolder(STORY, page);
    double bytes = 0;
    for (const std::string& name : readPreloadList(folder + "resource.jsn", "resource", MissingList::Quiet)) {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(folder + "resources-large/" + name);
        bytes += static_cast<double>(engine::PictureDecoder::decode(path).pixels.size());
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    // Where the idle frames' allocations of ours come from, should there be any.
    const bool traceIdle = std::getenv("TAMBERLY_TRACE_ALLOCATIONS") != nullptr;
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;

    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    director->setOpenGLView(view);
    director->runWithScene(engine::Scene::create());
    engine::FrameDriver driver;
    driver.frames(10);
    const double emptyResident = statusBytes("VmRSS");
    const bench::Heap empty = bench::bytesInUse();
    bench::row("page_frame", "empty window", "heap, ours", megabytes(empty.ours), "MB");
    bench::row("page_frame", "empty window", "heap, driver's", megabytes(empty.driver), "MB");
    bench::row("page_frame", "empty window", "resident size", emptyResident / 1e6, "MB");

    nativeStartHook();
    auto* application = static_cast<StoryApp*>(engine::Application::getInstance());
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    driver.frames(10);
    const bench::Heap launched = bench::bytesInUse();
    bench::row("page_frame", "launched game", "heap over empty window, ours", megabytes(launched.ours - empty.ours), "MB");
    bench::row("page_frame", "launched game", "heap over empty window, driver's",
               megabytes(launched.driver - empty.driver), "MB");
    for (int page = 1; page <= PAGES; ++page) {
        const std::string name = "story " + std::to_string(STORY) + " page " + std::to_string(page);
        driver.frames(10);
        bench::resetPeak();
        resetResidentPeak();
        if (page == 1) {
            application->previewPage(STORY, page);
        } else {
            auto* overlay = static_cast<StoryUI*>(
                engine::Director::getInstance()->getRunningScene()->getChildByTag(StoryUI::TAG));
            if (!overlay) return 1;
            overlay->goToNextStory();
        }
        // The fade from the page before, if any, and the description panel's slide.
        pacedFrames(driver, 180);
        const bench::FrameTiming timing = bench::measureFrames(frames, [&] { driver.frames(1); }, [] { glFinish(); });

        // While the narration plays, the read-along lights each word as it is spoken.
        const DescriptionLayer* panel = findPanel(director->getRunningScene());
        const WordTiming* lit = nullptr;
        int litWords = 0;
        // Made before the count starts: it holds more than a std::function keeps in place.
        const std::function<void()> countLitWords = [&] {
            const WordTiming* now = panel ? panel->getLitWord() : nullptr;
            if (now && now != lit) ++litWords;
            lit = now;
        };
        const bench::Heap beforeReading = bench::allocationsSoFar();
        bench::traceOurAllocations(traceIdle);
        pacedFrames(driver, READING_FRAMES, countLitWords);
        bench::traceOurAllocations(false);
        const bench::Heap reading = bench::allocationsSoFar() - beforeReading;

        // Idle: the narration over (stopped here rather than waited for), a page sound
        // that ends among the counted frames.
        auto* audio = engine::AudioEngine::getInstance();
        audio->stop(application->session().config().narrationId);
        pacedFrames(driver, 30);
        const int ending = audio->play2d(ContentLayout::pageFolder(STORY, page) + "sounds/intro.mp3");
        driver.frames(1);
        const bench::Heap before = bench::allocationsSoFar();
        bench::traceOurAllocations(traceIdle);
        pacedFrames(driver, IDLE_FRAMES);
        bench::traceOurAllocations(false);
        const bench::Heap made = bench::allocationsSoFar() - before;
        const bool ended = audio->getState(ending) == engine::AudioEngine::AudioState::Error;

        const bench::Heap peak = bench::peakBytes();
        const double peakResident = statusBytes("VmHWM");
        const double pictures = pictureBytes(page);
        bench::row("page_frame", name, "main-thread CPU/frame", timing.threadCpuMilliseconds, "ms");
        bench::row("page_frame", name, "frame time", timing.wallMilliseconds, "ms");
        bench::goal("page_frame", name,
                    "our allocations in " + std::to_string(READING_FRAMES) + " frames read along and " +
                        std::to_string(IDLE_FRAMES) + " idle",
                    static_cast<double>(reading.ours + made.ours), "", 0);
        bench::row("page_frame", name, "driver allocations/frame", static_cast<double>(made.driver) / IDLE_FRAMES, "");
        bench::row("page_frame", name,
                   "our allocations in " + std::to_string(READING_FRAMES) + " frames of narration read along",
                   static_cast<double>(reading.ours), "");
        bench::row("page_frame", name, "words lit in those frames", litWords, "");
        bench::row("page_frame", name, "our allocations in " + std::to_string(IDLE_FRAMES) + " idle frames",
                   static_cast<double>(made.ours), "");
        bench::row("page_frame", name, "a sound ended in those frames", ended ? 1 : 0, "");
        bench::row("page_frame", name, "decoded page pictures", pictures / 1e6, "MB");
        bench::row("page_frame", name, "peak heap over empty window, ours", megabytes(peak.ours - empty.ours), "MB");
        bench::goal("page_frame", name, "peak heap over empty window / pictures, ours",
                    static_cast<double>(peak.ours - empty.ours) / pictures, "x", 2);
        bench::row("page_frame", name, "peak heap over empty window, driver's", megabytes(peak.driver - empty.driver), "MB");
        bench::row("page_frame", name, "peak heap over empty window / pictures, driver's",
                   static_cast<double>(peak.driver - empty.driver) / pictures, "x");
        bench::row("page_frame", name, "peak resident over empty window", (peakResident - emptyResident) / 1e6, "MB");
    }
    engine::AudioEngine::end();
    director->reset();
    director->setOpenGLView(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
