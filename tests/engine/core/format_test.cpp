/*
 * Checks how texts are built from patterns: placeholders filled by index, numbers shaped by digit
 * patterns, and floats written in their shortest form. Most cases are rows of input and expected
 * text run through a loop, which prints the input when a row fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/format.h"

namespace {

TEST(Format, ArgumentsGivenAsTextsFillTheirPlaceholders) {
    // {2} has no argument and stays as written. In the next line the doubled braces stand for
    // literal ones, so {{0}} is not filled.
    EXPECT_EQ(engine::FormatWith("{1} of {0}, {2}", {"a", "b"}), "b of a, {2}");
    EXPECT_EQ(engine::FormatWith("{{0}} {0}", {"x"}), "{0} x");
}

struct NumberCase {
    std::string pattern;
    // A double takes the table's ints and floats alike. It is narrowed to float before formatting,
    // so an entry such as 7 is tested as a float too.
    double value;
    std::string text;
};

TEST(Format, NumbersFollowTheirDigitPatternRoundingHalvesAwayFromZero) {
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. A result that rounds to zero
    // loses its minus sign: -0.004 gives 0.00. A 0 in the pattern forces a digit and a # leaves
    // out a needless one, so 2.0 becomes 2.00 or 2.
    const std::vector<NumberCase> cases = {
        {"{0:0}", 150.0f, "150"},
        {"{0:0}", -5.0f, "-5"},
        {"{0:0}", 2.5f, "3"},
        {"{0:0}", -2.5f, "-3"},
        {"{0:0}", 0.5f, "1"},
        {"{0:0}", 1.49f, "1"},
        {"{0:0}", -0.4f, "0"},
        {"{0:0}", -0.0f, "0"},
        {"{0:0.00}", 0.125f, "0.13"},
        {"{0:0.00}", -0.125f, "-0.13"},
        {"{0:0.00}", 1.005f, "1.00"},  // the float lies just below 1.005
        {"{0:0.00}", 3.0f, "3.00"},
        {"{0:0.00}", -0.004f, "0.00"},
        {"{0:0.00}", 99.999f, "100.00"},
        {"{0:0.##}", 2.5f, "2.5"},
        {"{0:0.##}", 2.0f, "2"},
        {"{0:00}", 5.0f, "05"},
        {"{0:#}", 0.0f, ""},
        {"{0:0.0}", 7, "7.0"},
        {"{0:0}", 1e10f, "10000000000"},
        {"{0:0}", std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {"{0:0.00}", -std::numeric_limits<float>::infinity(), "-Infinity"},
        {"{0:x}", 150.0f, "150"},
        {"{0:}", 150.0f, "150"},
        {"{0:0.0.0}", 1.5f, "1.5"},
        {"{0:0} of {1}", 1.5f, "2 of {1}"},
    };
    for (const auto& [pattern, value, text] : cases) {
        EXPECT_EQ(engine::Format(pattern, static_cast<float>(value)), text) << pattern << " " << value;
    }
}

TEST(Format, IntegersAndTextsTakePatternsAsTheirKindAllows) {
    EXPECT_EQ(engine::Format("{0:0.00}", 7), "7.00");
    EXPECT_EQ(engine::Format("{0:0}", 2147483647), "2147483647");
    // The largest double has 309 digits before the point, and multiplying it by 100 for two
    // decimals would overflow to infinity. Only the start and the end of the text are compared.
    const std::string huge = engine::Format("{0:0.00}", std::numeric_limits<double>::max());
    EXPECT_EQ(huge.substr(0, 7), "1797693");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00") << "a number too large to scale keeps its pattern";
    EXPECT_EQ(engine::Format("{0:0.00}", std::string("seven")), "seven") << "a text ignores a digit pattern";
    EXPECT_EQ(engine::Format("{0:0}", true), "1") << "a bool is no number";
    EXPECT_EQ(engine::FormatWith("{0:0.00}", {"1.5"}), "1.5") << "arguments given as texts stay texts";
}

TEST(Format, TheShortestFloatTextReadsBackAsTheSameFloat) {
    // Negative zero is written without its sign; it still reads back as an equal float, since -0
    // and 0 compare equal.
    const std::vector<std::pair<float, std::string>> cases = {
        {2.5f, "2.5"},
        {3.0f, "3"},
        {0.1f, "0.1"},
        {-0.0f, "0"},
        {1e-7f, "1e-07"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::FloatToShortestText(value), text) << value;
    // Exact equality is meant here: a digit too few in the text would read back as a neighbouring
    // float.
    for (float value : {0.3f, 1.0f / 3.0f, 123456.789f, -2.75e-20f})
        EXPECT_EQ(std::stof(engine::FloatToShortestText(value)), value);
}

}  // namespace
