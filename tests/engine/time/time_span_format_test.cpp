/*
 * Runs FormatTimeSpan over a table of spans and formats, then over formats it must refuse. Letters
 * pick components of the span, while other text has to be escaped with a backslash or quoted.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/time/time_span_format.h"

namespace {

using namespace std::chrono_literals;
using engine::FormatTimeSpan;

struct Case {
    engine::TimeSpan span;
    const char* format;
    const char* text;
};

TEST(TimeSpanFormat, WritesTheComponentsOfTheSpan) {
    const Case cases[] = {
        {5min + 9s, "mm\\:ss", "05:09"},
        {20min, "mm\\:ss", "20:00"},
        {9min + 59s + 999ms, "mm\\:ss", "09:59"},  // truncated, not rounded
        {1h + 5min + 9s, "hh\\:mm\\:ss", "01:05:09"},
        {1h + 30min, "mm\\:ss", "30:00"},  // minutes of the hour
        {26h + 3min, "hh\\:mm", "02:03"},  // hours of the day
        {26h + 3min, "d\\.hh\\:mm", "1.02:03"},
        {3min + 4s, "m\\:s", "3:4"},
        {0s, "hh\\:mm\\:ss", "00:00:00"},
        {-(2min + 5s), "mm\\:ss", "02:05"},  // the size of a negative span
        {75s, "'in 'm' min'", "in 1 min"},
        {75s, "\"left \"ss", "left 15"},
        {400 * 24h, "ddddd", "00400"},
        {42s, "", ""},
    };
    // The last row's empty format must give an empty text, which is not the same as the nullopt of
    // a refused format.
    for (const Case& c : cases) EXPECT_EQ(FormatTimeSpan(c.span, c.format), std::string(c.text)) << c.format;
}

TEST(TimeSpanFormat, AFormatWithAnythingElseWritesNothing) {
    // "mm:ss" fails for its unescaped colon, "mm\\" for a backslash with nothing after it, and the
    // last two for a quote left open.
    for (const char* format :
         {"mm:ss", "hhh", "mmm\\:ss", "sss", "ddddddddd", "x", "mm\\", "'open", "\"open"})
        EXPECT_EQ(FormatTimeSpan(90s, format), std::nullopt) << format;
}

}  // namespace
