/*
 * Checks how analytics events are built, written and reported when sending fails. Calls go through
 * static Analytics functions to one current sink: a recording one for checks on the event itself,
 * the default one for checks on the written file, or one that throws. Each failure shows as a
 * false result plus a log line. The sink, the wall clock and the data directory are global, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/core/log.h"
#include "engine/json/json.h"
#include "engine/platform/paths.h"
#include "engine/time/wall_clock.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::Analytics;
using engine::AnalyticsEvent;

// Returns one value for each line that parses, in file order. A bad line is reported and left out,
// so callers check the count before they index.
std::vector<engine::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<engine::Json> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        auto parsed = engine::ParseJson(text);
        // An ASSERT would not compile here, because it returns without a value; the check below
        // keeps the bad line from being dereferenced instead.
        EXPECT_TRUE(parsed.has_value()) << "not a JSON line: " << text;
        if (parsed) lines.push_back(*parsed);
    }
    return lines;
}

// Each test starts on the default sink and with no data directory, and leaves them so.
class AnalyticsTest : public ::testing::Test {
protected:
    // The destructor also runs after a failed ASSERT has ended the test early, so global state
    // cannot leak into the next one.
    ~AnalyticsTest() override {
        Analytics::SetSink(nullptr);
        engine::WallClock::SetSource(nullptr);
        engine::Paths::SetDataDirectory({});
    }
    // Analytics takes ownership of the sink, so the reference is taken before the move empties the
    // pointer. It is good until another sink is set, which the destructor does at the latest.
    engine::RecordingAnalyticsSink& Record() {
        auto sink = std::make_unique<engine::RecordingAnalyticsSink>();
        engine::RecordingAnalyticsSink& kept = *sink;
        Analytics::SetSink(std::move(sink));
        return kept;
    }
    engine::LogCapture log;
};

TEST_F(AnalyticsTest, TheLevelCompleteEventCarriesItsLevelAndNamedNumbersOfBothKinds) {
    auto& sink = Record();
    // 2 is an int and 12.5f a float, and each parameter keeps the kind it was given.
    EXPECT_TRUE(Analytics::LevelComplete(3, {{"deaths", 2}, {"spent_time", 12.5f}}));
    ASSERT_EQ(sink.events.size(), 1u);
    const AnalyticsEvent& event = sink.events[0];
    EXPECT_EQ(event.kind, AnalyticsEvent::Kind::LevelComplete);
    EXPECT_EQ(event.name, "level_complete");
    EXPECT_EQ(event.levelIndex, 3);
    EXPECT_EQ(event.IntParameter("deaths"), 2);
    EXPECT_EQ(event.FloatParameter("spent_time"), 12.5f);
    EXPECT_EQ(event.FloatParameter("deaths"), std::nullopt) << "an int is not read as a float";
    EXPECT_EQ(event.IntParameter("missing"), std::nullopt);
}

TEST_F(AnalyticsTest, ACustomEventHasItsNameAndNoLevel) {
    auto& sink = Record();
    Analytics::CustomEvent("reset_all_abilities", {{"used_count", 4}});
    ASSERT_EQ(sink.events.size(), 1u);
    EXPECT_EQ(sink.events[0].kind, AnalyticsEvent::Kind::Custom);
    EXPECT_EQ(sink.events[0].name, "reset_all_abilities");
    EXPECT_FALSE(sink.events[0].levelIndex.has_value());
    EXPECT_EQ(sink.Named("reset_all_abilities").size(), 1u);
}

TEST_F(AnalyticsTest, ByDefaultEventsAreAppendedAsJsonLinesInTheDataDirectory) {
    // A clock set by hand holds the time still, so the timestamp in the file can be compared
    // exactly.
    engine::WallClock::SetSource(
        std::make_shared<engine::ManualWallClock>(engine::MakeDateTime(2026, 3, 4, 5, 6, 7)));
    testsupport::TempDir dir("analytics");
    engine::Paths::SetDataDirectory(dir.path());
    Analytics::LevelComplete(1, {{"dna", 12}, {"spent_time", 0.1f}});
    Analytics::LevelComplete(2);
    Analytics::CustomEvent("level_abilities", {{"level_id", 2}});

    // The file is read while the default sink is still in place, so every event must have reached
    // it by the time its call returned.
    const auto lines = ReadLines(dir.path() / Analytics::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_complete");
    // The flag is true for level and item events and false for custom ones. A custom event also
    // leaves level_index out altogether instead of writing a null.
    EXPECT_EQ(lines[0]["standard"], true);
    EXPECT_EQ(lines[0]["level_index"], 1);
    EXPECT_TRUE(lines[0]["parameters"]["dna"].is_number_integer());
    EXPECT_TRUE(lines[0]["parameters"]["spent_time"].is_number_float());
    // 0.1f widened to a double is about 0.10000000149, which would not equal 0.1. The check passes
    // only if the float was written by its shortest text.
    EXPECT_EQ(lines[0]["parameters"]["spent_time"].get<double>(), 0.1) << "floats keep their short form";
    EXPECT_EQ(lines[0]["time"], "2026-03-04T05:06:07") << "the wall clock's local time";
    EXPECT_TRUE(lines[1]["parameters"].empty());
    EXPECT_EQ(lines[2]["event"], "level_abilities");
    EXPECT_EQ(lines[2]["standard"], false);
    EXPECT_FALSE(lines[2].contains("level_index"));
}

TEST_F(AnalyticsTest, ItemEventsCarryWhatChangedHandsAndAreWrittenWithIt) {
    auto& sink = Record();
    // The values stand in order for currency, context, amount, item id, item type and level. The
    // level is a text, so it is compared with "3" and not with a number.
    engine::AnalyticsItem bought{
        engine::AnalyticsItem::Currency::Premium, "store", 1.0f, "Items/Jaws", "Item", "3"};
    Analytics::ItemAcquired(bought);
    Analytics::ItemSpent({engine::AnalyticsItem::Currency::Soft, "store", 1.0f, "Items/Fin", "Item", "0"});
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0].kind, AnalyticsEvent::Kind::ItemAcquired);
    EXPECT_EQ(sink.events[0].name, "item_acquired");
    ASSERT_TRUE(sink.events[0].item.has_value());
    EXPECT_EQ(sink.events[0].item->itemId, "Items/Jaws");
    EXPECT_EQ(sink.events[1].kind, AnalyticsEvent::Kind::ItemSpent);
    EXPECT_EQ(sink.events[1].name, "item_spent");

    // Line turns an event into its JSON text without a file, so the recorded event and its written
    // form can be checked from the same call.
    const auto line = engine::ParseJson(*engine::JsonLinesAnalyticsSink::Line(sink.events[0]));
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ((*line)["standard"], true);
    EXPECT_EQ((*line)["currency_type"], "premium");
    EXPECT_EQ((*line)["transaction_context"], "store");
    EXPECT_EQ((*line)["amount"].get<double>(), 1.0);
    EXPECT_EQ((*line)["item_id"], "Items/Jaws");
    EXPECT_EQ((*line)["item_type"], "Item");
    EXPECT_EQ((*line)["level"], "3");
    const auto spent = engine::ParseJson(*engine::JsonLinesAnalyticsSink::Line(sink.events[1]));
    EXPECT_EQ((*spent)["currency_type"], "soft");
    const auto custom = engine::ParseJson(*engine::JsonLinesAnalyticsSink::Line(AnalyticsEvent{}));
    EXPECT_FALSE(custom->contains("item_id")) << "only item events carry an item";
}

TEST_F(AnalyticsTest, WithoutADataDirectoryTheDefaultKeepsNothingAndReportsNoFailure) {
    // With nowhere to write, dropping the event counts as success: the result is true and the log
    // stays empty.
    EXPECT_TRUE(Analytics::CustomEvent("nothing_kept"));
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedAndReportedNeverThrown) {
    testsupport::TempDir dir("analytics");
    // A directory where the file should be: nothing can be appended to it.
    std::filesystem::create_directory(dir.path() / Analytics::kFileName);
    engine::Paths::SetDataDirectory(dir.path());
    // Starts as true, so that only a false result from the call can satisfy the check below.
    bool sent = true;
    EXPECT_NO_THROW(sent = Analytics::LevelComplete(1));
    EXPECT_FALSE(sent);
    EXPECT_TRUE(log.Contains("Analytics event level_complete was not sent")) << log.Joined();
}

TEST_F(AnalyticsTest, ASinkThatThrowsIsReportedAsAFailedSend) {
    class Throwing : public engine::AnalyticsSink {
    public:
        // Throws without filling in the error text, so the reason found in the log has to come
        // from the exception's own message.
        bool Send(const AnalyticsEvent&, std::string&) override { throw std::runtime_error("service down"); }
    };
    Analytics::SetSink(std::make_unique<Throwing>());
    bool sent = true;
    EXPECT_NO_THROW(sent = Analytics::CustomEvent("level_abilities"));
    EXPECT_FALSE(sent);
    EXPECT_TRUE(log.Contains("service down")) << log.Joined();
}

}  // namespace
