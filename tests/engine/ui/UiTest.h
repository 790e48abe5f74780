#pragma once

#include "support/EmptyScene.h"
#include "support/RenderTest.h"

#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace ui_testing {

using namespace testing_support::colours;

// A running, empty scene over the pictures of tests/fixtures/ui (red.png, green.png and
// blue.png of 100 x 50; frame.png, a 30 x 30 red frame 10 pixels wide round a green
// centre), with a font that has Persian letters as the default.
class UiTest : public testing_support::WithEmptyScene<testing_support::RenderTest> {
protected:
    std::string packageFixture() const override { return "ui"; }

    void SetUp() override {
        WithEmptyScene::SetUp();
        if (HasFatalFailure()) return;
        previousFont_ = engine::Label::getDefaultFontFile();
        engine::Label::setDefaultFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
    void TearDown() override {
        engine::Label::setDefaultFontFile(previousFont_);
        WithEmptyScene::TearDown();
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

private:
    std::string previousFont_;
};

} // namespace ui_testing
