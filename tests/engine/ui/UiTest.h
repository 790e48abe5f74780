#pragma once

#include "support/RenderTest.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace ui_testing {

constexpr engine::Color4B RED{255, 0, 0, 255};
constexpr engine::Color4B GREEN{0, 255, 0, 255};
constexpr engine::Color4B BLUE{0, 0, 255, 255};
constexpr engine::Color4B BLACK{0, 0, 0, 255};

// A running, empty scene over the pictures of tests/fixtures/ui (red.png, green.png and
// blue.png of 100 x 50; frame.png, a 30 x 30 red frame 10 pixels wide round a green
// centre), with a font that has Persian letters as the default.
class UiTest : public testing_support::RenderTest {
protected:
    std::string packageFixture() const override { return "ui"; }

    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        previousFont_ = engine::Label::getDefaultFontFile();
        engine::Label::setDefaultFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        scene = runScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::Label::setDefaultFontFile(previousFont_);
        RenderTest::TearDown();
    }

    // One finger: down at the first point, through the middle ones a frame apart, up at
    // the last.
    void gesture(const std::vector<engine::Vec2>& path) {
        touchDown(path.front());
        for (std::size_t i = 1; i + 1 < path.size(); ++i) {
            frames(1);
            touchMove(path[i]);
        }
        frames(1);
        touchUp(path.back());
    }

    engine::Scene* scene = nullptr;

private:
    std::string previousFont_;
};

} // namespace ui_testing
