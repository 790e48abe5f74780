// Two-colour tint ("tint black"): a slot's dark colour is what the picture's black is
// tinted to, while its colour tints the white; both are keyed by the 3.8 "twoColor"
// and the 4.x "rgba2" and "rgb2" timelines.
#include "SpineTest.h"

#include "support/EmptyScene.h"

#include "spine/Animation.h"
#include "spine/SkeletonNode.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

#include <gtest/gtest.h>

using engine::Color4B;
using spine::Color;
using namespace testing_support::colours;
using testing_support::near;

namespace {

// One row of the parameterized test. The form doubles as the source of the test's name, the
// version goes into the skeleton's "spine" field, and the timeline is a complete JSON object,
// braces included, that becomes the value of slot "s" in the animation.
struct TimelineCase {
    const char* form;
    const char* version;
    const char* timeline;
    Color light;  // at 0.5 s, halfway between the keys
    Color dark;
};

class TwoColorTimelineTest : public spine_test::SpineTest, public ::testing::WithParamInterface<TimelineCase> {};

// Applies the animation straight to a skeleton, with no node and no frames in between, so the
// colours depend only on the time passed to apply.
TEST_P(TwoColorTimelineTest, KeysTheLightAndTheDarkColour) {
    const TimelineCase& c = GetParam();
    // The version and the timeline are spliced between raw strings. The four closing braces end
    // "slots", "glow", "animations" and the whole object, so a case's timeline must close its own
    // braces and no more.
    const auto skeleton = skeletonOf(std::string(R"({"skeleton": {"spine": ")") + c.version + R"("},
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "red", "color": "ffffffff", "dark": "102030"}],
        "skins": [{"name": "default", "attachments": {"s": {"red": {"width": 10, "height": 20}}}}],
        "animations": {"glow": {"slots": {"s": )" + c.timeline + "}}}}");
    ASSERT_TRUE(skeleton);
    // A reference into the skeleton, so the later reads see what apply and the return to the setup
    // pose have changed.
    const spine::Slot& slot = skeleton->getSlots()[0];
    // Six digits carry no alpha, and the dark colour then reads as alpha 1: "102030" gives 16/255,
    // 32/255, 48/255 and 1.
    EXPECT_EQ(slot.getDarkColor(), (Color{0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1})) << "the setup pose's";
    data_->findAnimation("glow")->apply(*skeleton, 0.5f);
    // The halfway colours are interpolated floats, hence a tolerance instead of equality. The dark
    // keys have six digits and no alpha, so alpha is compared for the light colour alone.
    const auto expectColour = [](const Color& got, const Color& want, bool withAlpha) {
        EXPECT_NEAR(got.r, want.r, 1e-4f);
        EXPECT_NEAR(got.g, want.g, 1e-4f);
        EXPECT_NEAR(got.b, want.b, 1e-4f);
        if (withAlpha) {
            EXPECT_NEAR(got.a, want.a, 1e-4f);
        }
    };
    // For the eight-digit light keys the alpha runs from 128/255 to 1, so halfway it is (0.502 +
    // 1) / 2, about 0.751. The red and green channels cross at 0.5.
    expectColour(slot.getColor(), c.light, true);
    expectColour(slot.getDarkColor(), c.dark, false);
    // The animation has moved the dark colour away from its setup value, so this shows that the
    // reset covers it as well as the light one. No interpolation is involved, so the match is
    // exact.
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(slot.getDarkColor(), (Color{0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1}));
}

// Between keys "ff000080"/"0000ff" at 0 and "00ff00ff"/"ff0000" at 1 s, linearly: half
// of each. "rgb2" keeps the setup alpha (1).
INSTANTIATE_TEST_SUITE_P(
    Forms, TwoColorTimelineTest,
    ::testing::Values(
        TimelineCase{"3.8 twoColor", "3.8.99",
                     R"({"twoColor": [{"time": 0, "light": "ff000080", "dark": "0000ff"},
                                      {"time": 1, "light": "00ff00ff", "dark": "ff0000"}]})",
                     {0.5f, 0.5f, 0, (128 / 255.f + 1) / 2}, {0.5f, 0, 0.5f, 1}},
        TimelineCase{"4.x rgba2", "4.1.20",
                     R"({"rgba2": [{"light": "ff000080", "dark": "0000ff"}, {"time": 1, "light": "00ff00ff", "dark": "ff0000"}]})",
                     {0.5f, 0.5f, 0, (128 / 255.f + 1) / 2}, {0.5f, 0, 0.5f, 1}},
        TimelineCase{"4.x rgb2", "4.2.11",
                     R"({"rgb2": [{"light": "ff0000", "dark": "0000ff"}, {"time": 1, "light": "00ff00", "dark": "ff0000"}]})",
                     {0.5f, 0.5f, 0, 1}, {0.5f, 0, 0.5f, 1}},
        TimelineCase{"4.x rgba2 with curves", "4.2.11",
                     // Each channel's handles on the straight line between its keys: still linear.
                     R"({"rgba2": [{"light": "ff000080", "dark": "0000ff", "curve": [
                             0.25, 0.75, 0.75, 0.25,  0.25, 0.25, 0.75, 0.75,  0.25, 0, 0.75, 0,
                             0.25, 0.62647, 0.75, 0.87549,  0.25, 0.25, 0.75, 0.75,  0.25, 0, 0.75, 0,  0.25, 0.75, 0.75, 0.25]},
                         {"time": 1, "light": "00ff00ff", "dark": "ff0000"}]})",
                     {0.5f, 0.5f, 0, (128 / 255.f + 1) / 2}, {0.5f, 0, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<TimelineCase>& param) {
        // A test name may not hold dots or spaces, so "4.x rgba2" becomes "4_x_rgba2". The forms
        // must still differ after this, because names within a suite have to be unique.
        std::string name = param.param.form;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// At (640, 360): "tinted" shows the red picture (630..650 x 350..370) with a dark
// colour; "plain" shows the white one (680..696 x 352..368) with none.
class TwoColorDrawTest : public testing_support::WithEmptyScene<spine_test::SpineRenderTest>,
                         public ::testing::WithParamInterface<bool> {
protected:
    // Builds the two-slot skeleton with the given dark colour and puts it in the scene. The test
    // parameter chooses straight or premultiplied alpha by editing the atlas text before it is
    // parsed; both variants name the same pictures. It returns a value, so it cannot use ASSERT:
    // it records the failure and returns null, and callers must check that.
    spine::SkeletonNode* nodeOf(const char* dark) {
        std::string text = engine::FileUtils::getInstance()->getStringFromFile("rig.atlas");
        // The replaced length is that of "pma: false". If the atlas lacked that text, find would
        // give npos and replace would throw, so the premultiplied variant cannot silently run as
        // the straight one.
        if (GetParam()) text.replace(text.find("pma: false"), 10, "pma: true");
        const std::string folder = engine::FileUtils::getInstance()->fullPathForFilename("rig.png");
        // The atlas comes from text, so its folder is passed separately. Adding 1 to the position
        // of the last slash keeps the slash: "a/b/rig.png" gives "a/b/".
        const auto pictures = spine::Atlas::createFromText(text, folder.substr(0, folder.rfind('/') + 1), "rig.atlas");
        EXPECT_TRUE(pictures);
        if (!pictures) return nullptr;
        // The attachment size stretches the 10 x 20 red picture to 20 x 20 around the node. The
        // white one keeps its 16 x 16 and sits 48 to the right, centred on x = 688. The animation
        // keys only "tinted", with white light and a green dark colour.
        const auto data = spine::SkeletonJson(*pictures).readText(std::string(R"({"skeleton": {"spine": "4.2.00"},
            "bones": [{"name": "root"}],
            "slots": [{"name": "tinted", "bone": "root", "attachment": "red", "dark": ")") + dark + R"("},
                      {"name": "plain", "bone": "root", "attachment": "white"}],
            "skins": [{"name": "default", "attachments": {
                "tinted": {"red": {"width": 20, "height": 20}},
                "plain": {"white": {"x": 48}}}}],
            "animations": {"greener": {"slots": {"tinted": {"rgb2": [{"light": "ffffff", "dark": "00ff00"}]}}}}})",
                                                                 "tinted.json");
        spine::SkeletonNode* node = spine::SkeletonNode::createWithData(data);
        EXPECT_TRUE(node);
        if (!node) return nullptr;
        node->setPosition(640, 360);
        scene->addChild(node);
        return node;
    }
};

// Each channel follows picture * light + (1 - picture) * dark. For red (1, 0, 0) with white light
// and blue dark that is (1, 0, 1), magenta; with green dark it is (1, 1, 0), yellow.
TEST_P(TwoColorDrawTest, BlackTakesTheDarkColourAndTheSlotsShareOneDrawCall) {
    spine::SkeletonNode* node = nodeOf("0000ff");
    ASSERT_TRUE(node);
    capture();
    // Red's green and blue are its black parts: blue comes into them.
    EXPECT_TRUE(near(pixel(640, 360), {255, 0, 255, 255})) << "red with black tinted blue";
    EXPECT_TRUE(near(pixel(688, 360), WHITE)) << "a slot without a dark colour draws as it always did";
    // The node is all that the scene holds, so one call means that a slot with a dark colour and
    // one without went into the same batch.
    EXPECT_EQ(engine::Renderer::getInstance()->getDrawCalls(), 1u);

    node->setAnimation(0, "greener", false);
    // The animation's single key is at time 0, so one frame of 1/60 s is enough to bring its
    // colours into force.
    frames(1);
    capture();
    EXPECT_TRUE(near(pixel(640, 360), YELLOW)) << "the timeline's dark colour";

    // Half opacity over black: both colours fade with the light alpha, premultiplied or not.
    node->setOpacity(128);
    // 255 * 128 / 255 is 128. Red comes from the light colour and green from the dark one, so a
    // colour that failed to fade would show in its own channel.
    capture();
    EXPECT_TRUE(near(pixel(640, 360), {128, 128, 0, 255}, 4));
    EXPECT_TRUE(near(pixel(688, 360), {128, 128, 128, 255}, 4));
    // The node's tint tints the dark colour too.
    node->setOpacity(255);
    // Opacity is full again, so only the tint acts. Magenta lets no green through: the green dark
    // colour turns black while the picture's red stays at 255, and yellow becomes red.
    node->setColor({255, 0, 255});
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED));
}

// With a black dark colour the term (1 - picture) * dark is zero, so the result must equal that of
// tinting with the light colour alone.
TEST_P(TwoColorDrawTest, ABlackDarkColourDrawsAsPlainTinting) {
    ASSERT_TRUE(nodeOf("000000"));
    capture();
    EXPECT_TRUE(near(pixel(640, 360), RED));
    EXPECT_TRUE(near(pixel(688, 360), WHITE));
    // This point lies left of both pictures, which start at x = 630, and shows that nothing spills
    // onto the background.
    EXPECT_TRUE(near(pixel(600, 360), BLACK));
}

// The expected pixels are the same for both values, so straight and premultiplied alpha must end
// in the same picture.
INSTANTIATE_TEST_SUITE_P(Pictures, TwoColorDrawTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "Premultiplied" : "Straight");
                         });

} // namespace
