#pragma once

#include "support/TempDir.h"

#include "engine/base/Vec2.h"
#include "engine/scene/FrameDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace testing_support {

// Starts a fresh engine for each test: a 1280 x 720 design space, a package root of
// small fixtures, an empty writable directory and an empty key-value store. Frames
// are exactly 1/60 s; touches and keys are given in design coordinates.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The package root the test runs against: by default a folder under tests/fixtures.
    virtual std::string packageFixture() const { return "package"; }
    virtual std::string packageRoot() const;
    const TempDir& writable() const { return writable_; }

    // Runs the scene and one frame, so that it has entered.
    engine::Scene* runScene(engine::Scene* scene);
    engine::Scene* runningScene() const;

    void frames(int count) { driver_.frames(count); }
    void wait(float seconds) { driver_.wait(seconds); }
    void touchDown(engine::Vec2 p, int id = 0) { driver_.touchDown(p, id); }
    void touchMove(engine::Vec2 p, int id = 0) { driver_.touchMove(p, id); }
    void touchUp(engine::Vec2 p, int id = 0) { driver_.touchUp(p, id); }
    void tap(engine::Vec2 p) { driver_.tap(p); }
    void drag(engine::Vec2 from, engine::Vec2 to, float seconds) { driver_.drag(from, to, seconds); }
    void keyBack() { driver_.key(engine::KeyCode::Back); }
    // Runs frames until done() holds, for what happens in wall-clock time (a sound on
    // the null audio device ends when its real duration has passed). False if it had
    // not happened after 30 s: a deadline against a hang, not a speed check.
    bool runFramesUntil(const std::function<bool()>& done);

    // Depth-first search of the running scene.
    engine::Node* findByName(const std::string& name) const;
    engine::Node* findByTag(int tag) const;
    template <typename T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(findByName(name));
    }
    // The first node of the class in the running scene.
    template <typename T>
    T* findFirst() const {
        return dynamic_cast<T*>(findMatching([](const engine::Node* n) { return dynamic_cast<const T*>(n); }));
    }
    engine::Node* findMatching(const std::function<bool(const engine::Node*)>& matches) const;

private:
    TempDir writable_;
    engine::FrameDriver driver_;
};

} // namespace testing_support
