/*
 * Checks how a challenge manager draws daily and weekly challenges, stores the drawn group and
 * replaces it when the day or week changes. Each start of the game is a new catalogue over the
 * same preference store, with the clock set to a chosen moment and the manager then enabled, which
 * loads the stored group or draws a new one. The group is stored as JSON naming challenges by
 * registry ID, with the day and the week's start under keys of their own; data that cannot be used
 * is logged and replaced. Later tests claim the group's rewards and show single challenges in a
 * row of the UI.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/json/json.h"
#include "engine/store/preference_store.h"
#include "engine/time/date_time_text.h"
#include "engine/ui/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/instance_manager.h"
#include "foundation/stored_date_time.h"
#include "progression/challenge.h"
#include "progression/challenge_item.h"
#include "progression/challenge_list.h"
#include "progression/challenge_list_rewarding.h"
#include "progression/challenge_manager.h"
#include "progression/reward_item_ui.h"
#include "tests/progression/reward_double.h"
#include "tests/support/headless.h"

namespace {

using namespace std::chrono_literals;
using Zorv::Player::Progress::Challenges::ActiveChallenge;
using Zorv::Player::Progress::Challenges::Challenge;
using Zorv::Player::Progress::Challenges::ChallengeItem;
using Zorv::Player::Progress::Challenges::ChallengeListRewarding;
using Zorv::Player::Progress::Challenges::ChallengeManager;
using Zorv::Player::Progress::Challenges::ChallengeRegularity;

// Where the manager with the key "Main" keeps its group. The dates lie under the same key with
// "/CurrentDay" and "/CurrentWeak" added.
const std::string kGroupKey = "ChallengeGroups/Main";

// The challenges of one run of the game: three dailies, two weeklies and one for once, under
// the registry IDs 10 to 15, and a manager drawing two dailies and one weekly.
struct Catalogue {
    explicit Catalogue(int maxDaily = 2, int maxWeekly = 1) {
        const std::vector<std::pair<std::string, ChallengeRegularity>> kinds = {
            {"DayA", ChallengeRegularity::Daily},   {"DayB", ChallengeRegularity::Daily},
            {"DayC", ChallengeRegularity::Daily},   {"WeekA", ChallengeRegularity::Weakly},
            {"WeekB", ChallengeRegularity::Weakly}, {"Once", ChallengeRegularity::Once}};
        // IDs follow the order of the list above: DayA to DayC are 10 to 12, WeekA and WeekB 13
        // and 14, Once 15. Tests that write stored groups by hand rely on these numbers.
        int id = 10;
        for (const auto& [key, regularity] : kinds) {
            // Each challenge has its own allocation, so the pointers held by the registry and the
            // manager stay valid while the vector grows.
            auto& challenge = *challenges.emplace_back(std::make_unique<Challenge>());
            challenge.key = key;
            challenge.regularity = regularity;
            // With this target a progress of 10 finishes a challenge, and 4 or 5 leaves it open.
            challenge.target = 10.0f;
            // The challenge keeps the reward's address. A deque does not move its elements when
            // one is added at the end; a vector could. The reward writes its key into paid when it
            // is given out.
            challenge.rewards = {&prizes.emplace_back(key, paid)};
            registry.instances.push_back({id++, &challenge});
            manager.allChallenges.emplace_back(&challenge);
        }
        manager.key = "Main";
        manager.maxDailyChallenges = maxDaily;
        manager.maxWeaklyChallenges = maxWeekly;
        manager.instances = &registry;
    }
    Challenge& Get(const std::string& key) {
        for (auto& challenge : challenges) {
            if (challenge->key == key) return *challenge;
        }
        // A wrong key ends the test with an exception instead of handing out a null reference.
        throw std::out_of_range(key);
    }
    // Keys in group order, dailies before weeklies, so back() is a weekly whenever one was drawn.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const ActiveChallenge& entry : manager.ActiveChallenges()) keys.push_back(entry.challenge->key);
        return keys;
    }
    size_t Count(ChallengeRegularity regularity) const {
        size_t n = 0;
        for (const ActiveChallenge& entry : manager.ActiveChallenges())
            n += entry.challenge->regularity == regularity;
        return n;
    }

    // Members are destroyed from the bottom up: the manager before the challenges it points to,
    // and the rewards before the log they write into.
    std::vector<std::string> paid;
    std::deque<testsupport::LoggedReward> prizes;
    std::vector<std::unique_ptr<Challenge>> challenges;
    InstanceManager registry;
    ChallengeManager manager;
};

class ChallengeGroups : public testsupport::HeadlessTest {
protected:
    // A start of the game at the moment given (a new run, the same store).
    Catalogue& StartAt(engine::DateTime moment, int maxDaily = 2, int maxWeekly = 1) {
        // The old run goes before the engine restarts, and the clock is set before the new manager
        // is enabled, because enabling compares the stored dates with the present. References from
        // an earlier start are dead from here on, so tests copy the keys they need first.
        run.reset();
        Restart();
        wallClock().Set(moment);
        run = std::make_unique<Catalogue>(maxDaily, maxWeekly);
        run->manager.OnEnable();
        return *run;
    }
    static engine::Json StoredGroup() {
        // Takes the parsed value without a check, so it may only be called when the stored text is
        // valid JSON.
        return *engine::ParseJson(engine::PlayerPrefs::GetString(kGroupKey));
    }
    static std::string StoredText(const std::string& key) { return engine::PlayerPrefs::GetString(key); }

    std::unique_ptr<Catalogue> run;
};

TEST_F(ChallengeGroups, AFirstStartDrawsAndStoresBothSets) {
    // 2026-01-01 is a Thursday; its week began on Sunday 2025-12-28.
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 12));
    EXPECT_EQ(game.Count(ChallengeRegularity::Daily), 2u);
    EXPECT_EQ(game.Count(ChallengeRegularity::Weakly), 1u);
    EXPECT_EQ(game.Count(ChallengeRegularity::Once), 0u) << "once-only challenges are never drawn";
    EXPECT_EQ(game.manager.CurrentDay(), engine::MakeDateTime(2026, 1, 1));
    EXPECT_EQ(game.manager.CurrentWeak(), engine::MakeDateTime(2025, 12, 28));
    EXPECT_EQ(StoredText(kGroupKey + "/CurrentDay"),
              engine::DateTimeToText(engine::MakeDateTime(2026, 1, 1)));
    EXPECT_EQ(StoredText(kGroupKey + "/CurrentWeak"),
              engine::DateTimeToText(engine::MakeDateTime(2025, 12, 28)));

    const engine::Json group = StoredGroup();
    ASSERT_EQ(group["activeChallenges"].size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const engine::Json& entry = group["activeChallenges"][i];
        // The direct reference is stored as null; the ID alone says which challenge is meant.
        EXPECT_TRUE(entry["challenge"].is_null());
        EXPECT_EQ(entry["instanceID"].get<int>(),
                  game.registry[game.manager.ActiveChallenges()[i].challenge.Get()]);
    }
    for (const ActiveChallenge& entry : game.manager.ActiveChallenges())
        EXPECT_TRUE(entry.challenge->Active());
    EXPECT_EQ(game.manager.ActiveChallenges().back().challenge->regularity, ChallengeRegularity::Weakly)
        << "the group is ordered dailies first";
}

TEST_F(ChallengeGroups, AMaximumAboveTheCandidatesDrawsEveryCandidate) {
    // Five dailies are asked for and three exist, so all three are drawn. A maximum of zero
    // weeklies draws none.
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 12), 5, 0);
    EXPECT_EQ(game.Count(ChallengeRegularity::Daily), 3u);
    EXPECT_EQ(game.Count(ChallengeRegularity::Weakly), 0u);
}

TEST_F(ChallengeGroups, ASecondStartOnTheSameDayKeepsTheGroupAndItsProgress) {
    Catalogue& first = StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    const std::vector<std::string> drawn = first.Keys();
    first.Get(drawn[0]).IncreaseProgress(4.0f);
    const std::string stored = StoredText(kGroupKey);

    // Fifteen hours later but still the same calendar day, which is what decides.
    Catalogue& second = StartAt(engine::MakeDateTime(2026, 1, 1, 23, 59));
    EXPECT_EQ(second.Keys(), drawn);
    EXPECT_FLOAT_EQ(second.Get(drawn[0]).Progress(), 4.0f);
    // Loading a good group must not change its stored text.
    EXPECT_EQ(StoredText(kGroupKey), stored);
    for (const auto& challenge : second.challenges) {
        // A challenge outside the group must stay inactive after the reload, not just be missing
        // from the list.
        const bool drawnToday = std::find(drawn.begin(), drawn.end(), challenge->key) != drawn.end();
        EXPECT_EQ(challenge->Active(), drawnToday) << challenge->key;
    }
}

TEST_F(ChallengeGroups, ANewDayDrawsNewDailiesFromZeroAndKeepsTheWeekly) {
    // With all three dailies drawn, the next day's draw must bring back the same ones, which shows
    // that their progress really is reset.
    Catalogue& first = StartAt(engine::MakeDateTime(2026, 1, 1, 12), 3, 1);
    for (const auto& challenge : first.challenges) challenge->IncreaseProgress(10.0f);
    const std::string weekly = first.Keys().back();

    // A Friday in the same week, so only the dailies are due.
    Catalogue& second = StartAt(engine::MakeDateTime(2026, 1, 2, 8), 3, 1);
    EXPECT_EQ(second.Keys().back(), weekly);
    EXPECT_TRUE(second.Get(weekly).Done()) << "the week's progress stays";
    for (const std::string key : {"DayA", "DayB", "DayC"}) {
        EXPECT_FLOAT_EQ(second.Get(key).Progress(), 0.0f) << key;
        EXPECT_FALSE(second.Get(key).Rewarded()) << key;
    }
}

TEST_F(ChallengeGroups, EightDaysAfterASundayWeekStartNewWeekliesBeginOnTheLatestSunday) {
    StartAt(engine::MakeDateTime(2026, 1, 4, 10));  // a Sunday
    EXPECT_EQ(run->manager.CurrentWeak(), engine::MakeDateTime(2026, 1, 4));
    const std::string weekly = run->Keys().back();
    run->Get(weekly).IncreaseProgress(5.0f);

    Catalogue& later = StartAt(engine::MakeDateTime(2026, 1, 12, 10));  // the Monday after next
    // Eight days after 4 January is the 12th, but the week has to start on the Sunday before, the
    // 11th, and not on the day of the start.
    EXPECT_EQ(later.manager.CurrentWeak(), engine::MakeDateTime(2026, 1, 11));
    EXPECT_EQ(StoredText(kGroupKey + "/CurrentWeak"),
              engine::DateTimeToText(engine::MakeDateTime(2026, 1, 11)));
    EXPECT_EQ(later.Count(ChallengeRegularity::Weakly), 1u);
    // The draw may pick the same weekly again, so zero progress is the sign of a new week here,
    // not a different key.
    EXPECT_FLOAT_EQ(later.Get(later.Keys().back()).Progress(), 0.0f);
}

TEST_F(ChallengeGroups, SixDaysIntoTheWeekTheWeeklyStays) {
    StartAt(engine::MakeDateTime(2026, 1, 4, 10));
    const std::string weekly = run->Keys().back();
    run->Get(weekly).IncreaseProgress(5.0f);
    // The last evening of the week that began on 4 January; the next week starts an hour later.
    Catalogue& later = StartAt(engine::MakeDateTime(2026, 1, 10, 23));
    EXPECT_EQ(later.Keys().back(), weekly);
    EXPECT_FLOAT_EQ(later.Get(weekly).Progress(), 5.0f);
}

TEST_F(ChallengeGroups, AChallengeTakenOutOfTheGroupStopsGatheringAndPaying) {
    auto draws = std::make_unique<engine::ScriptedRandomSource>();
    draws->Push(0.0);   // the first day: the first daily
    draws->Push(0.99);  // the next: the last
    // Set before the start, because the first draw happens while the manager is being enabled. One
    // daily and no weekly means one value is used for each draw.
    engine::Random::SetSource(std::move(draws));
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 12), 1, 0);
    Challenge& yesterday = game.Get("DayA");
    ASSERT_EQ(game.Keys(), std::vector<std::string>{"DayA"});
    yesterday.IncreaseProgress(5.0f);

    wallClock().Set(engine::MakeDateTime(2026, 1, 2, 12));
    // The same run goes on, so the test asks for the date check that a restart would bring.
    game.manager.UpdateCurrentDate();
    ASSERT_EQ(game.Keys(), std::vector<std::string>{"DayC"});
    EXPECT_FALSE(yesterday.Active());
    // If this still counted, progress would reach the target of 10 and pay the reward. It stays at
    // 5 and nothing is paid.
    yesterday.IncreaseProgress(5.0f);
    EXPECT_FLOAT_EQ(yesterday.Progress(), 5.0f);
    EXPECT_TRUE(game.paid.empty());
}

TEST_F(ChallengeGroups, AGameLeftOpenOverMidnightKeepsYesterdaysDailiesUntilTheDateIsChecked) {
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 23, 50));
    const std::vector<std::string> drawn = game.Keys();
    // Ten minutes past midnight. The group and the stored day stay as they are, because nothing
    // has looked at the date.
    wallClock().Advance(20min);
    EXPECT_EQ(game.Keys(), drawn);
    EXPECT_TRUE(game.Get(drawn[0]).Active());
    EXPECT_EQ(game.manager.CurrentDay(), engine::MakeDateTime(2026, 1, 1));
    game.manager.UpdateCurrentDate();
    EXPECT_EQ(game.manager.CurrentDay(), engine::MakeDateTime(2026, 1, 2));
}

// One unusable stored group: the text put into the store, and a short description that also names
// the test.
struct GarbledGroup {
    const char* what;
    const char* stored;
};

class UnusableGroups : public ChallengeGroups, public ::testing::WithParamInterface<GarbledGroup> {};

TEST_P(UnusableGroups, AreLoggedWithTheirKeyAndDrawnAfreshAsOnAFirstStart) {
    StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    // Only the group is spoilt; the dates from the first start are still good and say that it is
    // the same day. The new draw must therefore come from the group being unusable.
    engine::PlayerPrefs::SetString(kGroupKey, GetParam().stored);
    Catalogue& again = StartAt(engine::MakeDateTime(2026, 1, 1, 10));
    EXPECT_TRUE(log().Contains(kGroupKey)) << log().Joined();
    EXPECT_EQ(again.Count(ChallengeRegularity::Daily), 2u);
    EXPECT_EQ(again.Count(ChallengeRegularity::Weakly), 1u);
    EXPECT_EQ(StoredGroup()["activeChallenges"].size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Challenges, UnusableGroups,
    ::testing::Values(GarbledGroup{"not JSON", "{\"activeChallenges\":[{"}, GarbledGroup{"a list", "[1,2]"},
                      GarbledGroup{"no list", "{\"activeChallenges\":7}"},
                      GarbledGroup{"an empty list", "{\"activeChallenges\":[]}"},
                      GarbledGroup{"only unknown IDs", "{\"activeChallenges\":[{\"instanceID\":99}]}"},
                      GarbledGroup{"wrong types", "{\"activeChallenges\":[{\"instanceID\":\"10\"},3]}"}),
    [](const ::testing::TestParamInfo<GarbledGroup>& garbled) {
        // GoogleTest allows no spaces in parameter names, so "not JSON" becomes "notJSON".
        std::string name = garbled.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST_F(ChallengeGroups, BadEntriesAreSkippedAndTheRestKept) {
    StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    engine::PlayerPrefs::SetString(
        kGroupKey,
        R"({"activeChallenges":[{"challenge":{"x":1},"instanceID":11},{"instanceID":99},{"instanceID":1.5},)"
        R"({"instanceID":11},{"challenge":null,"instanceID":13}]})");
    Catalogue& again = StartAt(engine::MakeDateTime(2026, 1, 1, 10));
    // ID 11 is DayB and 13 is WeekA. The unknown 99, the fraction 1.5 and the second 11 are
    // dropped, and what the "challenge" fields hold does not matter. The group is not filled up
    // again: one daily remains although two may be drawn.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"DayB", "WeekA"}));
    EXPECT_TRUE(log().Contains("names no challenge (ID 99)")) << log().Joined();
    EXPECT_TRUE(log().Contains("entry 2")) << log().Joined();
    EXPECT_TRUE(log().Contains("repeats ID 11")) << log().Joined();
}

TEST_F(ChallengeGroups, AnUnreadableDateCountsAsAbsent) {
    StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    const std::vector<std::string> drawn = run->Keys();
    // Only the day is spoilt. It must be logged and overwritten with today, while the week's start
    // is still good.
    engine::PlayerPrefs::SetString(kGroupKey + "/CurrentDay", "yesterday-ish");
    Catalogue& again = StartAt(engine::MakeDateTime(2026, 1, 1, 10));
    EXPECT_TRUE(log().Contains(kGroupKey + "/CurrentDay")) << log().Joined();
    EXPECT_EQ(StoredText(kGroupKey + "/CurrentDay"),
              engine::DateTimeToText(engine::MakeDateTime(2026, 1, 1)));
    EXPECT_EQ(again.Count(ChallengeRegularity::Weakly), 1u);
}

TEST_F(ChallengeGroups, AWeekStartAfterTodayCountsAsAbsentAndNewWeekliesAreDrawn) {
    StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    const std::string weekly = run->Keys().back();
    run->Get(weekly).IncreaseProgress(5.0f);
    // The clock was set back: the stored week lies ahead.
    StoredDateTime::Store(kGroupKey + "/CurrentWeak", engine::MakeDateTime(2026, 3, 1));
    // The stored week starts 58 days after this date. Counting from it gives a negative number of
    // days, which would never look like a finished week.
    Catalogue& again = StartAt(engine::MakeDateTime(2026, 1, 2, 9));
    EXPECT_EQ(again.manager.CurrentWeak(), engine::MakeDateTime(2025, 12, 28));
    // Zero progress shows a new draw even if the same weekly comes up again.
    EXPECT_FLOAT_EQ(again.Get(again.Keys().back()).Progress(), 0.0f);
}

TEST_F(ChallengeGroups, EveryChallengeIsActiveInTheTestModeAndNothingIsStored) {
    // Built without StartAt(), because allActive has to be set before the manager is enabled.
    run = std::make_unique<Catalogue>();
    run->manager.allActive = true;
    run->manager.OnEnable();
    // All six are active, including the one for once, which a draw leaves out.
    EXPECT_EQ(run->manager.ActiveChallenges().size(), 6u);
    for (const auto& challenge : run->challenges) EXPECT_TRUE(challenge->Active());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kGroupKey));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kGroupKey + "/CurrentDay"));
}

TEST_F(ChallengeGroups, ClaimAllPaysTheDoneUnpaidChallengesInGroupOrder) {
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 12), 3, 1);
    // Otherwise a challenge would pay by itself on reaching its target and leave nothing to claim.
    for (const auto& challenge : game.challenges) challenge->autoReward = false;
    const std::vector<std::string> order = game.Keys();
    // Finished last to first, the weekly and the first daily; the second daily half way.
    game.Get(order[3]).IncreaseProgress(10.0f);
    game.Get(order[0]).IncreaseProgress(10.0f);
    game.Get(order[1]).IncreaseProgress(5.0f);
    game.Get(order[2]).IncreaseProgress(10.0f);
    // The third daily is paid by hand, so the claim must pass over it; the log is then cleared of
    // that payment.
    game.Get(order[2]).Reward();
    game.paid.clear();

    auto& claim = Make("Claim").AddComponent<ChallengeListRewarding>();
    claim.manager = &game.manager;
    std::vector<std::string> announced;
    claim.OnRewarded.AddListener([&](const std::vector<Zorv::Player::Rewards::RewardItem*>& prizes) {
        for (const auto* prize : prizes) announced.push_back(prize->name);
    });
    claim.Reward();
    // The weekly was finished first, but payment follows the group's order, so the first daily
    // comes before it.
    EXPECT_EQ(game.paid, (std::vector<std::string>{order[0], order[3]}));
    EXPECT_EQ(announced, game.paid);
    // A second claim finds everything paid. The handler only appends, so any further announcement
    // would make the list longer than two.
    claim.Reward();
    EXPECT_EQ(announced.size(), 2u) << "nothing is left to claim, and nothing is announced";
}

TEST_F(ChallengeGroups, AListScrolledDownIsBackAtItsTopATenthOfASecondLater) {
    auto& list = Make("List").AddComponent<Zorv::Player::Progress::Challenges::ChallengeList>();
    auto& content = engine::RectTransform::Of(Make("Content"));
    content.SetAnchoredPosition({12.0f, -300.0f});
    list.verticalScroll = &content;
    Step();
    list.ScrollVerticalUp();
    // Half of the tenth of a second: the list must not have moved yet. The next step brings the
    // total to 0.15 seconds.
    StepSeconds(0.05f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, -300.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 0.0f);
    // Only the vertical position is reset; a sideways offset stays.
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 12.0f);
}

// The row of a challenge drawn today, seen at the moment given.
class ChallengeRows : public ChallengeGroups {
protected:
    std::string TimerAt(engine::DateTime seen, ChallengeRegularity regularity) {
        // The maximums let every daily and weekly into the group, so one of the wanted kind is
        // sure to be found.
        Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 9), 3, 2);
        // The clock moves only after the draw, so the row is seen later while the group is still
        // that of 1 January.
        wallClock().Set(seen);
        auto& row = Make("Row").AddComponent<ChallengeItem>();
        auto& text = Make("Timer").AddComponent<engine::Text>();
        row.manager = &game.manager;
        row.timer.text = &text;
        for (const ActiveChallenge& entry : game.manager.ActiveChallenges()) {
            if (entry.challenge->regularity == regularity) {
                row.SetChallenge(entry.challenge.Get());
                return text.text();
            }
        }
        // Reached only for a kind that is never drawn, the one for once; its row is shown although
        // the challenge is not in the group.
        for (const auto& challenge : game.challenges) {
            if (challenge->regularity == regularity) row.SetChallenge(challenge.get());
        }
        return text.text();
    }
    // Expected texts take their units from the same localization as the row, so they hold whatever
    // the phrases translate to.
    static std::string Unit(const char* phrase) { return engine::Localization::GetTranslationText(phrase); }
};

// From 18:53 to midnight is 5 h 7 min. The row shows no days when there are none, and no seconds.
TEST_F(ChallengeRows, ADailyWithFiveHoursSevenMinutesLeftShowsHoursAndMinutesOnly) {
    EXPECT_EQ(TimerAt(engine::MakeDateTime(2026, 1, 1, 18, 53), ChallengeRegularity::Daily),
              "5 " + Unit("CHALLENGE_TIMER_H") + "7 " + Unit("CHALLENGE_TIMER_M"));
}

// From 22:00:30 on 1 January to midnight before the 4th is 2 days, 1 hour, 59 minutes and 30
// seconds. The seconds are cut off, not rounded up to a full hour.
TEST_F(ChallengeRows, AWeeklyCountsDownToTheEndOfItsWeek) {
    // The week began on Sunday 2025-12-28 and ends on 2026-01-04 at midnight.
    EXPECT_EQ(TimerAt(engine::MakeDateTime(2026, 1, 1, 22, 0, 30), ChallengeRegularity::Weakly),
              "2 " + Unit("CHALLENGE_TIMER_D") + "1 " + Unit("CHALLENGE_TIMER_H") + "59 " +
                  Unit("CHALLENGE_TIMER_M"));
}

TEST_F(ChallengeRows, ARowShowsItsChallengesPrizesInItsCellsAndHidesTheRest) {
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 9));
    auto& row = Make("Row").AddComponent<ChallengeItem>();
    auto& cells = Make("Cells").AddComponent<Zorv::Player::Rewards::MultiRewardItemUI>();
    // Two cells for a challenge with a single reward, so the second has nothing to show and must
    // be hidden.
    for (int i = 0; i < 2; ++i)
        cells.rewardItemsUI.emplace_back(&Make("Cell").AddComponent<Zorv::Player::Rewards::RewardItemUI>());
    row.rewardItemsUI = &cells;
    Challenge& shown = game.Get(game.Keys()[0]);
    row.SetChallenge(&shown);
    EXPECT_EQ(cells.rewardItemsUI[0]->GetRewardItem(), shown.SingleReward());
    EXPECT_TRUE(cells.rewardItemsUI[0]->gameObject().activeSelf());
    EXPECT_FALSE(cells.rewardItemsUI[1]->gameObject().activeSelf());
}

TEST_F(ChallengeRows, AOnceOnlyChallengeShowsNoTimer) {
    EXPECT_EQ(TimerAt(engine::MakeDateTime(2026, 1, 1, 12), ChallengeRegularity::Once), "");
}

TEST_F(ChallengeRows, ARowFollowsItsChallengeUntilItShowsAnother) {
    Catalogue& game = StartAt(engine::MakeDateTime(2026, 1, 1, 9), 3, 1);
    auto& row = Make("Row").AddComponent<ChallengeItem>();
    auto& text = Make("Progress").AddComponent<engine::Text>();
    // Pairs a text with its format: {0} becomes the progress and {1} the target.
    row.challengeProgress = {{&text, "{0} / {1}"}};
    int completed = 0;
    int unCompleted = 0;
    int rewarded = 0;
    row.OnCompleted.AddListener([&] { ++completed; });
    row.OnUnCompleted.AddListener([&] { ++unCompleted; });
    row.OnRewarded.AddListener([&] { ++rewarded; });
    Challenge& first = game.Get(game.Keys()[0]);
    Challenge& second = game.Get(game.Keys()[1]);
    row.SetChallenge(&first);
    EXPECT_EQ(text.text(), "0 / 10");
    // Showing an unfinished challenge reports its state at once, before any progress is made.
    EXPECT_EQ(unCompleted, 1);
    first.IncreaseProgress(2.5f);
    EXPECT_EQ(text.text(), "2.5 / 10");
    // Goes past the target, 2.5 + 10 against 10. The completion is reported once, and the reward
    // follows by itself because autoReward was left as it is.
    first.IncreaseProgress(10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rewarded, 1);
    row.SetChallenge(&second);
    second.IncreaseProgress(1.0f);
    EXPECT_EQ(text.text(), "1 / 10");
    // If the row still listened to the first challenge, this would turn its text into "3 / 10".
    first.SetProgress(3.0f);
    EXPECT_EQ(text.text(), "1 / 10") << "the old challenge is no longer heard";
}

}  // namespace
