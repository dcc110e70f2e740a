/*
 * Checks the conversion between numbers and decimal text in both directions. Writing must give the
 * fewest digits that read back to the same value, and reading must accept a plain number only if
 * it fills the whole text.
 */
#include "engine/math/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace {

using engine::ParseDecimal;
using engine::ShortestDecimal;

TEST(DecimalTest, WritesTheShortestTextThatReadsBack) {
    // Digits are chosen for the argument's own type: widened to double, 1.05f is about 1.04999995,
    // yet as a float 1.05 is enough to identify it.
    EXPECT_EQ(ShortestDecimal(1.05f), "1.05");
    EXPECT_EQ(ShortestDecimal(0.1), "0.1");
    EXPECT_EQ(ShortestDecimal(-2.5f), "-2.5");
    EXPECT_EQ(ShortestDecimal(0.0), "0");
    EXPECT_EQ(ShortestDecimal(63871234567.125), "63871234567.125");
    EXPECT_EQ(ShortestDecimal(1e20), "1e+20");
    EXPECT_DOUBLE_EQ(engine::ShortestDecimalValue(1.05f), 1.05);
    // Every float and double reads back exactly, the hardest included.
    for (double value : {1.0 / 3.0, std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::denorm_min(), -0.1 - 0.2}) {
        // strtod, not stod: a denormal reads back exactly but sets ERANGE, which stod throws on.
        EXPECT_EQ(std::strtod(ShortestDecimal(value).c_str(), nullptr), value)
            << ShortestDecimal(value);
    }
    // 16777217 is 2^24 + 1, which a float can't hold, so the value tested is really 16777216.
    for (float value : {1.0f / 3.0f, std::numeric_limits<float>::max(), 16777217.0f, 0.3f}) {
        EXPECT_EQ(std::strtof(ShortestDecimal(value).c_str(), nullptr), value)
            << ShortestDecimal(value);
    }
}

TEST(DecimalTest, ReadsOnlyWholePlainNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.5", 12.5},          {"-3", -3.0},
        {"1e+20", 1e20},         {".5", 0.5},
        {"2E-3", 2e-3},          {"", std::nullopt},
        {" 1", std::nullopt},    {"1 ", std::nullopt},
        {"+1", std::nullopt},    {"0x10", std::nullopt},
        {"inf", std::nullopt},   {"nan", std::nullopt},
        {"1e5e5", std::nullopt}, {"1,5", std::nullopt},
        {"-", std::nullopt},
    };
    for (const Case& c : cases) {
        // Comparing optionals tells a rejected text from one that reads as zero.
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
    }
    // Too large for a double: the caller sees infinity and decides.
    EXPECT_TRUE(std::isinf(ParseDecimal("1e999").value_or(0.0)));
}

}  // namespace
