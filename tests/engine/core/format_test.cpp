#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/format.h"

namespace {

TEST(Format, ArgumentsGivenAsTextsFillTheirPlaceholders) {
    EXPECT_EQ(engine::FormatWith("{1} of {0}, {2}", {"a", "b"}), "b of a, {2}");
    EXPECT_EQ(engine::FormatWith("{{0}} {0}", {"x"}), "{0} x");
}

TEST(Format, TheShortestFloatTextReadsBackAsTheSameFloat) {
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
    for (float value : {0.3f, 1.0f / 3.0f, 123456.789f, -2.75e-20f})
        EXPECT_EQ(std::stof(engine::FloatToShortestText(value)), value);
}

}  // namespace
