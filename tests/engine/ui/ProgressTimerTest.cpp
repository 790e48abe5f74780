/*
 * Renders a white sprite through a ProgressTimer and measures which part of it is visible. Each
 * case sets up a new timer, compares the lit share of its square with the expected one, then
 * probes single points that must be lit or dark. The share alone could not tell a left quarter
 * from a right one, and the points alone could not tell the exact size.
 */
#include "UiTest.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <vector>

using namespace engine;
using namespace ui_testing;

namespace {

using Type = ProgressTimer::Type;

// The timer is 200 x 200 around the centre of the screen; points are offsets from it.
constexpr Vec2 CENTRE{640, 360};
constexpr int SIDE = 200;

struct TimerCase {
    const char* name;
    Type type;
    Vec2 midpoint;
    Vec2 changeRate;
    bool reverse;
    float percentage;
    // Expected lit fraction of the whole square, from 0 to 1, while percentage runs from 0 to 100.
    double share;
    std::vector<Vec2> shown;
    std::vector<Vec2> hidden;
};

class ProgressTimerTest : public UiTest {
protected:
    // The share of the timer's square that shows the white sprite.
    double shownShare() {
        // Also serves the point checks that follow in the test: they read this same picture, so
        // shownShare() has to run before them.
        capture();
        int lit = 0;
        for (int y = 0; y < SIDE; ++y) {
            for (int x = 0; x < SIDE; ++x) {
                // The half steps sample pixel centres: x runs from 540.5 to 739.5 and y from 260.5
                // to 459.5.
                const Color4B c = pixel(CENTRE.x - SIDE / 2 + x + 0.5f, CENTRE.y - SIDE / 2 + y + 0.5f);
                if (c.r > 128) ++lit;
            }
        }
        return static_cast<double>(lit) / (SIDE * SIDE);
    }
};

TEST_F(ProgressTimerTest, ShowsTheRightShareOfTheSprite) {
    const TimerCase cases[] = {
        {"radial quarter: the upper right", Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 25, 0.25,
         {{50, 50}}, {{-50, 50}, {50, -50}, {-50, -50}}},
        {"radial quarter reversed: the upper left", Type::RADIAL, {0.5f, 0.5f}, {1, 1}, true, 25, 0.25,
         {{-50, 50}}, {{50, 50}, {50, -50}, {-50, -50}}},
        // 216 degrees: the right half and a triangle of the lower left, past two corners.
        {"radial past the corners", Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 60, 0.5908,
         {{50, 50}, {50, -50}, {-20, -90}}, {{-50, 50}, {-90, -20}}},
        {"radial whole", Type::RADIAL, {0.5f, 0.5f}, {1, 1}, false, 100, 1, {{-95, 95}, {95, -95}}, {}},
        {"bar left to right", Type::BAR, {0, 0.5f}, {1, 0}, false, 50, 0.5, {{-50, 90}, {-50, -90}}, {{50, 0}}},
        {"bar bottom to top", Type::BAR, {0.5f, 0}, {0, 1}, false, 50, 0.5, {{90, -50}, {-90, -50}}, {{0, 50}}},
        {"bar from the middle", Type::BAR, {0.5f, 0.5f}, {1, 0}, false, 50, 0.5, {{0, 0}}, {{-90, 0}, {90, 0}}},
        {"nothing", Type::BAR, {0, 0.5f}, {1, 0}, false, 0, 0, {}, {{-90, 0}}},
    };
    // Four bytes a pixel, all 255, make an opaque white square, so red above 128 means sprite and
    // below it background.
    std::vector<std::uint8_t> white(SIDE * SIDE * 4, 255);
    Texture2D* texture = Texture2D::createWithPixels(white, SIDE, SIDE);
    // The 0.5908 is the right half, 0.5, plus 36 degrees beyond straight down: a triangle with
    // legs 100 and 100 x tan 36 = 72.7, so 3633 of 40000 pixels, or 0.0908.
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(texture));
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.changeRate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percentage);
        timer->setPosition(CENTRE);
        scene->addChild(timer);
        // The tolerance is 400 pixels, two rows of the square, which leaves room for slanted
        // edges.
        EXPECT_NEAR(shownShare(), c.share, 0.01);
        for (const Vec2& p : c.shown) EXPECT_GT(pixel(CENTRE.x + p.x, CENTRE.y + p.y).r, 128) << p.x << ", " << p.y;
        for (const Vec2& p : c.hidden) EXPECT_LT(pixel(CENTRE.x + p.x, CENTRE.y + p.y).r, 128) << p.x << ", " << p.y;
        // A timer left in the scene would still light its part of the square in the next case.
        timer->removeFromParent();
    }
}

} // namespace
