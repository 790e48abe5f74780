#include "support/EngineTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <functional>

namespace testing_support {

namespace {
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
    auto* director = engine::Director::getInstance();
    director->reset();
    director->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ExactFit);
    director->setFrameSize({1280, 720});
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(std::string(TAMBERLY_TEST_FIXTURES) + "/" + packageFixture());
    files->setWritablePath(writable_.str());
    files->setSearchPaths({});
    engine::KeyValueStore::destroyInstance();
}

void EngineTest::TearDown() {
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::destroyInstance();
}

engine::Scene* EngineTest::runScene(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
    frames(1);
    return runningScene();
}

engine::Scene* EngineTest::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

engine::Node* EngineTest::findByName(const std::string& name) const {
    return findInTree(runningScene(), [&](const engine::Node* n) { return n->getName() == name; });
}

engine::Node* EngineTest::findByTag(int tag) const {
    return findInTree(runningScene(), [&](const engine::Node* n) { return n->getTag() == tag; });
}

} // namespace testing_support
