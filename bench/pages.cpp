// Opening each demo page beside only reading and decoding its files, in alternating
// rounds. "Read" reads the page's map and texts (the page reader), parses each
// skeleton's JSON and atlas (the atlas as the game parses it), decodes every picture
// the atlases name and the sounds the preload list names, one after another; "tap" is
// the time from the tap on the page arrow to the first presented frame (glFinish) with
// the page's overlay made and its narration playing. Goal: the median tap at most 0.8 x
// the median read; each round's own ratio is given too, lowest and highest, as the
// machine may be shared.
//
//   build/bin/bench_pages [rounds]

#include "support/HeadlessGame.h"
#include "support/Measure.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "app/StoryApp.h"
#include "content/ContentLayout.h"
#include "content/PageFiles.h"
#include "content/StoryCatalogue.h"
#include "content/readPreloadList.h"
#include "core/Language.h"
#include "story/PageReader.h"
#include "story/StoryScene.h"
#include "story/StoryUI.h"

#include "engine/base/Json.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/PictureDecoder.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "spine/Atlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int STORY = 1;
constexpr int PAGES = 3;

std::string contents(const std::string& name) {
    std::ifstream in(engine::FileUtils::getInstance()->fullPathForFilename(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads and decodes what the page is made of, and nothing more. Returns a count so
// that the work cannot be left out.
std::size_t readPage(const PageFiles& files) {
    const std::string folder = ContentLayout::pageFolder(files.story(), files.page());
    const PageDefinition definition = PageReader::read(files.path(folder + "story.tmx"));
    std::size_t bytes = definition.spineObjects.size();
    for (const SpineObjectDefinition& object : definition.spineObjects) {
        rapidjson::Document skeleton;
        engine::parseJson(contents(files.path(object.name + ".json")), skeleton, "bench");
        bytes += skeleton.IsObject() ? skeleton.MemberCount() : 0;
        const auto atlas = spine::Atlas::createFromText(contents(files.path(object.name + ".atlas")), "", object.name,
                                                        spine::Atlas::Pictures::Skip);
        if (!atlas) continue;
        for (const spine::AtlasPage& picture : atlas->getPages()) {
            bytes += engine::PictureDecoder::decode(files.path(picture.name)).pixels.size();
        }
    }
    for (const std::string& sound : readPreloadList(files.path(folder + "resource.jsn"), "sounds", MissingList::Quiet)) {
        bytes += engine::AudioEngine::getInstance()->preload(files.path(folder + "sounds/" + sound)) ? 1 : 0;
    }
    return bytes;
}

// The overlay of the page shown, inside a transition or not; null when there is none.
StoryUI* overlayOf(engine::Scene* scene) {
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    return scene ? static_cast<StoryUI*>(scene->getChildByTag(StoryUI::TAG)) : nullptr;
}

// Where the arrow that opens the page after (forward) or before the one shown stands:
// the arrows are the overlay's buttons at the middle of its left and right edges, and
// a right-to-left reader's forward is the left one.
engine::Vec2 arrow(StoryUI* overlay, bool forward) {
    const bool left = forward == engine::KeyValueStore::getInstance()->getBoolForKey("isRTL", false);
    engine::Vec2 found{left ? 1e9f : -1e9f, 0};
    for (engine::Node* child : overlay->getChildren()) {
        if (!dynamic_cast<engine::ui::Button*>(child)) continue;
        const engine::Vec2 place = child->getPosition();
        if (std::abs(place.y - 360) > 1) continue;
        if (left ? place.x < found.x : place.x > found.x) found = place;
    }
    return found;
}

// From the tap that opens `page` to its first presented frame, in milliseconds; -1 when
// the page does not come.
double tapToFirstFrame(StoryApp& application, engine::FrameDriver& driver, int page) {
    const int from = page == 1 ? 2 : page - 1;
    application.previewPage(STORY, from);
    // The fade in and the description panel's slide.
    driver.frames(60);
    auto* director = engine::Director::getInstance();
    StoryUI* before = overlayOf(director->getRunningScene());
    if (!before) return -1;
    const engine::Vec2 where = arrow(before, page > from);
    driver.touchDown(where);
    driver.frames(1);
    const double start = bench::wallSeconds();
    driver.touchUp(where);
    auto* audio = engine::AudioEngine::getInstance();
    for (int frame = 0; frame < 60; ++frame) {
        driver.frames(1);
        StoryUI* overlay = overlayOf(director->getRunningScene());
        const bool speaking =
            audio->getState(application.session().config().narrationId) == engine::AudioEngine::AudioState::Playing;
        if (overlay && overlay != before && speaking) {
            glFinish();
            const double milliseconds = (bench::wallSeconds() - start) * 1000;
            // The fade ends before the next round starts a page of its own.
            driver.frames(70);
            return milliseconds;
        }
    }
    return -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;
    nativeStartHook();
    auto* application = static_cast<StoryApp*>(engine::Application::getInstance());
    application->initGLContextAttrs();
    application->applicationDidFinishLaunching();
    engine::FrameDriver driver;
    driver.frames(2);

    for (int page = 1; page <= PAGES; ++page) {
        const std::string name = "story " + std::to_string(STORY) + " page " + std::to_string(page);
        std::vector<double> reads, taps, ratios;
        for (int round = 0; round <= rounds; ++round) {
            const PageFiles files = application->session().catalogue().open(STORY, page, application->session().language().code());
            const double start = bench::wallSeconds();
            const std::size_t sink = readPage(files);
            const double read = (bench::wallSeconds() - start) * 1000;
            // What reading cached must not help the page.
            engine::AudioEngine::getInstance()->uncacheAll();
            const double tap = tapToFirstFrame(*application, driver, page);
            if (sink == 0 || tap < 0) {
                std::fprintf(stderr, "bench_pages: %s did not open\n", name.c_str());
                return 1;
            }
            if (round == 0) continue;
            reads.push_back(read);
            taps.push_back(tap);
            ratios.push_back(tap / read);
        }
        const double read = median(reads), tap = median(taps);
        bench::row("pages", name, "read and decode, serially", read, "ms");
        bench::row("pages", name, "tap to first presented frame", tap, "ms");
        bench::goal("pages", name, "tap to first frame / read", tap / read, "x", 0.8);
        const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
        bench::row("pages", name, "tap / read of a round, lowest", *lowest, "x");
        bench::row("pages", name, "tap / read of a round, highest", *highest, "x");
    }
    engine::AudioEngine::end();
    engine::Director::getInstance()->reset();
    engine::Director::getInstance()->setOpenGLView(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
