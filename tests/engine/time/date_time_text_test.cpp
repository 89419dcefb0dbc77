/*
 * Checks the text form of a local date and time, such as "2025-03-01T14:05:09+01:00", in both
 * directions. The fixture's wall clock supplies the zone: writing puts its offset into the text,
 * and reading moves the instant that the text tells into the zone set at that moment. The order of
 * SetOffset and the conversions therefore decides the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/time/date_time_text.h"
#include "engine/time/wall_clock.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using engine::DateTimeFromText;
using engine::DateTimeToText;
using engine::MakeDateTime;

class DateTimeText : public testsupport::HeadlessTest {};

TEST_F(DateTimeText, WritesTheLocalTimeToTheSecondWithItsOffset) {
    wallClock().SetOffset(1h);
    // The fraction is cut off, not rounded: 9.75 seconds are written as 09.
    EXPECT_EQ(DateTimeToText(MakeDateTime(2025, 3, 1, 14, 5, 9.75)), "2025-03-01T14:05:09+01:00");
    // One sign covers hours and minutes together, so minus nine and a half hours becomes -09:30.
    wallClock().SetOffset(-(9h + 30min));
    EXPECT_EQ(DateTimeToText(MakeDateTime(2025, 12, 31, 23, 59, 59)), "2025-12-31T23:59:59-09:30");
    wallClock().SetOffset(0s);
    EXPECT_EQ(DateTimeToText(MakeDateTime(1, 1, 1)), "0001-01-01T00:00:00+00:00");
}

TEST_F(DateTimeText, ReadsBackTheSameMomentInTheSameZone) {
    wallClock().SetOffset(3h);
    const engine::DateTime moment = MakeDateTime(2026, 2, 28, 7, 30, 15);
    EXPECT_EQ(DateTimeFromText(DateTimeToText(moment)), moment);
}

TEST_F(DateTimeText, ReadsTheSameInstantAfterTheZoneChanged) {
    wallClock().SetOffset(1h);
    const std::string text = DateTimeToText(MakeDateTime(2026, 1, 1, 12, 0, 0));
    wallClock().SetOffset(-5h);
    EXPECT_EQ(DateTimeFromText(text), MakeDateTime(2026, 1, 1, 6, 0, 0)) << "11:00 UTC told at -05:00";
    // Still at -05:00: 23:30 at -02:00 is 01:30 UTC on the 2nd, which is 20:30 on the 1st here, so
    // the date crosses midnight and comes back.
    EXPECT_EQ(DateTimeFromText("2026-01-01T23:30:00-02:00"), MakeDateTime(2026, 1, 1, 20, 30, 0));
}

TEST_F(DateTimeText, WritesNoDigitsOfTheLocale) {
    // A text written under one locale has to be readable under another, so digits and separators
    // may not follow it.
    engine::ScopedLocale russian{"ru_RU.UTF-8"};
    EXPECT_EQ(DateTimeToText(MakeDateTime(2026, 1, 1, 12, 0, 0)), "2026-01-01T12:00:00+00:00");
}

TEST_F(DateTimeText, AnythingButThatFormIsUnreadable) {
    const char* texts[] = {
        "",
        "garbage",
        "01.03.2025 14:05:09",          // a locale's own form
        "3/1/2025 2:05:09 PM",          // another
        "2025-03-01T14:05:09",          // no offset
        "2025-03-01T14:05:09Z",         // another way of saying UTC
        "2025-03-01 14:05:09+01:00",    // no T
        "2025-03-01T14:05:09+0100",     // offset without its colon
        "2025-03-01T14:05:09.5+01:00",  // a fraction
        " 2025-03-01T14:05:09+01:00",   // padded
        "2025-02-29T14:05:09+01:00",    // no such day
        "2025-13-01T14:05:09+01:00",    // no such month
        "2025-03-01T24:00:00+01:00",    // no such hour
        "2025-03-01T14:60:09+01:00",    // no such minute
        "2025-03-01T14:05:60+01:00",    // no leap seconds
        "0000-03-01T14:05:09+01:00",    // year 0
        "2025-03-01T14:05:09+19:00",    // no zone is this far off
        "2025-03-01T14:05:09+01:60",
        "2025-03-01T14:05:09*01:00",
        "2025-0a-01T14:05:09+01:00",
    };
    // The quotes in the message make the empty and the padded text visible.
    for (const char* text : texts) EXPECT_EQ(DateTimeFromText(text), std::nullopt) << '"' << text << '"';
    // 2024 has a 29 February while 2025, refused above, has none. A zero offset is also accepted
    // with a minus sign.
    EXPECT_TRUE(DateTimeFromText("2024-02-29T00:00:00-00:00")) << "a leap day is a day";
}

}  // namespace
