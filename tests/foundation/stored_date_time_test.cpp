/*
 * Pins down the text form in which a moment is kept in preferences and what loading gives back.
 * Store and Load share only the key, and a failed load returns nothing, leaving a log line only
 * when a value was there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/store/preference_store.h"
#include "foundation/stored_date_time.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;

class StoredDateTimes : public testsupport::HeadlessTest {};

TEST_F(StoredDateTimes, AStoredMomentReadsBackToTheSecond) {
    // The clock's offset is what puts "+04:00" at the end of the stored text.
    wallClock().SetOffset(4h);
    // The half second is cut off, not rounded up: 9.5 is stored and read as 9.
    StoredDateTime::Store("Booster/LastStart", engine::MakeDateTime(2026, 5, 6, 7, 8, 9.5));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Booster/LastStart"), "2026-05-06T07:08:09+04:00");
    EXPECT_EQ(StoredDateTime::Load("Booster/LastStart"), engine::MakeDateTime(2026, 5, 6, 7, 8, 9));
}

TEST_F(StoredDateTimes, NothingStoredIsNothingAndSaysNothing) {
    EXPECT_EQ(StoredDateTime::Load("Booster/LastStart"), std::nullopt);
    EXPECT_TRUE(log().lines().empty()) << log().Joined();
}

TEST_F(StoredDateTimes, AnUnreadableValueIsLoggedWithItsKeyAndKept) {
    engine::PlayerPrefs::SetString("Booster/LastStart", "6/5/2026 7:08:09 AM");
    EXPECT_EQ(StoredDateTime::Load("Booster/LastStart"), std::nullopt);
    EXPECT_TRUE(
        log().Contains("Booster/LastStart: the stored date-time \"6/5/2026 7:08:09 AM\" cannot be read"))
        << log().Joined();
    EXPECT_EQ(engine::PlayerPrefs::GetString("Booster/LastStart"), "6/5/2026 7:08:09 AM");

    // The number reads as an empty text, which is why the log line quotes "".
    engine::PlayerPrefs::SetInt("Timer", 12);  // a number where a text belongs
    EXPECT_EQ(StoredDateTime::Load("Timer"), std::nullopt);
    EXPECT_TRUE(log().Contains("Timer: the stored date-time \"\" cannot be read")) << log().Joined();
}

}  // namespace
