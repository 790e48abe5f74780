/*
 * Checks the size and drawn pixels of an image widget as its picture, slicing and opacity change,
 * and the sizes and tint kept by a layout's background and a text widget. The image is drawn at
 * the middle of the screen, and each pixel check follows a capture made after the last change. The
 * layout and text tests draw nothing and read the widgets' own values instead.
 */
#include "UiTest.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace ui_testing;
using testing_support::near;

namespace {

constexpr Vec2 CENTRE{640, 360};

class ImageViewTest : public UiTest {};

TEST_F(ImageViewTest, TheSizeFollowsThePictureUntilOneIsSetAndThenStretchesIt) {
    ui::ImageView* image = ui::ImageView::create("red.png");
    ASSERT_NE(image, nullptr);
    image->setPosition(CENTRE);
    scene->addChild(image);
    EXPECT_EQ(image->getContentSize(), Size(100, 50));
    image->loadTexture("frame.png");
    EXPECT_EQ(image->getContentSize(), Size(30, 30));

    // Nine slices keep the 10-pixel frame; turned off, the picture stretches whole, so
    // its frame grows to a third of the width.
    image->setScale9Enabled(true);
    image->setContentSize({200, 100});
    capture();
    // The image starts at x 540, so this point is 30 pixels in: beyond a 10-pixel frame, but
    // within one stretched to 200 / 3, about 67 pixels. That is why the same point turns red once
    // slicing is off.
    EXPECT_TRUE(near(pixel(CENTRE.x - 70, CENTRE.y), GREEN));
    image->setScale9Enabled(false);
    capture();
    EXPECT_TRUE(near(pixel(CENTRE.x - 70, CENTRE.y), RED));
    EXPECT_TRUE(near(pixel(CENTRE.x, CENTRE.y), GREEN));
    EXPECT_TRUE(near(pixel(CENTRE.x - 105, CENTRE.y), BLACK));

    image->loadTexture("blue.png");
    EXPECT_EQ(image->getContentSize(), Size(200, 100)) << "a set size holds for a new picture";
    EXPECT_FALSE(image->loadTexture("missing.png"));
    capture();
    // 5 pixels inside the corner of the 200 x 100 area, so it shows both that the failed load left
    // the blue picture and that it fills the set size.
    EXPECT_TRUE(near(pixel(CENTRE.x + 95, CENTRE.y + 45), BLUE));

    // Fading the widget fades its picture.
    image->setOpacity(0);
    capture();
    EXPECT_TRUE(near(pixel(CENTRE.x, CENTRE.y), BLACK));
}

TEST_F(ImageViewTest, ALayoutsBackgroundKeepsItsTintWhenCutIntoNineSlices) {
    ui::Layout* layout = ui::Layout::create();
    layout->setBackGroundImage("frame.png");
    layout->setBackGroundImageColor({255, 0, 0});
    layout->setBackGroundImageOpacity(128);
    // Comes after the colour and opacity, since the test is whether they carry over when slicing
    // is switched on.
    layout->setBackGroundImageScale9Enabled(true);
    Node* background = layout->getBackGroundImage();
    ASSERT_NE(dynamic_cast<Scale9Sprite*>(background), nullptr);
    EXPECT_EQ(background->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(background->getOpacity(), 128);
}

TEST_F(ImageViewTest, TextTakesItsLabelsSizeAndKeepsItCentred) {
    ui::Text* text = ui::Text::create("Ali", Label::getDefaultFontFile(), 30);
    scene->addChild(text);
    const float shortWidth = text->getContentSize().width;
    text->setString("Ali Reza");
    EXPECT_GT(text->getContentSize().width, shortWidth);
    text->setTextAreaSize({300, 80});
    // The set area replaces the size measured from the string, and the label moves to its middle,
    // (300 / 2, 80 / 2).
    EXPECT_EQ(text->getContentSize(), Size(300, 80));
    EXPECT_EQ(text->getVirtualRenderer()->getPosition(), Vec2(150, 40));
    EXPECT_FALSE(text->isTouchEnabled());
}

} // namespace
