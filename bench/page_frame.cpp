// The demo story's pages, opened as a reader reaches them (the first straight from the
// launch, each later one by turning the page, through the fade), idle: what a frame
// costs once a page has settled (main-thread CPU time, frame time, heap allocations split
// into ours and the driver's) and the memory a page takes: its peak resident size over
// that of an empty window (and over the resident size just before the page opened),
// beside the decoded bytes of the pictures the page lists. The resident size counts the
// pages of shared libraries the process has touched, most of them the software
// rasteriser's shader compiler (LLVM), which pages in more of its code as a page needs
// more shader variants; the anonymous part alone (heap, the driver's own buffers,
// textures) is sampled every frame while the page is built and settles, and shown apart:
// at its peak and once settled, with what the launch adds before any page (the shader
// compiler's first programs, fonts, texts) and what building the page adds before its
// first frame (its pictures decoded, sounds, skeletons).
//
//   build/bin/bench_page_frame [frames]

#include "support/AllocationCounter.h"
#include "support/HeadlessGame.h"
#include "support/Measure.h"

#include "app/StoryApp.h"
#include "content/ContentLayout.h"
#include "content/readPreloadList.h"
#include "story/StoryUI.h"

#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameDriver.h"
#include "engine/render/GLView.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int STORY = 1;
constexpr int PAGES = 3;

// Resident and peak resident size of the process, in bytes.
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) * 1024;
    }
    return 0;
}

// The anonymous resident size at its highest over frames, read after each one.
double peakAnonymousOver(engine::FrameDriver& driver, int frames) {
    double peak = statusBytes("RssAnon");
    for (int i = 0; i < frames; ++i) {
        driver.frames(1);
        peak = std::max(peak, statusBytes("RssAnon"));
    }
    return peak;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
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
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;

    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    director->setOpenGLView(view);
    director->runWithScene(engine::Scene::create());
    engine::FrameDriver driver;
    driver.frames(10);
    const double emptyWindow = statusBytes("VmRSS");
    const double emptyWindowAnonymous = statusBytes("RssAnon");
    bench::row("page_frame", "empty window", "resident size", emptyWindow / 1e6, "MB");
    bench::row("page_frame", "empty window", "anonymous resident size", emptyWindowAnonymous / 1e6, "MB");

    nativeStartHook();
    auto* application = static_cast<StoryApp*>(engine::Application::getInstance());
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    driver.frames(10);
    bench::row("page_frame", "launched game", "anonymous over empty window",
               (statusBytes("RssAnon") - emptyWindowAnonymous) / 1e6, "MB");
    for (int page = 1; page <= PAGES; ++page) {
        const std::string name = "story " + std::to_string(STORY) + " page " + std::to_string(page);
        driver.frames(10);
        const double beforePage = statusBytes("VmRSS");
        const double beforePageAnonymous = statusBytes("RssAnon");
        resetPeak();
        if (page == 1) {
            application->previewPage(STORY, page);
        } else {
            auto* overlay = static_cast<StoryUI*>(
                engine::Director::getInstance()->getRunningScene()->getChildByTag(StoryUI::TAG));
            if (!overlay) return 1;
            overlay->goToNextStory();
        }
        const double builtAnonymous = statusBytes("RssAnon") - beforePageAnonymous;
        // The fade from the page before, if any, and the description panel's slide.
        const double peakAnonymous = peakAnonymousOver(driver, 180);
        const bench::AllocationCount before = bench::allocationsSoFar();
        const bench::FrameTiming timing = bench::measureFrames(frames, [&] { driver.frames(1); }, [] { glFinish(); });
        const bench::AllocationCount made = bench::allocationsSoFar() - before;
        const double settledAnonymous = statusBytes("RssAnon");
        const double peak = statusBytes("VmHWM");
        const double pictures = pictureBytes(page);
        bench::row("page_frame", name, "main-thread CPU/frame", timing.threadCpuMilliseconds, "ms");
        bench::row("page_frame", name, "frame time", timing.wallMilliseconds, "ms");
        bench::row("page_frame", name, "our allocations/frame", static_cast<double>(made.ours) / (frames + 1), "");
        bench::row("page_frame", name, "driver allocations/frame", static_cast<double>(made.driver()) / (frames + 1), "");
        bench::row("page_frame", name, "peak resident size", peak / 1e6, "MB");
        bench::row("page_frame", name, "peak over empty window", (peak - emptyWindow) / 1e6, "MB");
        bench::row("page_frame", name, "decoded page pictures", pictures / 1e6, "MB");
        bench::row("page_frame", name, "peak over window / pictures", (peak - emptyWindow) / pictures, "x");
        bench::row("page_frame", name, "peak anonymous over empty window", (peakAnonymous - emptyWindowAnonymous) / 1e6, "MB");
        bench::row("page_frame", name, "peak anonymous over window / pictures",
                   (peakAnonymous - emptyWindowAnonymous) / pictures, "x");
        bench::row("page_frame", name, "anonymous added by building the page", builtAnonymous / 1e6, "MB");
        bench::row("page_frame", name, "settled anonymous over window / pictures",
                   (settledAnonymous - emptyWindowAnonymous) / pictures, "x");
        bench::row("page_frame", name, "resident before the page", beforePage / 1e6, "MB");
        bench::row("page_frame", name, "peak over before / pictures", (peak - beforePage) / pictures, "x");
    }
    engine::AudioEngine::end();
    director->reset();
    director->setOpenGLView(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
