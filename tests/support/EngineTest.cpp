/*
 * Puts the engine's shared instances into a known state before a test and takes them down
 * afterwards, and gives tests ways to run frames and look up nodes. A derived fixture picks its
 * package folder through a virtual call made during set-up, then usually runs a scene. The lookups
 * share one recursive search that starts at whatever scene is running at that moment.
 */
#include "support/EngineTest.h"

#include "engine/base/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

namespace {
// Checks a node before its children and goes down each child's subtree in turn, so the first match
// in that order wins when several nodes fit. A null start, as when no scene is running, gives
// null.
engine::Node* findInTree(engine::Node* node, const std::function<bool(const engine::Node*)>& matches) {
    if (!node) return nullptr;
    if (matches(node)) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findInTree(child, matches)) return found;
    }
    return nullptr;
}
} // namespace

void EngineTest::SetUp() {
    engine::AudioEngine::setHeadless(true);
    // A fixed seed gives every test the same random sequence, whatever ran before it.
    engine::seedRandom(std::mt19937::default_seed);
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
    director->setFrameSize({1280, 720});
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(packageRoot());
    files->setWritablePath(writable_.str());
    files->setSearchPaths({});
    // Dropped after the new writable path is set, so a store created from here on comes after that
    // change.
    engine::KeyValueStore::destroyInstance();
}

void EngineTest::TearDown() {
    // Audio and network first: their threads post to the main thread until they stop.
    engine::network::HttpClient::destroyInstance();
    engine::AudioEngine::end();
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::destroyInstance();
}

std::string EngineTest::packageRoot() const {
    return std::string(TAMBERLY_TEST_FIXTURES) + "/" + packageFixture();
}

engine::Scene* EngineTest::runScene(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    // Asks the director again instead of returning the argument, since the frame just run may have
    // changed the scene.
    return runningScene();
}

engine::Scene* EngineTest::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* EngineTest::findByName(const std::string& name) const {
    return findInTree(runningScene(), [&](const engine::Node* n) { return n->getName() == name; });
}

// The condition is tested before the deadline, so one that already holds runs no frame at all. The
// sleep lets real time pass without spinning; engine time still moves by 1/60 s a frame, so the
// two clocks do not keep step.
bool EngineTest::runFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

engine::Node* EngineTest::findMatching(const std::function<bool(const engine::Node*)>& matches) const {
    return findInTree(runningScene(), matches);
}

engine::Node* EngineTest::findByTag(int tag) const {
    return findInTree(runningScene(), [&](const engine::Node* n) { return n->getTag() == tag; });
}

} // namespace testing_support
