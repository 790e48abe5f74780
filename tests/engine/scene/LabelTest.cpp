/*
 * Checks the Label node from the text and font it is given to the texture it makes and, in the
 * last tests, to the pixels on the screen. Much is read from the label's texture, whose pixels
 * show size, colour and alignment without drawing a scene. The default font file is shared by all
 * labels, so the LabelTest fixture sets it before each test and puts the old value back
 * afterwards. The drawing tests use their own fixture and name the font file themselves.
 */
#include "support/InkBox.h"
#include "support/LogCapture.h"
#include "support/RenderTest.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFontDir = "/usr/share/fonts/truetype/dejavu";
// Built from the constant above, which must stay first: within a source file such objects are
// initialised in the order they are written.
const std::string kDejaVuSans = kFontDir + "/DejaVuSans.ttf";

// The ink of the label's texture.
testing_support::InkBox inkOf(const Label* label) {
    const Texture2D* texture = label->getTexture();
    // A label without text or font has no texture. The empty box returned then lets callers test
    // for missing ink without a null check.
    if (!texture) return {};
    return testing_support::inkBox(texture->getPixels(), texture->getPixelsWide(), texture->getPixelsHigh());
}

class LabelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before it is replaced, so that TearDown can restore it even when a test sets yet
        // another default of its own.
        previousDefault_ = Label::getDefaultFontFile();
        Label::setDefaultFontFile(kDejaVuSans);
    }
    void TearDown() override {
        Label::setDefaultFontFile(previousDefault_);
        EngineTest::TearDown();
    }

    // Runs `make` and returns what it logged.
    template <typename F>
    std::vector<std::string> logged(F make) {
        // The capture lives just as long as this call, so the result holds nothing logged before
        // or after `make`. Tests pass the label out through a captured variable.
        testing_support::LogCapture log;
        make();
        return log.lines();
    }

private:
    std::string previousDefault_;
};

TEST_F(LabelTest, ContentSizeIsTheTextsUnlessDimensionsAreGiven) {
    Label* tight = Label::createWithTTF("Hello", kDejaVuSans, 24);
    ASSERT_TRUE(tight->getTexture());
    EXPECT_EQ(tight->getContentSize(), tight->getTexture()->getContentSize());
    EXPECT_GT(tight->getContentSize().width, 24);
    EXPECT_EQ(tight->getAnchorPoint(), Vec2(0.5f, 0.5f));

    Label* boxed = Label::createWithTTF("Hello", kDejaVuSans, 24, Size(300, 80));
    EXPECT_EQ(boxed->getContentSize(), Size(300, 80));

    Label* wrapped = Label::createWithTTF("Hello Hello", kDejaVuSans, 24);
    const Size oneLine = wrapped->getContentSize();
    // Three quarters of the line is too narrow for both words but wide enough for one, so the text
    // breaks once at the space.
    wrapped->setMaxLineWidth(oneLine.width * 0.75f);
    EXPECT_LT(wrapped->getContentSize().width, oneLine.width * 0.75f);
    // Two lines may differ by a pixel from twice the height of one, because the height is rounded
    // to whole pixels after adding up.
    EXPECT_NEAR(wrapped->getContentSize().height, 2 * oneLine.height, 1);

    wrapped->setString("");
    EXPECT_EQ(wrapped->getContentSize(), Size());
    EXPECT_FALSE(wrapped->getTexture());
}

// A label made to fit its frame keeps its size when it fits, shrinks while it runs
// over, and past the smallest size is cut with an ellipsis; never does it outgrow the
// frame. Persian shrinks and is cut the same way, from its logical end.
TEST_F(LabelTest, AFittedTextShrinksThenEndsInAnEllipsisAndNeverOutgrowsItsFrame) {
    const std::string persian = "\u06CC\u0648\u0646\u0633 \u0648 \u0646\u0647\u0646\u06AF";  // Jonah and the whale
    struct Case {
        std::string text;
        Size frame;
        float smallest;
        bool shrunk;
        bool cut;
    };
    // The second and third rows show the choice: the same text shrinks while the smallest size
    // allows it, and is cut when shrinking stops at 30 and the line still does not fit.
    const Case cases[] = {
        {"Noah", Size(400, 60), 20, false, false},
        {"Jonah and the Whale", Size(200, 40), 12, true, false},
        {"Jonah and the Whale", Size(120, 40), 30, false, true},
        {"Jonah and the Whale", Size(300, 200), 12, false, false},  // room for two lines
        {persian, Size(90, 40), 12, true, false},
        {persian, Size(60, 40), 30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.frame.width));
        Label* label = Label::createWithTTF(c.text, kDejaVuSans, 40);
        label->setFitWithin(c.frame, c.smallest);
        // Fitting does not touch what was asked for: the font size and string read back unchanged,
        // while getShownFontSize() and getShownText() tell what is drawn.
        EXPECT_EQ(label->getFontSize(), 40);
        EXPECT_LE(label->getContentSize().width, c.frame.width);
        EXPECT_LE(label->getContentSize().height, c.frame.height);
        // A cut text has also been shrunk first, down to the smallest size, so both kinds of row
        // expect a size below 40.
        EXPECT_EQ(label->getShownFontSize() < 40, c.shrunk || c.cut);
        EXPECT_GE(label->getShownFontSize(), c.smallest);
        EXPECT_EQ(label->getString(), c.text);
        // The test is on the end of the string in memory. For Persian that is the logical end,
        // which is drawn at the left.
        const bool ellipsis = label->getShownText().ends_with("\u2026");
        EXPECT_EQ(ellipsis, c.cut) << label->getShownText();
        if (c.cut) {
            EXPECT_EQ(label->getShownFontSize(), c.smallest);
        }
    }
    // Fitting off again: the text at its own size.
    Label* label = Label::createWithTTF("Jonah and the Whale", kDejaVuSans, 40);
    const Size natural = label->getContentSize();
    label->setFitWithin(Size(120, 40), 30);
    // An empty frame turns fitting off, and the label must return to its natural size rather than
    // stay at the last fitted one.
    label->setFitWithin(Size(), 0);
    EXPECT_EQ(label->getContentSize(), natural);
    EXPECT_EQ(label->getShownText(), "Jonah and the Whale");
}

TEST_F(LabelTest, EachChangeMakesANewTextureAndNoChangeKeepsIt) {
    Label* label = Label::createWithTTF("ab", kDejaVuSans, 24, Size(200, 60));
    Texture2D* first = label->getTexture();
    label->setString("ab");
    label->setAlignment(TextHAlignment::Left, TextVAlignment::Top);
    // Neither call changed a value, left and top being what the label already had, so the text
    // must not be drawn again.
    EXPECT_EQ(label->getTexture(), first);
    EXPECT_LT(inkOf(label).left, 5);
    EXPECT_LT(inkOf(label).top, 15);

    label->setHorizontalAlignment(TextHAlignment::Right);
    EXPECT_NE(label->getTexture(), first);
    // The box is 200 x 60, so ink past 195 touches its right side and, below, ink past 45 lies in
    // its bottom quarter.
    EXPECT_GT(inkOf(label).right, 195);
    label->setVerticalAlignment(TextVAlignment::Bottom);
    EXPECT_GT(inkOf(label).bottom, 45);

    const int width = inkOf(label).right - inkOf(label).left;
    label->setFontSize(48);
    // Twice the font size should give about twice the width; asking for more than one and a half
    // times leaves room for rounding and glyph spacing.
    EXPECT_GT(inkOf(label).right - inkOf(label).left, width * 3 / 2);
}

TEST_F(LabelTest, TextColourIsTheTexturesColour) {
    Label* label = Label::createWithTTF("Hi", kDejaVuSans, 24);
    label->setTextColor(Color4B{200, 10, 30, 128});
    EXPECT_EQ(label->getTextColor(), (Color4B{200, 10, 30, 128}));
    const std::vector<std::uint8_t>& pixels = label->getTexture()->getPixels();
    int strongest = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Alpha is set to 0 on both sides so that just the colour is compared. Transparent pixels
        // must carry the text colour too: the glyph's coverage lies in alpha alone, and the colour
        // is not multiplied by it.
        ASSERT_EQ((Color4B{pixels[i], pixels[i + 1], pixels[i + 2], 0}), (Color4B{200, 10, 30, 0}));
        strongest = std::max<int>(strongest, pixels[i + 3]);
    }
    // Full coverage gives the alpha of the text colour, so 128 is the highest value to be found,
    // not 255.
    EXPECT_EQ(strongest, 128);
}

TEST_F(LabelTest, MissingFontLogsOneLineAndFallsBackToTheDefault) {
    Label* label = nullptr;
    const auto lines = logged([&] { label = Label::createWithTTF("abc", "fonts/missing.ttf", 24); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("fonts/missing.ttf"), std::string::npos) << lines[0];
    // The label is still drawn, with the default font set by the fixture.
    EXPECT_FALSE(inkOf(label).empty());
}

TEST_F(LabelTest, WithoutAnyFontTheLabelIsEmpty) {
    // Now the fallback is missing as well; the fixture's TearDown puts the earlier default back.
    Label::setDefaultFontFile("fonts/missing-default.ttf");
    Label* label = nullptr;
    const auto lines = logged([&] { label = Label::createWithTTF("abc", "fonts/missing.ttf", 24, Size(100, 40)); });
    ASSERT_TRUE(label);
    EXPECT_FALSE(lines.empty());
    EXPECT_FALSE(label->getTexture());
    EXPECT_EQ(label->getString(), "abc");
    // Given dimensions hold even when there is nothing to draw, so a layout built around the label
    // does not collapse.
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
}

TEST_F(LabelTest, SystemFontLabelsUseTheDefaultFontFoundThroughTheSearchPaths) {
    FileUtils::getInstance()->addSearchPath(kFontDir);
    Label::setDefaultFontFile("DejaVuSans.ttf");
    Label* system = Label::createWithSystemFont("abc", "Arial", 24);
    Label* ttf = Label::createWithTTF("abc", kDejaVuSans, 24);
    ASSERT_TRUE(system->getTexture());
    // Equal pixels show that the bare file name was found through the search path, and that the
    // system font name did not lead to a different font.
    EXPECT_EQ(system->getTexture()->getPixels(), ttf->getTexture()->getPixels());
}

// Not derived from LabelTest, so no default font is set here and the tests pass the font file to
// each label.
class LabelDrawingTest : public testing_support::RenderTest {};

TEST_F(LabelDrawingTest, TextIsShownInItsColour) {
    Scene* scene = runScene(Scene::create());
    Label* label = Label::createWithTTF("\u2588", kDejaVuSans, 80); // a full block: solid ink
    label->setTextColor(Color4B{255, 0, 0, 255});
    label->setPosition(640, 360);
    scene->addChild(label);
    capture();
    EXPECT_TRUE(testing_support::near(pixel(640, 360), Color4B{255, 0, 0, 255}));
}

TEST_F(LabelDrawingTest, ALitRangeChangedInPlaceLooksAsTheTextDrawnAfreshWithIt) {
    // Lines wrap inside "together" and "ساحل"; the Persian words join.
    const std::string text = "The dove flew together with the raven\nکبوتر به ساحل برگشت";
    // Gives byte offsets, which setRangeColor() takes as start and exclusive end: "dove" is 4 to
    // 8. Each letter of the Persian words takes two bytes, hence the use of size() for their ends.
    const auto at = [&](const char* word) { return text.find(word); };
    const Color4B textColour{246, 241, 226, 255};
    const Color4B litColour{22, 30, 66, 255};
    const struct {
        std::size_t start, end;
    } ranges[] = {{at("dove"), at("dove") + 4},
                  {at("together"), at("together") + 8},
                  {at("with"), at("with") + 4},
                  {0, 0},
                  {at("ساحل"), at("ساحل") + std::string("ساحل").size()},
                  {at("raven"), at("برگشت") + std::string("برگشت").size()}};
    Scene* scene = runScene(Scene::create());
    scene->addChild(LayerColor::create(Color4B{90, 120, 160, 255}));
    const auto make = [&](float x) {
        // The height of 0 leaves the label as tall as its wrapped lines need.
        Label* label = Label::createWithTTF(text, kDejaVuSans, 28, Size(220, 0));
        label->setTextColor(textColour);
        // With the anchor in the corner, the label's pixels start exactly at its position, which
        // the comparison of the two labels on the screen relies on.
        label->setAnchorPoint({0, 0});
        label->setPosition(x, 200);
        scene->addChild(label);
        return label;
    };
    Label* lit = make(40);
    // Lit and captured once before the loop, so the texture has already been drawn when its
    // colours change. The first round then sets the same range again, and the {0, 0} round leaves
    // nothing lit.
    lit->setRangeColor(ranges[0].start, ranges[0].end, litColour);
    capture();
    Texture2D* texture = lit->getTexture();
    for (const auto& range : ranges) {
        SCOPED_TRACE(text.substr(range.start, range.end - range.start));
        lit->setRangeColor(range.start, range.end, litColour);
        Label* fresh = make(680);
        fresh->setRangeColor(range.start, range.end, litColour);
        capture();
        // The same texture object must serve for each range: changing the lit part recolours it
        // and does not lay the text out again.
        EXPECT_EQ(lit->getTexture(), texture) << "the text was drawn again";
        ASSERT_EQ(lit->getTexture()->getPixels(), fresh->getTexture()->getPixels());
        const Size size = lit->getContentSize();
        int differing = 0;
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            for (int x = 0; x < static_cast<int>(size.width); ++x) {
                // The labels stand 640 pixels apart, so the same offset reaches the same spot in
                // both, and the added half samples pixel centres. This goes beyond comparing the
                // texture's pixels above: it would also show a change that never reached the
                // screen.
                if (pixel(40.5f + x, 200.5f + y) != pixel(680.5f + x, 200.5f + y)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << "pixels on the screen differ from the text drawn afresh";
        // The next round puts its fresh label in the same place, where this one would otherwise
        // show through.
        fresh->removeFromParent();
    }
}

} // namespace
