// Building each demo page beside only reading and decoding its files. "Read" reads the
// page's map and texts (the page reader), parses each skeleton's JSON and atlas (the
// atlas as the game parses it), decodes every picture the atlases name and the sounds
// the preload list names, one after another; "built" is what the story scene does to
// show the page: its preloads, the page layer and every node of the page. Each is timed
// with the texture cache emptied first, median of several rounds. Building must not
// cost more than 0.8 x reading: the pictures decode on worker threads meanwhile.
//
//   build/bin/bench_pages [rounds]

#include "support/HeadlessGame.h"
#include "support/Measure.h"

#include "app/Config.h"
#include "app/GameSession.h"
#include "content/ContentLayout.h"
#include "content/readPreloadList.h"
#include "story/AnimationLayer.h"
#include "story/PageReader.h"
#include "story/StoryScene.h"

#include "engine/base/Json.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "spine/Atlas.h"

#include <algorithm>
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
std::size_t readPage(int page) {
    const std::string folder = ContentLayout::pageFolder(STORY, page);
    const PageDefinition definition = PageReader::read(folder + "story.tmx");
    std::size_t bytes = definition.spineObjects.size();
    for (const SpineObjectDefinition& object : definition.spineObjects) {
        rapidjson::Document skeleton;
        engine::parseJson(contents(object.name + ".json"), skeleton, "bench");
        bytes += skeleton.IsObject() ? skeleton.MemberCount() : 0;
        const auto atlas = spine::Atlas::createFromText(contents(object.name + ".atlas"), "", object.name,
                                                        spine::Atlas::Pictures::Skip);
        if (!atlas) continue;
        for (const spine::AtlasPage& picture : atlas->getPages()) {
            const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(picture.name);
            bytes += engine::PictureDecoder::decode(path).pixels.size();
        }
    }
    for (const std::string& sound : readPreloadList(folder + "resource.jsn", "sounds", MissingList::Quiet)) {
        bytes += engine::AudioEngine::getInstance()->preload(folder + "sounds/" + sound) ? 1 : 0;
    }
    return bytes;
}

std::size_t buildPage(GameSession& session, int page) {
    engine::RefPtr<StoryScene> scene(StoryScene::create(session));
    scene->loadAnimation(STORY, page);
    return scene->animationLayer ? scene->animationLayer->spineNodes.size() : 0;
}

template <typename Work>
double medianMilliseconds(int rounds, Work work) {
    std::vector<double> times;
    std::size_t sink = 0;
    for (int round = 0; round <= rounds; ++round) {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::AudioEngine::getInstance()->uncacheAll();
        const double start = bench::wallSeconds();
        sink += work();
        // The first round warms the file cache; it is not counted.
        if (round > 0) times.push_back((bench::wallSeconds() - start) * 1000);
    }
    std::sort(times.begin(), times.end());
    return sink > 0 ? times[times.size() / 2] : 0;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const std::string data = bench::prepareHeadlessGame(TAMBERLY_PACKAGE_DIR);
    if (data.empty()) return 1;
    GameSession session;
    session.config().resourceDir = "resources-large";

    auto* director = engine::Director::getInstance();
    engine::GLView* view = engine::GLView::create("bench", 1280, 720, true);
    if (!view) return 1;
    director->setOpenGLView(view);
    director->runWithScene(engine::Scene::create());

    for (int page = 1; page <= PAGES; ++page) {
        const std::string name = "story " + std::to_string(STORY) + " page " + std::to_string(page);
        StoryScene::usePageSearchPaths(STORY, page);
        const double read = medianMilliseconds(rounds, [&] { return readPage(page); });
        const double built = medianMilliseconds(rounds, [&] { return buildPage(session, page); });
        bench::row("pages", name, "read and decode", read, "ms");
        bench::row("pages", name, "build", built, "ms");
        bench::row("pages", name, "build / read", read > 0 ? built / read : 0, "x");
    }
    engine::AudioEngine::end();
    director->reset();
    director->setOpenGLView(nullptr);
    std::filesystem::remove_all(data);
    return 0;
}
