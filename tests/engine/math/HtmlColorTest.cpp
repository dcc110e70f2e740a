/*
 * Checks a text-to-colour parser against a table of accepted spellings and a list of refused ones.
 * The result is an optional, so a refusal shows as an empty value and no colour has to stand for
 * failure.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/math/HtmlColor.h"
#include "tests/engine/math/MathExpect.h"

using engine::Color;
using math_expect::Near;

namespace {

TEST(HtmlColorTest, ReadsTheHexFormsAndTheNamesInEitherCase) {
    struct Case {
        const char* text;
        Color color;
    };
    // A short form doubles its digits, so 8 becomes 0x88 = 136, while the long form reads 80 as
    // 128. Without alpha digits the colour is opaque.
    const Case cases[] = {
        {"#f80", Color(1, 136 / 255.0f, 0, 1)},
        {"#F808", Color(1, 136 / 255.0f, 0, 136 / 255.0f)},
        {"#ff8000", Color(1, 128 / 255.0f, 0, 1)},
        {"#FF800040", Color(1, 128 / 255.0f, 0, 64 / 255.0f)},
        {"#000000", Color(0, 0, 0, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"RED", Color(1, 0, 0, 1)},
        {"DarkBlue", Color(0, 0, 160 / 255.0f, 1)},
        {"lightblue", Color(173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1)},
        {"grey", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"gray", Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1)},
        {"green", Color(0, 128 / 255.0f, 0, 1)},
        {"lime", Color(0, 1, 0, 1)},
        {"orange", Color(1, 165 / 255.0f, 0, 1)},
        {"aqua", Color(0, 1, 1, 1)},
        {"magenta", Color(1, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Color> color = engine::ParseHtmlColor(c.text);
        ASSERT_TRUE(color.has_value());
        EXPECT_TRUE(Near(*color, c.color, 1e-6f));
    }
}

TEST(HtmlColorTest, AnythingElseDoesNotParse) {
    // The digit counts 2, 5, 7 and 9 sit around the valid 3, 4, 6 and 8. A sign, a space or a byte
    // outside ASCII among the digits must also refuse the whole text.
    for (const char* text :
         {"", "#", "#ff", "#fffff", "#fffffff", "#fffffffff", "#ggg", "ff8000", "#ff 800", " red",
          "red ", "pink", "reddish", "#-12", "0x112233", "#12345\xff"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::ParseHtmlColor(text).has_value());
    }
}

}  // namespace
