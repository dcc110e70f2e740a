/*
 * Lays out short texts in a fixed rectangle with the game's own font and checks where the glyphs
 * and the bounding box end up, how best fit picks a size, how UTF-8 becomes code points and how
 * font loading fails. Expected widths come from the same font's measuring methods, so the layout
 * tests hold measuring and placing to agreement instead of relying on fixed widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/math/MathExpect.h"

using engine::Font;
using engine::Rect;
using engine::Text;
using engine::TextAnchor;
using engine::TextLayout;
using engine::Vector2;
using math_expect::Near;

namespace {

// Loaded on first use and kept for the rest of the run, so the tests share one parsed font.
const Font& GameFont() {
    static const Font font = Font::LoadGameFont();
    return font;
}

const Rect kArea{{-200, -100}, {400, 200}};

TEST(TextLayoutTest, AlignmentPlacesTheBlockOfLinesInTheRectangle) {
    struct Case {
        TextAnchor alignment;
        Vector2 fraction;  // where the text's box sits: 0 left or bottom, 1 right or top
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 1}},          {TextAnchor::UpperCenter, {0.5f, 1}},
        {TextAnchor::UpperRight, {1, 1}},         {TextAnchor::MiddleLeft, {0, 0.5f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}}, {TextAnchor::MiddleRight, {1, 0.5f}},
        {TextAnchor::LowerLeft, {0, 0}},          {TextAnchor::LowerCenter, {0.5f, 0}},
        {TextAnchor::LowerRight, {1, 0}},
    };
    Text text;
    text.text = "Score";
    text.fontSize = 50;
    const float width = GameFont().LineWidth("Score", 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        text.alignment = c.alignment;
        const TextLayout layout(GameFont(), text, kArea);
        const Rect& box = layout.bounds();
        EXPECT_TRUE(Near(box.size, Vector2(width, 50)));
        // The free space is shared out by the fraction. Vertically it is 200 - 50 = 150, so the
        // box's bottom edge lies at -100, -25 or 50 for lower, middle and upper.
        EXPECT_TRUE(Near(box.min(), kArea.min() + (kArea.size - box.size) * c.fraction, 1e-3f));
        // The first letter starts the line, on the baseline one ascent below the top.
        ASSERT_EQ(layout.glyphs().size(), 5u);
        EXPECT_TRUE(Near(layout.glyphs()[0].pen,
                         Vector2(box.min().x, box.max().y - GameFont().Ascent(50)), 1e-3f));
    }
}

TEST(TextLayoutTest, LinesAreOneSizeApartAndAlignedEachOnItsOwn) {
    Text text;
    text.text = "NEW\nRECORD!";
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleRight;
    const TextLayout layout(GameFont(), text, kArea);
    const auto& glyphs = layout.glyphs();
    ASSERT_EQ(glyphs.size(), 3u + 7u);
    // The line break yields no glyph, so indices 0 to 2 are "NEW" and 3 to 9 are "RECORD!"; y
    // points up, which makes the difference positive.
    EXPECT_FLOAT_EQ(glyphs[0].pen.y - glyphs[3].pen.y, 60.0f);
    // Each line ends at the right edge.
    EXPECT_NEAR(glyphs[2].pen.x + GameFont().Advance(U'W', 60), kArea.max().x, 1e-3f);
    EXPECT_NEAR(glyphs[9].pen.x + GameFont().Advance(U'!', 60), kArea.max().x, 1e-3f);
    EXPECT_NEAR(layout.bounds().height(), 120.0f, 1e-3f);
}

TEST(TextLayoutTest, BestFitShrinksLongTextIntoTheRectangleButNotBelowItsMinimum) {
    Text text;
    text.text = "A very long line of text that cannot fit";
    text.fontSize = 80;
    const TextLayout overflowing(GameFont(), text, kArea);
    EXPECT_FLOAT_EQ(overflowing.fontSize(), 80.0f);
    EXPECT_GT(overflowing.bounds().width(), kArea.width());

    text.bestFit = true;
    // One line of size 80 fits the height of 200, so the width is what limits the size.
    const TextLayout fitted(GameFont(), text, kArea);
    EXPECT_LT(fitted.fontSize(), 80.0f);
    EXPECT_NEAR(fitted.bounds().width(), kArea.width(), 1e-2f);

    // The floor outranks the fit: the size stops at 30 even if the line still sticks out.
    text.bestFitMinSize = 30;
    EXPECT_FLOAT_EQ(TextLayout(GameFont(), text, kArea).fontSize(), 30.0f);

    text.text = "ok";  // short text keeps its size
    EXPECT_FLOAT_EQ(TextLayout(GameFont(), text, kArea).fontSize(), 80.0f);
}

TEST(TextLayoutTest, Utf8IsDecodedAndMalformedBytesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codepoints;
    };
    const Case cases[] = {
        {"ascii", "x2", U"x2"},
        {"two-byte", "caf\xC3\xA9", U"caf\u00E9"},
        {"four-byte", "\xF0\x9F\x92\xA3", U"\U0001F4A3"},
        {"cut short", "a\xC3", U"a\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"bad continuation", "\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
    };
    // A malformed sequence can cost one replacement instead of one per byte, as the overlong and
    // surrogate rows show. A byte that cannot continue a sequence is read afresh: E2 fails at 28,
    // which then decodes as "(", and A1 is left as a stray.
    for (const Case& c : cases) {
        EXPECT_EQ(Font::Decode(c.bytes), c.codepoints) << c.name;
    }
    // Outside the font's drawn ranges a letter shows, and measures, as the replacement.
    EXPECT_EQ(GameFont().Displayed(U'\u03A9'), Font::kReplacement);
    EXPECT_EQ(GameFont().Displayed(U'\u00E9'), U'\u00E9');
    EXPECT_FLOAT_EQ(GameFont().Advance(U'\U0001F4A3', 40),
                    GameFont().Advance(Font::kReplacement, 40));
}

TEST(TextLayoutTest, AMissingOrBrokenFontFileIsAClearError) {
    // Caught by hand because the message matters too: it has to name the path that failed.
    try {
        Font::FromFile("/no/such/folder/DejaVuSans-Bold.ttf");
        FAIL() << "no error";
    } catch (const engine::FontError& error) {
        EXPECT_NE(std::string(error.what()).find("/no/such/folder"), std::string::npos);
    }
    EXPECT_THROW(Font(std::vector<unsigned char>{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't',
                                                 '.', '.', '.', '.'}),
                 engine::FontError);
    EXPECT_THROW(Font(std::vector<unsigned char>{}), engine::FontError);
}

}  // namespace
