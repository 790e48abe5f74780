/*
 * Plays one story page for 3000 frames and compares the resident memory of the process at frame
 * 300 with that at frame 3000, so that anything kept from frame to frame shows up as growth.
 */
#include "game/support/GameTest.h"

#include "app/GameSession.h"
#include "story/StoryScene.h"

#include "engine/platform/KeyValueStore.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

#include <unistd.h>

#include <fstream>

namespace {

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    // The first two fields of statm are the total and the resident size, both counted in pages,
    // hence the multiplication by the page size.
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

class PageMemoryTest : public testing_support::GameTest {};

TEST_F(PageMemoryTest, AStoryPageDrawsThreeThousandFramesWithoutGrowing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's allocator holds freed memory back, so resident size says nothing here";
#endif
    // Every frame takes the whole draw path and is handed to the rasteriser, on a small
    // surface that keeps the test short.
    view()->setFrameSize(320, 180);
    engine::Director::getInstance()->setFrameSize({320, 180});
    engine::Director::getInstance()->setDrawsFrames(true);
    auto* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey("Music", 1);
    store->setIntegerForKey("Sound", 1);
    makeCurrentPage(1, 1);
    runScene(StoryScene::createScene(session(), 1, 1, 3));
    frames(299);
    // What the page loads at its start is already in this first reading, so the comparison sees
    // later growth alone. From 100 MB here, up to 110 MB passes.
    const double atFrame300 = residentBytes();
    frames(2700);
    const double atFrame3000 = residentBytes();
    EXPECT_LE(atFrame3000, atFrame300 * 1.1) << "resident size went from " << atFrame300 / 1e6 << " MB at frame 300 to "
                                             << atFrame3000 / 1e6 << " MB at frame 3000";
}

} // namespace
