#pragma once

#include "support/EngineTest.h"

#include "engine/base/Color.h"

#include <cstdint>
#include <vector>

namespace engine {
class GLView;
}

namespace testing_support {

// An engine test that draws: a headless 1280 x 720 GL view (one per process, as a
// device has one screen) is attached for the test's duration. As in the headless
// runner, frames are not drawn unless a test asks (capture(), or setDrawsFrames).
class RenderTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::GLView* view() const;
    // Draws the running scene and reads what the screen shows.
    void capture();
    // A pixel of the last capture, in design coordinates (y up).
    engine::Color4B pixel(float x, float y) const;
    const std::vector<std::uint8_t>& captured() const { return pixels_; }
    int capturedWidth() const { return width_; }

private:
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Colours within a small tolerance per channel (GL rounding, filtering).
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 3);

// The opaque colours the drawing tests paint and look for.
namespace colours {
constexpr engine::Color4B RED{255, 0, 0, 255};
constexpr engine::Color4B GREEN{0, 255, 0, 255};
constexpr engine::Color4B BLUE{0, 0, 255, 255};
constexpr engine::Color4B YELLOW{255, 255, 0, 255};
constexpr engine::Color4B BLACK{0, 0, 0, 255};
constexpr engine::Color4B WHITE{255, 255, 255, 255};
} // namespace colours

} // namespace testing_support
