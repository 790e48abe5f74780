/*
 * Checks how TextLayout shapes, orders, wraps, measures and aligns text, by reading its positioned
 * glyphs and the pixels it renders. Glyph ids and advances are compared with the output of the
 * hb-shape tool, run as a child process, so that tool and the fonts named below must be installed.
 * Line breaks are checked by turning glyphs back into characters through their cluster, and
 * alignment by finding where the ink lies. Wrap widths are measured with the same font through
 * advanceOf(), so the cases do not depend on fixed pixel numbers.
 */
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"
#include "support/InkBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

const std::string kNotoSansArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
const std::string kNotoNaskhArabic = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A missing font is reported here but still returned as null, because gtest's ASSERT macros work
// only in functions that return void. Callers therefore assert on the result before they use it.
std::shared_ptr<FontFace> face(const std::string& path, int pixelSize) {
    std::shared_ptr<FontFace> found = FontCache::getInstance()->getFace(path, pixelSize);
    EXPECT_TRUE(found) << path << " is missing: it comes with fonts-noto-core and fonts-dejavu-core";
    return found;
}

struct GlyphAndAdvance {
    unsigned int glyphId;
    long advance; // 26.6 pixels
    bool operator==(const GlyphAndAdvance&) const = default;
};

// Lets gtest print a mismatch in readable form, with the id and the advance joined by a plus as
// hb-shape writes them.
std::ostream& operator<<(std::ostream& out, const GlyphAndAdvance& g) {
    return out << g.glyphId << "+" << g.advance;
}

// The reference shaping: hb-shape at the same scale (26.6 units of the pixel size).
std::vector<GlyphAndAdvance> hbShape(const std::string& font, int pixelSize, const std::string& text) {
    // The UTF-8 locale makes the tool read the text argument as UTF-8. A size of 32 pixels is
    // passed as 32 * 64 = 2048, which puts the advances in 1/64 pixel. The font path and text
    // stand in single quotes, so neither may contain one. Error output is merged in so that a
    // failure can show it.
    const std::string command = "env LC_ALL=C.UTF-8 hb-shape --no-glyph-names --no-clusters --font-size=" +
                                std::to_string(pixelSize * 64) + " '" + font + "' '" + text + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run hb-shape";
        return {};
    }
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
    // pclose() waits for the command and returns its status. It is also nonzero when the shell
    // cannot find the tool, so a missing hb-shape is reported here rather than as an odd parse.
    if (pclose(pipe) != 0) {
        ADD_FAILURE() << "hb-shape failed (it comes with libharfbuzz-bin, see scripts/setup): " << output;
        return {};
    }
    // [gid@dx,dy+advance|...]; the offsets appear only where they are not zero.
    std::vector<GlyphAndAdvance> glyphs;
    // Group 1 is the glyph id and group 2 the advance; the offsets are matched but not captured.
    // "[45@3,-2+1100|7+640]" gives {45, 1100} and {7, 640}.
    const std::regex glyph(R"((\d+)(?:@-?\d+,-?\d+)?\+(-?\d+))");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), glyph); it != std::sregex_iterator(); ++it) {
        glyphs.push_back({static_cast<unsigned int>(std::stoul((*it)[1])), std::stol((*it)[2])});
    }
    // Output that the pattern does not match would otherwise give an empty list, which an empty
    // layout would equal.
    EXPECT_FALSE(glyphs.empty()) << "unexpected hb-shape output: " << output;
    return glyphs;
}

using testing_support::InkBox;

InkBox inkBox(const TextLayout& layout) {
    return testing_support::inkBox(layout.render(Color4B{}), layout.getWidth(), layout.getHeight());
}

// Runs of adjacent columns that hold ink, from left to right, as [first, end).
std::vector<std::pair<int, int>> inkColumns(const TextLayout& layout) {
    const std::vector<std::uint8_t> rgba = layout.render(Color4B{});
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < layout.getWidth(); ++x) {
        bool ink = false;
        for (int y = 0; y < layout.getHeight() && !ink; ++y) {
            // Four bytes a pixel with alpha last: in a layout 10 wide, column 2 of row 1 is pixel
            // 12, whose alpha is byte 51. Any alpha above zero counts as ink, and the loop stops
            // at the first one found in the column.
            ink = rgba[(static_cast<std::size_t>(y) * layout.getWidth() + x) * 4 + 3] > 0;
        }
        if (!ink) continue;
        // The end of a run is exclusive, so a run that ends at x is continued by column x. Ink in
        // columns 3, 4 and 7 gives [3, 5) and [7, 8).
        if (!runs.empty() && runs.back().second == x) {
            runs.back().second = x + 1;
        } else {
            runs.emplace_back(x, x + 1);
        }
    }
    return runs;
}

// The text of each line as displayed, for scripts of one glyph per character.
std::vector<std::string> displayedLines(const TextLayout& layout, const std::string& text) {
    // Glyphs with the same baseline form a line, and the map's order by y puts the lines in
    // sequence. A line without glyphs has no entry, so empty lines do not show up in the result.
    // Each cluster is used as a byte index into the text, which suits the ASCII samples used here.
    std::map<float, std::vector<std::pair<float, char>>> byBaseline;
    for (const PositionedGlyph& g : layout.getGlyphs()) byBaseline[g.y].emplace_back(g.x, text[g.cluster]);
    std::vector<std::string> lines;
    for (auto& [baseline, glyphs] : byBaseline) {
        // Pairs compare by x first, so the characters come out from left to right whatever order
        // the glyphs were stored in.
        std::sort(glyphs.begin(), glyphs.end());
        std::string line;
        for (const auto& glyph : glyphs) line += glyph.second;
        lines.push_back(line);
    }
    return lines;
}

// Adds up the unrounded advances of text laid out without a width. Used as a wrap width, the
// result is the tightest one in which that text should still fit on a line.
float advanceOf(const std::shared_ptr<FontFace>& font, const std::string& text) {
    const TextLayout layout(font, text, {});
    float width = 0;
    for (const PositionedGlyph& g : layout.getGlyphs()) width += g.advance;
    return width;
}

TEST(TextLayoutTest, ArabicScriptLettersJoinAsHarfBuzzShapesThem) {
    const struct {
        std::string font;
        std::string text;
    } cases[] = {{kNotoSansArabic, "سلام"}, {kNotoNaskhArabic, "کتاب"}, {kDejaVuSans, "کتاب"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font + " " + c.text);
        auto font = face(c.font, 32);
        ASSERT_TRUE(font);
        const TextLayout layout(font, c.text, {});
        std::vector<GlyphAndAdvance> ours;
        for (const PositionedGlyph& g : layout.getGlyphs()) {
            // The layout gives advances in pixels and hb-shape in 1/64 pixel: 17.5 pixels become
            // 1120. Rounding removes float noise before the exact comparison.
            ours.push_back({g.glyphId, std::lround(g.advance * 64)});
        }
        // The lists are compared in order. HarfBuzz returns right-to-left text in visual order,
        // from left to right, so the layout has to list its glyphs that way too.
        EXPECT_EQ(ours, hbShape(c.font, 32, c.text));
    }
}

TEST(TextLayoutTest, RightToLeftLineStartsAtTheRight) {
    // Alef is a narrow stroke, beh a wide bowl: the first (logical) letter must be the
    // narrow ink on the right.
    auto font = face(kNotoSansArabic, 48);
    ASSERT_TRUE(font);
    // The space keeps the letters from touching, so that each gives its own run of ink columns.
    // The dot of the beh lies below its bowl and adds no run.
    const TextLayout layout(font, "ا ب", {});
    const auto columns = inkColumns(layout);
    ASSERT_EQ(columns.size(), 2u);
    const int leftWidth = columns[0].second - columns[0].first;
    const int rightWidth = columns[1].second - columns[1].first;
    EXPECT_LT(rightWidth * 2, leftWidth);
}

TEST(TextLayoutTest, LatinRunInsideRightToLeftTextKeepsItsOrder) {
    auto font = face(kDejaVuSans, 24);
    ASSERT_TRUE(font);
    const std::string text = "سلام Tamberly ۱۲۳";
    // Clusters are byte offsets. The four Arabic letters take two bytes each, so with the space
    // after them the Latin word covers bytes 9 to 16 and `latinEnd` is 17.
    const std::size_t latinStart = text.find('T');
    const std::size_t latinEnd = text.find('y') + 1;
    const TextLayout layout(font, text, {});

    std::vector<std::pair<std::size_t, float>> latin; // cluster, x
    float firstWordLeft = layout.getWidth();
    float latinRight = 0;
    for (const PositionedGlyph& g : layout.getGlyphs()) {
        if (g.cluster >= latinStart && g.cluster < latinEnd) {
            latin.emplace_back(g.cluster, g.x);
            latinRight = std::max(latinRight, g.x + g.advance);
        } else if (g.cluster < latinStart - 1) {
            firstWordLeft = std::min(firstWordLeft, g.x);
        }
    }
    ASSERT_EQ(latin.size(), 8u);
    EXPECT_TRUE(std::is_sorted(latin.begin(), latin.end(), [](auto& a, auto& b) { return a.second < b.second; }))
        << "the Latin letters are not drawn left to right";
    EXPECT_GE(firstWordLeft, latinRight) << "the first word of the paragraph is not on the right";
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndWrapWithinTheWidth) {
    auto font = face(kDejaVuSans, 20);
    ASSERT_TRUE(font);
    const struct {
        std::string text;
        std::string widthOf; // the text whose advance is the wrap width ("" for none)
        std::vector<std::string> lines;
    } cases[] = {
        {"aaa bbb ccc", "aaa bbb", {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", "aaa bb", {"aaa", "bbb", "ccc"}},
        {"aaaaaaaa", "aaa", {"aaa", "aaa", "aa"}},
        {"aa aaaaaaa", "aaa", {"aa", "aaa", "aaa", "a"}},
        {"aaa\nbbb ccc", "", {"aaa", "bbb ccc"}},
        {"aaa\nbbb ccc", "aaa bbb", {"aaa", "bbb ccc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " within " + c.widthOf);
        TextLayoutOptions options;
        // A width of 0 means no wrapping. Otherwise the width is exactly that of the named text:
        // within "aaa bbb" the second word still fits, within "aaa bb" it moves down. A word wider
        // than the line is split, so eight letters at a width of three give 3, 3 and 2.
        options.width = c.widthOf.empty() ? 0 : advanceOf(font, c.widthOf);
        const TextLayout layout(font, c.text, options);
        EXPECT_EQ(layout.getLineCount(), c.lines.size());
        EXPECT_EQ(displayedLines(layout, c.text), c.lines);
    }
}

TEST(TextLayoutTest, EmptyLinesKeepTheirHeight) {
    auto font = face(kDejaVuSans, 20);
    ASSERT_TRUE(font);
    const TextLayout layout(font, "a\n\nb", {});
    EXPECT_EQ(layout.getLineCount(), 3u);
    // The line height is in 1/64 pixel, and adding 63 before dividing rounds up. The sum is
    // rounded, not each line: a line height of 1490 gives 4470, hence 70 pixels, where rounding
    // line by line would give 72.
    EXPECT_EQ(layout.getHeight(), (3 * font->getLineHeight() + 63) / 64);
}

TEST(TextLayoutTest, SizeIsTheTextsUnlessGiven) {
    auto font = face(kDejaVuSans, 20);
    ASSERT_TRUE(font);
    const float widest = advanceOf(font, "a longer line");

    const TextLayout tight(font, "short\na longer line", {});
    EXPECT_EQ(tight.getWidth(), static_cast<int>(std::ceil(widest)));
    EXPECT_EQ(tight.getHeight(), (2 * font->getLineHeight() + 63) / 64);

    TextLayoutOptions boxed;
    boxed.width = 300;
    boxed.height = 10;
    // A given box wins over the text in both directions: the width is more than needed, and the
    // height of 10 is too little for two lines at this size. The rendered buffer must follow the
    // box as well.
    const TextLayout clipped(font, "short\na longer line", boxed);
    EXPECT_EQ(clipped.getWidth(), 300);
    EXPECT_EQ(clipped.getHeight(), 10);
    EXPECT_EQ(clipped.render(Color4B{}).size(), 300u * 10 * 4);

    TextLayoutOptions wrapOnly;
    // Unlike `width`, this sets where lines break without fixing the size of the layout, which is
    // still taken from the text: "a longer" stays on the first line and "line" goes to the second.
    wrapOnly.maxLineWidth = advanceOf(font, "a longer");
    const TextLayout wrapped(font, "a longer line", wrapOnly);
    EXPECT_EQ(wrapped.getLineCount(), 2u);
    EXPECT_EQ(wrapped.getWidth(), static_cast<int>(std::ceil(advanceOf(font, "a longer"))));
}

TEST(TextLayoutTest, AlignmentPlacesTheTextWithinTheBox) {
    auto font = face(kDejaVuSans, 20);
    ASSERT_TRUE(font);
    const TextLayout tight(font, "ab", {});
    const InkBox ink = inkBox(tight);
    ASSERT_FALSE(ink.empty());
    constexpr int boxWidth = 200, boxHeight = 100;
    // The room left over in the box is what alignment hands out. If the text were 24 wide, 176
    // would be spare, and centring would move the ink right by 88.
    const int spareX = boxWidth - tight.getWidth();
    const int spareY = boxHeight - tight.getHeight();

    const struct {
        TextHAlignment h;
        TextVAlignment v;
        float fractionX, fractionY; // of the spare room left and above the text
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {TextHAlignment::Center, TextVAlignment::Top, .5f, 0},
        {TextHAlignment::Right, TextVAlignment::Top, 1, 0},
        {TextHAlignment::Left, TextVAlignment::Center, 0, .5f},
        {TextHAlignment::Center, TextVAlignment::Center, .5f, .5f},
        {TextHAlignment::Right, TextVAlignment::Center, 1, .5f},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, 1},
        {TextHAlignment::Center, TextVAlignment::Bottom, .5f, 1},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << static_cast<int>(c.h) << ", v " << static_cast<int>(c.v));
        TextLayoutOptions options;
        options.width = boxWidth;
        options.height = boxHeight;
        options.hAlignment = c.h;
        options.vAlignment = c.v;
        const InkBox boxed = inkBox(TextLayout(font, "ab", options));
        // The ink's own offset in the unboxed layout is the starting point, since glyphs need not
        // touch the edges. The tolerance allows for positions rounded to pixels and soft glyph
        // edges.
        EXPECT_NEAR(boxed.left, ink.left + c.fractionX * spareX, 1.5);
        EXPECT_NEAR(boxed.top, ink.top + c.fractionY * spareY, 1.5);
    }
}

} // namespace
