/*
 * Checks which analytics events the statistics classes send and with what parameters. The daily
 * report gathers currencies, talent points and the DNA left over by saved skins, and uses a stored
 * time of the last check to report once a day. The game mode and virus hunting reports send an
 * event straight from each call. The tests run on a headless engine whose clock, log and analytics
 * can be controlled or read back, so each one acts and then looks events up by name.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "customisation/item_attachment.h"
#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "foundation/stored_date_time.h"
#include "microbe/item.h"
#include "progression/coin_manager.h"
#include "progression/daily_statistic.h"
#include "progression/game_modes_statistic.h"
#include "progression/level_manager.h"
#include "progression/virus_hunting_statistics.h"
#include "tests/support/headless.h"

namespace {

using Management::Analitycs::DailyStatistic;
using Management::Analitycs::GameModesStatistic;
using Management::Analitycs::VirusHuntingStatistics;
using std::chrono::hours;
using Zorv::Player::Progress::LevelManager;

// A player at level index 4 with 120 plasma, 7 genes, 2 unspent talent points and two saved
// skins wearing 3 and 5 DNA points.
class DailyReport : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        plasma.coinTag = "Plasma";
        genes.coinTag = "Genes";
        // The managers are plain members of the fixture rather than components in a scene, so
        // OnEnable is called by hand, before any balance or level is set.
        for (auto* currency : {&plasma, &genes}) currency->OnEnable();
        plasma.Transact(120);
        genes.Transact(7);
        levels.OnEnable();
        levels.SetLevelID(4);
        talents.SetPoints(2);
        skins.store = false;
        skins.levelManager = &levels;
        // Two skins with different costs let a test see which one decides the reported rest
        // budget.
        skins.skins = {SkinWearing(3), SkinWearing(5)};
    }
    std::shared_ptr<Zorv::Microbes::Skins::Skin> SkinWearing(int dna) {
        auto& item = itemTemplates.emplace_back(
            std::make_unique<engine::Template>("Item", [dna](engine::GameObject& root) {
                root.AddComponent<Zorv::Microbes::Items::Item>().DNAPoints = dna;
            }));
        auto skin = std::make_shared<Zorv::Microbes::Skins::Skin>();
        auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
        // The attachment gets a plain pointer, so the template must stay alive in itemTemplates
        // for as long as the skin is used.
        attachment->item = item.get();
        skin->itemAttachments.push_back(attachment);
        return skin;
    }
    // The screen opens: the report's first frame.
    DailyStatistic& Open() {
        // The sources are assigned inside the scope, before the component sees its first frame.
        // Open does not step, so nothing has been reported when it returns.
        engine::BuildScope scope;
        auto& daily = Make("Daily").AddComponent<DailyStatistic>();
        daily.plasma = &plasma;
        daily.gen = &genes;
        daily.talentTree = &talents;
        daily.skins = &skins;
        return daily;
    }
    void OpenAndStep() {
        Open();
        Step();
    }
    // The last check was stored at this moment, to the second the stored text keeps.
    bool CheckedNow() {
        const auto stored = StoredDateTime::Load(DailyStatistic::kLastCheckKey);
        // A missing or unreadable entry gives false. The stored text drops fractions of a second,
        // so a check made just now may differ from the clock by almost a second.
        return stored && std::chrono::abs(wallClock().Now() - *stored) < std::chrono::seconds(1);
    }
    size_t Reports() { return analytics().Named("daily_check").size(); }

    // Each template has its own allocation, so its address stays valid when the vector grows.
    // Members are destroyed in reverse order, so the templates also outlive the skins that point
    // to them.
    std::vector<std::unique_ptr<engine::Template>> itemTemplates;
    Economy::Coins::CoinManager plasma;
    Economy::Coins::CoinManager genes;
    LevelManager levels;
    Zorv::Microbes::Talents::TalentTree talents;
    Zorv::Microbes::Skins::SkinEditor skins;
};

TEST_F(DailyReport, TheFirstStartSendsBothEventsAndWritesTheKey) {
    OpenAndStep();
    const auto daily = analytics().Named("daily_check");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].IntParameter("current_gen"), 7);
    EXPECT_EQ(daily[0].IntParameter("current_plasma"), 120);
    EXPECT_EQ(daily[0].IntParameter("current_free_abilities"), 2);
    const auto level = analytics().Named("daily_check_lvl4");
    ASSERT_EQ(level.size(), 1u);
    const int budget = skins.MaxDNAPoints();
    // The skins leave budget - 3 and budget - 5, and the smaller rest is reported. The event name
    // carries the level index as it is, here 4, not counted from one.
    EXPECT_EQ(level[0].IntParameter("current_rest_dna"), budget - 5);
    EXPECT_TRUE(CheckedNow());
}

TEST_F(DailyReport, WithoutSavedSkinsTheRestBudgetIsTheLargestInt) {
    // The smallest rest is sought over all skins, so with none to compare the starting value, the
    // largest int, is what gets sent.
    skins.skins.clear();
    OpenAndStep();
    const auto level = analytics().Named("daily_check_lvl4");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(level[0].IntParameter("current_rest_dna"), 2147483647);
}

TEST_F(DailyReport, ItReportsOnceADayOnTheFirstFrameOnly) {
    OpenAndStep();
    // After 23 hours the second opening stays silent and must leave the stored time alone. One
    // more hour then makes 24 since the first report; had the key been rewritten, only one hour
    // would have passed.
    wallClock().Advance(hours(23));
    OpenAndStep();
    EXPECT_EQ(Reports(), 1u);
    wallClock().Advance(hours(1));
    OpenAndStep();
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(analytics().Named("daily_check_lvl4").size(), 2u);
}

TEST_F(DailyReport, AGameLeftOpenPastTheDayReportsNothingMore) {
    OpenAndStep();
    wallClock().Advance(hours(30));
    // The component stays alive and gets many frames past the 24 hours, but the check belongs to
    // its first frame, so the count stays at one.
    StepSeconds(1.0f);
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(DailyReport, AnUnreadableLastCheckCountsAsNone) {
    // This text is not a date. The failure is logged with the key, the report goes out as on a
    // first start, and a valid time replaces the text.
    engine::PlayerPrefs::SetString(DailyStatistic::kLastCheckKey, "yesterday");
    OpenAndStep();
    EXPECT_EQ(Reports(), 1u);
    EXPECT_TRUE(log().Contains(DailyStatistic::kLastCheckKey));
    EXPECT_TRUE(CheckedNow());
}

TEST_F(DailyReport, ALastCheckAheadOfTheClockFallsDue) {
    // The elapsed time is minus 48 hours here. Simply waiting for 24 hours to pass would keep the
    // report silent for three days after the clock was set back, so a future time counts as due.
    StoredDateTime::Store(DailyStatistic::kLastCheckKey, wallClock().Now() + hours(48));
    OpenAndStep();
    EXPECT_EQ(Reports(), 1u);
}

TEST_F(DailyReport, ADirectCheckAlwaysReports) {
    DailyStatistic& daily = Open();
    Step();
    // The first frame has just sent a report and stored the time. Check skips the test for a day
    // passed and sends a second one.
    daily.Check();
    EXPECT_EQ(Reports(), 2u);
    daily.TrackSomePurchase();
    ASSERT_EQ(analytics().Named("some_purchase").size(), 1u);
    EXPECT_TRUE(analytics().Named("some_purchase")[0].parameters.empty());
}

// The level manager is enabled and set before the statistic is created. It is not handed over, yet
// the reports must carry its level.
class ModeReports : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        levels.OnEnable();
        levels.SetLevelID(4);
        modes = &Make("Modes").AddComponent<GameModesStatistic>();
    }
    LevelManager levels;
    GameModesStatistic* modes = nullptr;
};

TEST_F(ModeReports, EachModeReportsThePlayersLevelCountedFromOne) {
    modes->OpenWorldStarted();
    modes->BattleRoyalStarted();
    modes->VCStarted();
    for (const char* name : {"started_open_world", "started_battle_royal", "started_vc"}) {
        const auto sent = analytics().Named(name);
        ASSERT_EQ(sent.size(), 1u) << name;
        // The manager holds the index 4, and players count levels from one, so 5 is sent.
        EXPECT_EQ(sent[0].IntParameter("level"), 5) << name;
    }
}

TEST_F(ModeReports, AFinishReportsAWinOrADefeatAsAFloat) {
    modes->BattleRoyalFinished(true);
    modes->VCFinished(false);
    const auto royal = analytics().Named("finished_battle_royal");
    ASSERT_EQ(royal.size(), 1u);
    EXPECT_EQ(royal[0].IntParameter("level"), 5);
    // The outcome travels as a number: 1.0 for a win and 0.0 for a defeat, so it has to be read
    // back as a float.
    EXPECT_EQ(royal[0].FloatParameter("win"), 1.0f);
    const auto carrier = analytics().Named("finished_vc");
    ASSERT_EQ(carrier.size(), 1u);
    EXPECT_EQ(carrier[0].FloatParameter("win"), 0.0f);
}

TEST_F(ModeReports, TheLevelIsReadAtTheTimeOfTheReport) {
    modes->BattleRoyalStarted();
    // The level changes between start and finish. Index 5 must arrive as 6, which a level
    // remembered from the start or from creation would miss.
    levels.SetLevelID(5);
    modes->BattleRoyalFinished(false);
    EXPECT_EQ(analytics().Named("finished_battle_royal")[0].IntParameter("level"), 6);
}

TEST_F(ModeReports, AnyEventCanBeSentAsItIs) {
    // Send adds nothing of its own to the name and passes the given parameters on.
    modes->Send("custom_thing", {{"a", 2}});
    ASSERT_EQ(analytics().Named("custom_thing").size(), 1u);
    EXPECT_EQ(analytics().Named("custom_thing")[0].IntParameter("a"), 2);
}

class VirusHuntingReports : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        collection.SetCustomSkinID(3);
        // The statistics object points at the collection, which is declared first and therefore
        // destroyed last.
        statistics.currentCollection = &collection;
    }
    Zorv::Microbes::Skins::SkinCollection collection;
    VirusHuntingStatistics statistics;
};

TEST_F(VirusHuntingReports, ABossFightIsNamedByTheCurrentBoss) {
    statistics.SendBossStatistics(1.0f);
    // The custom skin ID from SetUp becomes the end of the event name, so ID 3 gives
    // revenge_boss_3.
    const auto sent = analytics().Named("revenge_boss_3");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].FloatParameter("win"), 1.0f);
}

TEST_F(VirusHuntingReports, ProgressIsReportedByItsWholePart) {
    statistics.ReachedProgress(2.9f);
    // The fraction is cut off towards zero: 2.9 becomes 2 and -0.5 becomes 0, where rounding down
    // would give -1.
    statistics.ReachedProgress(-0.5f);
    const auto sent = analytics().Named("revenge_reached");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].IntParameter("progress"), 2);
    EXPECT_EQ(sent[1].IntParameter("progress"), 0);
}

TEST_F(VirusHuntingReports, ProgressWithoutAWholePartIsLoggedNotSent) {
    // NaN has no whole part, and converting it to an int is undefined in C++. The value has to be
    // caught before the conversion, leaving a log entry in place of an event.
    statistics.ReachedProgress(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(analytics().Named("revenge_reached").empty());
    EXPECT_TRUE(log().Contains("progress"));
}

}  // namespace
