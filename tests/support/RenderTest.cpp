#include "support/RenderTest.h"

#include "engine/base/RefPtr.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

#include <cstdlib>

namespace testing_support {

namespace {
// Kept to the end of the process and never closed: closing unloads the GL driver,
// whose few lifetime allocations the leak checker could then no longer name.
engine::RefPtr<engine::GLView>& sharedView() {
    static auto* view = new engine::RefPtr<engine::GLView>();
    return *view;
}
} // namespace

void RenderTest::SetUp() {
    EngineTest::SetUp();
    auto& shared = sharedView();
    if (!shared) shared = engine::GLView::create("tests", 1280, 720, true);
    ASSERT_TRUE(shared) << "no headless GL view";
    shared->setFrameSize(1280, 720);
    engine::Director::getInstance()->setOpenGLView(shared.get());
    // As in the headless runner: frames are visited but only capture() draws one.
    engine::Director::getInstance()->setDrawsFrames(false);
}

void RenderTest::TearDown() {
    engine::Director::getInstance()->setOpenGLView(nullptr);
    EngineTest::TearDown();
}

engine::GLView* RenderTest::view() const {
    return sharedView().get();
}

void RenderTest::capture() {
    auto* director = engine::Director::getInstance();
    director->drawScene();
    pixels_ = view()->readPixels();
    const engine::Size size = view()->getFrameSize();
    width_ = static_cast<int>(size.width);
    height_ = static_cast<int>(size.height);
}

engine::Color4B RenderTest::pixel(float x, float y) const {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    const int column = static_cast<int>(x * width_ / design.width);
    const int row = height_ - 1 - static_cast<int>(y * height_ / design.height);
    const std::size_t i = (static_cast<std::size_t>(row) * width_ + column) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

} // namespace testing_support
