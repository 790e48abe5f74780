/*
 * Loads atlas descriptions from files and from inline text, then checks the pages, regions and log
 * lines that come out. One body runs over both file layouts with the same expected numbers, so any
 * difference in how they are read shows as a failure. The text cases pair each input with whether
 * it loads and what it logs, and the last test covers the values a region takes when its lines
 * leave them out. Pointers are asserted before use, because a failed ASSERT ends the test while a
 * failed EXPECT lets it run on.
 */
#include "SpineTest.h"

#include "spine/Atlas.h"

#include <gtest/gtest.h>

#include <tuple>

using engine::Vec2;
using spine::Atlas;
using spine::AtlasRegion;

namespace {

class AtlasTest : public spine_test::SpineTest, public ::testing::WithParamInterface<const char*> {};

// rig.atlas is written the current way ("bounds", "offsets", "rotate: 90"), rig-3.atlas
// the older way ("xy", "size", "orig", "offset", "rotate: true"); both describe one page.
TEST_P(AtlasTest, BothLayoutsDescribeTheSameRegions) {
    const auto atlas = Atlas::createFromFile(GetParam());
    ASSERT_TRUE(atlas);
    // Must stop the test on failure, since the lines below index page 0.
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].width, 64);
    EXPECT_EQ(atlas->getPages()[0].height, 64);
    EXPECT_FALSE(atlas->getPages()[0].premultipliedAlpha);
    ASSERT_TRUE(atlas->getPages()[0].texture);
    EXPECT_EQ(atlas->getRegions().size(), 7u);
    EXPECT_FALSE(atlas->findRegion("nothing"));

    const AtlasRegion* red = atlas->findRegion("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->texture.get(), atlas->getPages()[0].texture.get());
    EXPECT_EQ(std::make_tuple(red->x, red->y, red->width, red->height, red->originalWidth, red->originalHeight),
              std::make_tuple(0, 0, 10, 20, 10, 20));
    EXPECT_FALSE(red->rotated);

    // 20 x 10, packed a quarter turn counter-clockwise into the page's 10 x 20 at (30, 0).
    const AtlasRegion* halves = atlas->findRegion("halves");
    ASSERT_TRUE(halves);
    EXPECT_TRUE(halves->rotated);
    // Width and height are those of the upright picture, 20 x 10, although it covers 10 x 20 on
    // the page.
    EXPECT_EQ(std::make_tuple(halves->x, halves->y, halves->width, halves->height), std::make_tuple(30, 0, 20, 10));
    // Going right in the picture goes up the page, and going down in it goes right: the top-left
    // sits at y = 0 + 20, the top-right at y = 0, and the bottom corners at x = 30 + 10.
    EXPECT_TRUE(halves->textureCoords(0, 0).fuzzyEquals(Vec2(30 / 64.f, 20 / 64.f), 1e-6f)) << "top-left";
    EXPECT_TRUE(halves->textureCoords(1, 0).fuzzyEquals(Vec2(30 / 64.f, 0), 1e-6f)) << "top-right";
    EXPECT_TRUE(halves->textureCoords(0, 1).fuzzyEquals(Vec2(40 / 64.f, 20 / 64.f), 1e-6f)) << "bottom-left";
    EXPECT_TRUE(halves->textureCoords(1, 1).fuzzyEquals(Vec2(40 / 64.f, 0), 1e-6f)) << "bottom-right";

    // The 10 x 10 middle of a 20 x 20 picture, 4 from its left and 2 from its bottom.
    const AtlasRegion* trimmed = atlas->findRegion("trimmed");
    ASSERT_TRUE(trimmed);
    EXPECT_EQ(std::make_tuple(trimmed->offsetX, trimmed->offsetY, trimmed->originalWidth, trimmed->originalHeight),
              std::make_tuple(4, 2, 20, 20));
    // The arguments are fractions of the untrimmed 20 x 20 picture, measured from its top-left,
    // while offsetY counts from the bottom. The kept part starts at 4 / 20 = 0.2 across and (20 -
    // 2 - 10) / 20 = 0.4 down, and ends at 14 / 20 = 0.7 and 18 / 20 = 0.9.
    EXPECT_TRUE(trimmed->textureCoords(0.2f, 0.4f).fuzzyEquals(Vec2(0, 24 / 64.f), 1e-6f)) << "kept part's top-left";
    EXPECT_TRUE(trimmed->textureCoords(0.7f, 0.9f).fuzzyEquals(Vec2(10 / 64.f, 34 / 64.f), 1e-6f))
        << "kept part's bottom-right";
}

INSTANTIATE_TEST_SUITE_P(Layouts, AtlasTest, ::testing::Values("rig.atlas", "rig-3.atlas"));

struct AtlasTextCase {
    const char* name;
    const char* text;
    // Independent of the log: a region turned by 45 is reported, yet the atlas still loads.
    bool loads;
    // Text expected in exactly one log line; "" means nothing may be logged. It is dereferenced,
    // so it can't be null.
    const char* logged;
};

class AtlasTextTest : public spine_test::SpineTest, public ::testing::WithParamInterface<AtlasTextCase> {};

TEST_P(AtlasTextTest, ReadsOrRefusesWithALogLine) {
    const AtlasTextCase& c = GetParam();
    // The last argument is the name that log lines give the atlas, as in "test.atlas lists no
    // page".
    const auto atlas = Atlas::createFromText(c.text, "", "test.atlas");
    EXPECT_EQ(static_cast<bool>(atlas), c.loads) << c.name;
    if (*c.logged) EXPECT_EQ(logged(c.logged), 1) << c.name;
    else EXPECT_TRUE(logLines().empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AtlasTextTest,
    ::testing::Values(AtlasTextCase{"empty", "", false, "test.atlas lists no page"},
                      AtlasTextCase{"only blank lines", "\n\n  \n", false, "lists no page"},
                      AtlasTextCase{"missing picture", "gone.png\nsize: 4,4\nred\nbounds: 0,0,1,1\n", false,
                                    "picture gone.png is missing"},
                      AtlasTextCase{"turned by an odd angle",
                                    "rig.png\nsize: 64,64\nred\nbounds: 0,0,10,20\nrotate: 45\n", true,
                                    "red is turned by 45"},
                      AtlasTextCase{"header lines before the page", "version: 4\n\nrig.png\nsize: 64,64\n", true, ""}));

class AtlasPages : public spine_test::SpineTest {};

TEST_F(AtlasPages, RegionsWithoutOriginalSizeKeepTheirOwn) {
    // Two pages; the second gives no size and takes its picture's.
    const auto atlas = Atlas::createFromText(
        "rig.png\nsize: 64,64\na\nxy: 1, 2\nsize: 3, 4\nindex: 7\n\nrig.png\nb\nbounds: 5,6,7,8\n", "", "test.atlas");
    ASSERT_TRUE(atlas);
    // The blank line ends the first page, so the repeated rig.png opens a second page instead of
    // naming a region.
    EXPECT_EQ(atlas->getPages().size(), 2u);
    const AtlasRegion* a = atlas->findRegion("a");
    ASSERT_TRUE(a);
    // The "size" after the name "a" belongs to the region, not the page, and with no "orig" it
    // also serves as the original size.
    EXPECT_EQ(std::make_tuple(a->x, a->y, a->width, a->height, a->originalWidth, a->originalHeight, a->index),
              std::make_tuple(1, 2, 3, 4, 3, 4, 7));
    const AtlasRegion* b = atlas->findRegion("b");
    ASSERT_TRUE(b);
    // Without an "index" line the index is -1.
    EXPECT_EQ(std::make_tuple(b->originalWidth, b->originalHeight, b->index), std::make_tuple(7, 8, -1));
}

} // namespace
