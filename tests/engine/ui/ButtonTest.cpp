/*
 * Presses, drags and releases touches on a button in the middle of the scene, then checks the
 * touch events it reports, its scale, and the picture and pixels it shows. The tests build their
 * buttons through one helper, whose listener appends to a list held by the fixture. The
 * table-driven tests take each button out of the scene before the next case, since they all stand
 * at the same point and would otherwise compete for the same touches. Pixels are read after a
 * capture, so a change of state needs a new capture before it can be checked.
 */
#include "UiTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

using namespace engine;
using engine::ui::Button;
using testing_support::near;
using namespace ui_testing;

namespace {

using Type = ui::Widget::TouchEventType;

// The button is 100 x 50 around the centre of the screen.
constexpr Vec2 CENTRE{640, 360};
// 40 right and 20 up of the centre, within the button's half size of 50 x 25.
constexpr Vec2 INSIDE{680, 380};
// 160 right of the centre, so it stays outside even at the largest zoom tested, where a scale of
// 2.2 makes the half width 110.
constexpr Vec2 OUTSIDE{800, 360};

std::string fullPath(const std::string& file) {
    return FileUtils::getInstance()->fullPathForFilename(file);
}

class ButtonTest : public UiTest {
protected:
    // Returns null when the button cannot be created, as with a missing normal picture, so callers
    // assert on the result before using it. The listener captures the fixture, whose list receives
    // the events of every button made here.
    Button* addButton(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "") {
        Button* button = Button::create(normal, pressed, disabled);
        if (!button) return nullptr;
        button->setPosition(CENTRE);
        button->addTouchEventListener([this](Ref*, Type type) { events.push_back(type); });
        scene->addChild(button);
        return button;
    }

    // Events in order of arrival, kept until cleared. A test that runs several gestures has to
    // clear it between them.
    std::vector<Type> events;
};

// The first point of the path is the press, the last is the release and those between are moves,
// so a path of two points expects no MOVED.
struct TouchCase {
    const char* name;
    bool enabled;
    std::vector<Vec2> path;
    std::vector<Type> expected;
};

// Where the touch begins decides whether the button hears it at all, and where it ends decides
// between ENDED and CANCELED. Moves are reported outside the button too, so leaving and coming
// back gives two MOVED and still ENDED.
TEST_F(ButtonTest, EndsOnlyOnAReleaseInsideAndADisabledButtonHearsNothing) {
    const TouchCase cases[] = {
        {"released inside", true, {CENTRE, INSIDE}, {Type::BEGAN, Type::ENDED}},
        {"left and released outside", true, {CENTRE, OUTSIDE, OUTSIDE}, {Type::BEGAN, Type::MOVED, Type::CANCELED}},
        {"left and came back", true, {CENTRE, OUTSIDE, INSIDE, INSIDE},
         {Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}},
        {"began outside", true, {OUTSIDE, CENTRE, CENTRE}, {}},
        {"disabled", false, {CENTRE, CENTRE}, {}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = addButton("red.png");
        ASSERT_NE(button, nullptr);
        button->setEnabled(c.enabled);
        events.clear();
        gesture(c.path);
        EXPECT_EQ(events, c.expected);
        button->removeFromParent();
    }
}

// The pressed scale is the resting scale times one plus the zoom: 2 * (1 + 0.1) = 2.2, and 1 * (1
// - 0.1) = 0.9.
struct ZoomCase {
    const char* name;
    float zoomScale;
    float restScale;
    float pressedScale;
};

TEST_F(ButtonTest, PressedZoomShowsInTheScaleWhilePressedAndIsGoneAfterwards) {
    const ZoomCase cases[] = {
        {"default grows", 0.1f, 1, 1.1f},
        {"negative shrinks", -0.1f, 1, 0.9f},
        {"scaled button keeps its scale", 0.1f, 2, 2.2f},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = addButton("red.png");
        ASSERT_NE(button, nullptr);
        button->setPressedActionEnabled(true);
        button->setZoomScale(c.zoomScale);
        button->setScale(c.restScale);

        touchDown(CENTRE);
        // Ten frames let the zoom finish; the single frames further down stop it partway on
        // purpose.
        frames(10);
        EXPECT_FLOAT_EQ(button->getScale(), c.pressedScale);
        // The bounding box has to grow with the scale: 100 * 2.2 = 220 wide in the last case.
        EXPECT_NEAR(button->getBoundingBox().size.width, 100 * c.pressedScale, 0.01);
        // Out and back in, and a new press while the last one is still shrinking back:
        // the button must come back to where it started, not to a scale caught midway.
        touchMove(OUTSIDE);
        frames(1);
        touchMove(CENTRE);
        frames(10);
        EXPECT_FLOAT_EQ(button->getScale(), c.pressedScale);
        touchUp(CENTRE);
        frames(1);
        touchDown(CENTRE);
        frames(1);
        touchUp(CENTRE);
        frames(10);
        EXPECT_FLOAT_EQ(button->getScale(), c.restScale);
        button->removeFromParent();
    }

    Button* plain = addButton("red.png");
    touchDown(CENTRE);
    frames(10);
    EXPECT_FLOAT_EQ(plain->getScale(), 1) << "the zoom is off unless asked for";
    touchUp(CENTRE);
}

struct LookCase {
    const char* name;
    std::string pressed;
    std::string disabled;
    bool press;
    bool enable;
    std::string shownFile;
    Color4B shownColour;
};

// Checks both the file the button names and the pixel at its centre. Without a pressed picture the
// normal one stays as it is; without a disabled picture the normal one is drawn at half
// brightness, red 255 becoming 128.
TEST_F(ButtonTest, ThePictureFollowsTheState) {
    const LookCase cases[] = {
        {"normal", "green.png", "blue.png", false, true, "red.png", RED},
        {"pressed", "green.png", "blue.png", true, true, "green.png", GREEN},
        {"pressed without a pressed picture", "", "", true, true, "red.png", RED},
        {"disabled", "green.png", "blue.png", false, false, "blue.png", BLUE},
        {"disabled without a disabled picture", "green.png", "", false, false, "red.png", {128, 0, 0, 255}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = addButton("red.png", c.pressed, c.disabled);
        ASSERT_NE(button, nullptr);
        button->setEnabled(c.enable);
        if (c.press) touchDown(CENTRE);
        capture();
        // The button reports resolved paths, so the bare file names of the table are resolved
        // before comparing.
        EXPECT_EQ(button->getCurrentTextureFile(), fullPath(c.shownFile));
        EXPECT_TRUE(near(pixel(CENTRE.x, CENTRE.y), c.shownColour));
        if (c.press) touchUp(CENTRE);
        // Back to normal after the touch or when enabled again.
        button->setEnabled(true);
        capture();
        EXPECT_EQ(button->getCurrentTextureFile(), fullPath("red.png"));
        EXPECT_TRUE(near(pixel(CENTRE.x, CENTRE.y), RED));
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, ChangedPicturesAndSizesAreShown) {
    Button* button = addButton("red.png", "green.png");
    ASSERT_NE(button, nullptr);
    button->setTitleText("OK");
    button->loadTextureNormal("frame.png");
    EXPECT_EQ(button->getContentSize(), Size(30, 30)) << "the size follows the normal picture";
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(15, 15));

    // Nine slices stretched over 200 x 100: the 10-pixel frame stays 10 pixels wide,
    // and the whole new rectangle takes touches.
    button->setScale9Enabled(true);
    button->setContentSize({200, 100});
    capture();
    // The button now spans x 540 to 740. 545 is 5 pixels into the frame, and 570 is 30 pixels in,
    // past it; a picture stretched whole would have a frame of 200 / 3, about 67 pixels, and show
    // red there.
    EXPECT_TRUE(near(pixel(CENTRE.x - 95, CENTRE.y), RED));
    EXPECT_TRUE(near(pixel(CENTRE.x - 70, CENTRE.y), GREEN));
    EXPECT_TRUE(near(pixel(CENTRE.x + 95, CENTRE.y + 45), RED));
    EXPECT_TRUE(near(pixel(CENTRE.x - 105, CENTRE.y), BLACK));
    EXPECT_EQ(button->getTitleRenderer()->getPosition(), Vec2(100, 50)) << "the title stays in the middle";
    // x 735 lies beyond the first picture's right edge at 690, so these events come only if the
    // touch area grew with the size.
    gesture({{CENTRE.x + 95, CENTRE.y}, {CENTRE.x + 95, CENTRE.y}});
    EXPECT_EQ(events, (std::vector<Type>{Type::BEGAN, Type::ENDED}));

    // A set size holds for a new picture, and a plain picture is stretched to it.
    button->setScale9Enabled(false);
    button->loadTextureNormal("blue.png");
    capture();
    EXPECT_EQ(button->getContentSize(), Size(200, 100));
    EXPECT_TRUE(near(pixel(CENTRE.x - 95, CENTRE.y + 45), BLUE));
    EXPECT_TRUE(near(pixel(CENTRE.x + 95, CENTRE.y - 45), BLUE));

    EXPECT_FALSE(button->loadTexturePressed("missing.png"));
    EXPECT_EQ(button->getPressedTextureFile(), fullPath("green.png")) << "a missing picture keeps the old one";
    EXPECT_EQ(Button::create("missing.png"), nullptr);
}

} // namespace
