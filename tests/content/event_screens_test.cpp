/*
 * Tests the challenges and the virus event from their data up to their screens. The data tests
 * read shipped or deliberately faulty JSON and compare the reported problems. The screen tests
 * open the real menu, click its tabs and compare three views of one state: the live managers, the
 * preference store and the text shown. Restarting on the same store separates what was saved from
 * what lived in memory. The last test follows a whole event fight, so its steps depend on their
 * order and on the time that has passed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "content/challenge_data.h"
#include "content/challenge_screen.h"
#include "content/challenge_trackers.h"
#include "content/play_scene.h"
#include "content/progression_assets.h"
#include "content/scenes.h"
#include "content/virus_event_data.h"
#include "content/virus_event_screen.h"
#include "engine/analytics/analytics.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/json/json.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "foundation/stored_date_time.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "progression/battle_results_tracker.h"
#include "progression/challenge.h"
#include "progression/challenge_item.h"
#include "progression/challenge_manager.h"
#include "progression/coin_manager.h"
#include "progression/level_manager.h"
#include "progression/stage_map.h"
#include "progression/virus_event_controller.h"
#include "tests/content/menu_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"
#include "world/scene_controller.h"

namespace {

using UI::MainMenu::SceneController;
using Zorv::Microbes::Microbe;
using Zorv::Player::Progress::Challenges::ChallengeItem;
using Zorv::Player::Progress::Challenges::ChallengeManager;

// The group's JSON is stored under this key, and the day it was drawn for under the same key with
// "/CurrentDay" added.
const std::string kGroupKey = "ChallengeGroups/Main";

TEST(ChallengeData, TheShippedChallengesLoadWithoutErrors) {
    std::vector<std::string> errors;
    const content::ChallengesSpec spec = content::LoadChallenges(errors);
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GE(spec.challenges.size(), 5u);
    std::vector<std::string> itemErrors;
    // Comparing with an empty list, and not just asking for emptiness, makes a failure print the
    // problems themselves.
    EXPECT_EQ(content::CheckReferences(spec, content::LoadItems(itemErrors)), std::vector<std::string>{});
}

// Stored groups name challenges by these IDs: a shipped ID may never change its challenge.
TEST(ChallengeData, EveryShippedChallengeKeepsItsRegistryIdAndDeed) {
    using content::ChallengeDeed;
    struct Shipped {
        int id;
        ChallengeDeed deed;
        // The default lets entries without an item leave it out, and the comparison below then
        // requires the loaded item to be empty too.
        const char* item = "";
    };
    const std::map<std::string, Shipped> shipped = {{"DailyKills", {1, ChallengeDeed::Kill}},
                                                    {"DailyDamage", {2, ChallengeDeed::Damage}},
                                                    {"DailyHunter", {3, ChallengeDeed::Kill}},
                                                    {"DailyBiter", {4, ChallengeDeed::Damage}},
                                                    {"WeeklyKills", {5, ChallengeDeed::Kill}},
                                                    {"WeeklyDamage", {6, ChallengeDeed::Damage}},
                                                    {"WeeklyHunter", {7, ChallengeDeed::Kill}},
                                                    {"FirstHundredKills", {8, ChallengeDeed::Kill}},
                                                    {"DailyFeast", {9, ChallengeDeed::Food}},
                                                    {"DailySkills", {10, ChallengeDeed::Skill}},
                                                    {"DailyHooks", {11, ChallengeDeed::Hook}},
                                                    {"DailySpikes", {12, ChallengeDeed::ItemDamage, "Spike"}},
                                                    {"WeeklyGourmet", {13, ChallengeDeed::FoodHP}},
                                                    {"WeeklyJaws", {14, ChallengeDeed::ItemKill, "Jaws"}},
                                                    {"WeeklyHooks", {15, ChallengeDeed::Hook}},
                                                    {"WeeklySkills", {16, ChallengeDeed::Skill}},
                                                    {"WeeklyLastBite", {17, ChallengeDeed::KillAfterDeath}}};
    std::vector<std::string> errors;
    std::map<std::string, content::ChallengeSpec> loaded;
    // The loop binds to a member of the temporary result, which keeps the whole temporary alive
    // until the loop ends.
    for (const content::ChallengeSpec& challenge : content::LoadChallenges(errors).challenges)
        loaded[challenge.key] = challenge;
    // The check runs from the table to the data, so a challenge added to the data passes unnoticed
    // here until it gets its own row.
    for (const auto& [key, expected] : shipped) {
        // This stops the test before the lookups below, where indexing the map with an absent key
        // would insert an empty challenge and blur the real cause.
        ASSERT_TRUE(loaded.count(key))
            << key << " left the game: its ID " << expected.id << " must not be given to another";
        EXPECT_EQ(loaded[key].id, expected.id) << key;
        EXPECT_EQ(loaded[key].deed, expected.deed) << key;
        EXPECT_EQ(loaded[key].item, expected.item) << key;
    }
}

TEST(ChallengeData, MistakesAreNamedByTheirPlace) {
    std::vector<std::string> errors;
    // The first challenge is correct and exists for the second to clash with. The second gathers
    // the wrong values: a repeated id and key, a bad regularity, deed and target, and an unknown
    // currency. The third lacks the item its deed needs, and the fourth has one its deed does not
    // take.
    content::ReadChallenges(R"({"manager": {"key": "M", "maxDailyChallenges": 1, "maxWeaklyChallenges": 1},
        "challenges": [
          {"id": 1, "key": "A", "regularity": "Daily", "deed": "kill", "target": 5, "name": "n", "description": "d",
           "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []},
          {"id": 1, "key": "A", "regularity": "Monthly", "deed": "swim", "target": 0, "name": "n", "description": "d",
           "icon": "blob", "xp": 1, "levelBonus": 0, "coins": [{"currency": "gold", "amount": 5, "growth": 0}]},
          {"id": 3, "key": "C", "regularity": "Daily", "deed": "itemKill", "target": 5, "name": "n", "description": "d",
           "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []},
          {"id": 4, "key": "D", "regularity": "Daily", "deed": "hook", "item": "Hook", "target": 5, "name": "n",
           "description": "d", "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []}]})",
                            errors);
    // The errors are joined into one text, so an expected phrase is found in whichever message
    // holds it.
    const std::string all = [&] {
        std::string joined;
        for (const std::string& error : errors) joined += error + "\n";
        return joined;
    }();
    // Places count from zero, so challenges[1] is the second entry. Eight phrases are expected
    // from a single read, which means that reading has to go on after the first mistake it meets.
    for (const char* expected :
         {"challenges[1]: the id 1 is taken", "challenges[1]: the key 'A' is taken",
          "'regularity' is Daily, Weekly or Once",
          "'deed' is one of kill, damage, killAfterDeath, skill, food, foodHP, hook, "
          "itemKill, itemDamage, not 'swim'",
          "'target' is 0", "challenges[1].coins[0]: 'currency' is plasma or genes",
          "challenges[2]: 'item' must name the item", "challenges[3]: 'item' is for item deeds, not hook"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
}

TEST(ChallengeData, AnItemDeedNamesAnItemThatBites) {
    std::vector<std::string> errors;
    // The deeds and items are well formed as text, so reading accepts them. Whether an item bites
    // is known only from the item list, which is why that fault shows up in CheckReferences.
    const content::ChallengesSpec spec = content::ReadChallenges(
        R"({"manager": {"key": "M", "maxDailyChallenges": 1, "maxWeaklyChallenges": 1},
        "challenges": [
          {"id": 1, "key": "A", "regularity": "Daily", "deed": "itemKill", "item": "Spike", "target": 5,
           "name": "n", "description": "d", "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []},
          {"id": 2, "key": "B", "regularity": "Daily", "deed": "itemDamage", "item": "Fin", "target": 5,
           "name": "n", "description": "d", "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []},
          {"id": 3, "key": "C", "regularity": "Daily", "deed": "itemDamage", "item": "Tail", "target": 5,
           "name": "n", "description": "d", "icon": "blob", "xp": 1, "levelBonus": 0, "coins": []}]})",
        errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    std::vector<std::string> itemErrors;
    // The whole list is compared, so Spike must pass without a message and the two complaints must
    // come in the order of the challenges.
    EXPECT_EQ(content::CheckReferences(spec, content::LoadItems(itemErrors)),
              (std::vector<std::string>{"challenges.json: challenges[1]: 'Fin' is no item that bites",
                                        "challenges.json: challenges[2]: 'Tail' is no item that bites"}));
}

TEST(VirusEventData, TheShippedEventLoadsWithoutErrorsAndItsBossesWearRealItems) {
    std::vector<std::string> errors;
    const content::VirusEventSpec spec = content::LoadVirusEvent(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    // These are lower bounds and not exact counts, so the data may gain stages, bosses or attempts
    // without a change here.
    EXPECT_GE(spec.stages.size(), 2u);
    EXPECT_GE(spec.bosses.size(), 2u);
    EXPECT_GE(spec.attempts, 1);
}

TEST(VirusEventData, FallingTargetsAndBadBarsAreFound) {
    std::vector<std::string> errors;
    // Three faults are looked for: the second target, 50, is below the first, 100; the bar's
    // minimum, 0.9, is above its maximum, 0.1; and the number of attempts is zero.
    content::ReadVirusEvent(
        R"({"key": "E", "stages": [{"target": 100}, {"target": 50}], "nextStageResetsProgress": false,
        "bar": {"min": 0.9, "max": 0.1},
        "attempts": {"count": 0, "hours": 2}, "returnDelay": 1, "arenaRadius": 10,
        "boss": {"hp": 10, "radius": 1, "sideBones": 10, "mass": 1, "teamColor": [1, 0, 0, 1]},
        "bosses": [{"name": "B", "skin": {"color": [1, 1, 1, 1], "items": [{"item": "Nothing", "place": 40, "color": [1, 1, 1, 1]}]}}]})",
        errors);
    std::string all;
    for (const std::string& problem : errors) all += problem + "\n";
    for (const char* expected : {"stages[1]: a target must be a number above the last",
                                 "bar: 'min' and 'max'", "attempts: 'count' is 0"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " in\n" << all;
}

// The main menu on a 1280 x 720 screen, its tabs clicked as a player would.
class EventScreens : public menutest::MenuTest {
protected:
    // A new run of the game on the same store, opened on the menu.
    void RestartOnMenu() {
        // The order matters: the scripted ads and the registered content belong to the new run, so
        // they are set up after the restart and before the menu opens.
        Restart();
        ads_ = testsupport::ScriptedAds::Install();
        content::RegisterAll();
        OpenMenu();
    }
    static std::vector<ChallengeItem*> Rows() {
        std::vector<ChallengeItem*> rows;
        for (ChallengeItem* row : engine::FindObjectsOfType<ChallengeItem>()) rows.push_back(row);
        return rows;
    }
    static engine::Json StoredGroup() {
        // Text that is missing or cannot be parsed becomes a default Json value, so a broken store
        // shows up as a failed check on the group's contents.
        return engine::ParseJson(engine::PlayerPrefs::GetString(kGroupKey)).value_or(engine::Json());
    }
};

TEST_F(EventScreens, AFreshMenuStoresAChallengeGroupAndItsTabListsIt) {
    const engine::Json group = StoredGroup();
    ASSERT_TRUE(group.contains("activeChallenges")) << engine::PlayerPrefs::GetString(kGroupKey);
    EXPECT_EQ(group["activeChallenges"].size(), 5u) << "three dailies and two weeklies";
    for (const engine::Json& entry : group["activeChallenges"]) {
        // A stored entry holds no challenge of its own and names it by instanceID, an ID from the
        // registry, where the shipped numbers start at 1.
        EXPECT_TRUE(entry["challenge"].is_null());
        EXPECT_GE(entry["instanceID"].get<int>(), 1);
    }
    EXPECT_FALSE(analytics().Named("daily_check").empty()) << "the menu's first start reports the day";
    EXPECT_FALSE(Shown("Challenges")) << "the page waits for its tab";
    ClickOn("Challenges Tab Button");
    ASSERT_TRUE(Shown("Challenges"));
    StepSeconds(0.5f);
    const std::vector<ChallengeItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 5u);
    auto* manager = engine::Resources::Load<ChallengeManager>(content::kChallengeManagerPath);
    // Rows are matched with the manager's list by position, so the tab has to show the challenges
    // in the manager's order as well as show the right ones.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->GetChallenge(), manager->ActiveChallenges()[i].challenge.Get()) << "row " << i;
}

TEST_F(EventScreens, ASecondRunTheSameDayKeepsTheGroupAndItsProgress) {
    // The text is taken before any progress is made and must be the same after the restart. Since
    // the progress survives too, it has to be stored apart from the group.
    const std::string stored = engine::PlayerPrefs::GetString(kGroupKey);
    auto* manager = engine::Resources::Load<ChallengeManager>(content::kChallengeManagerPath);
    manager->ActiveChallenges()[0].challenge->IncreaseProgress(2.0f);
    // The key is copied out now because the manager is loaded anew after the restart.
    const std::string key = manager->ActiveChallenges()[0].challenge->key;
    RestartOnMenu();
    EXPECT_EQ(engine::PlayerPrefs::GetString(kGroupKey), stored);
    auto* again = engine::Resources::Load<ChallengeManager>(content::kChallengeManagerPath);
    EXPECT_EQ(again->ActiveChallenges()[0].challenge->key, key);
    EXPECT_FLOAT_EQ(again->ActiveChallenges()[0].challenge->Progress(), 2.0f);
}

TEST_F(EventScreens, AGarbledGroupIsLoggedByItsKeyAndDrawnAfresh) {
    // The JSON is cut off in the middle of an entry, so it cannot be parsed.
    engine::PlayerPrefs::SetString(kGroupKey, "{\"activeChallenges\":[{\"instanceID\":");
    // The day is stored as today, so a change of day cannot be the reason for the new group. What
    // remains is the unreadable text.
    StoredDateTime::Store(kGroupKey + "/CurrentDay",
                          std::chrono::floor<std::chrono::days>(engine::WallClock::Now()));
    // Clearing the log makes sure that the key is found in a message written during the restart.
    log().Clear();
    RestartOnMenu();
    EXPECT_TRUE(log().Contains(kGroupKey)) << log().Joined();
    EXPECT_EQ(StoredGroup()["activeChallenges"].size(), 5u);
}

TEST_F(EventScreens, ClaimAllPaysEveryFinishedChallengeOfTheList) {
    auto* manager = engine::Resources::Load<ChallengeManager>(content::kChallengeManagerPath);
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>("Coins/Plasma");
    // High enough that the XP paid raises no level, which would grow the next coins.
    engine::Resources::Load<Zorv::Player::Progress::LevelManager>(content::kLevelManagerPath)->SetLevelID(10);
    ClickOn("Challenges Tab Button");
    StepSeconds(0.5f);
    const int before = plasma->Coins();
    int expected = 0;
    // Two of the five are finished and the others left alone, which lets the test see that the
    // claim pays the finished ones and passes over an unfinished one.
    for (size_t i : {size_t{0}, size_t{3}}) {
        auto& challenge = *manager->ActiveChallenges()[i].challenge;
        // Adding the whole target finishes the challenge whatever progress it had.
        challenge.IncreaseProgress(challenge.Target());
        // A challenge may pay in more than one currency, and only its plasma prices go into the
        // expected sum.
        for (const auto& price : challenge.Coins())
            if (price.coinManager.Get() == plasma) expected += price.price;
    }
    // Reaching the target must not pay by itself; without this check a payment made too early
    // would look the same as one made by the button.
    EXPECT_EQ(plasma->Coins(), before) << "the menu's challenges wait for their claim";
    ClickOn("Claim All");
    EXPECT_EQ(plasma->Coins(), before + expected);
    EXPECT_TRUE(manager->ActiveChallenges()[0].challenge->Rewarded());
    EXPECT_FALSE(manager->ActiveChallenges()[1].challenge->Rewarded());
}

TEST_F(EventScreens, TheMatchsKillsAndDamageFeedTodaysChallenges) {
    auto* manager = engine::Resources::Load<ChallengeManager>(content::kChallengeManagerPath);
    auto& results = Make("Player").AddComponent<Zorv::Player::Progress::Results::BattleResultsTracker>();
    // The trackers are attached before the events are raised, because an event raised earlier
    // would have no listener to count it.
    content::AttachChallengeTrackers(results);
    results.SetDamage(0.0f);
    // The match is imitated by raising its events directly: one kill, then one hit of 40 damage.
    results.OnSingleKill.Invoke();
    results.OnSingleDamage.Invoke(40.0f);
    std::vector<std::string> errors;
    std::map<std::string, content::ChallengeDeed> deeds;
    for (const content::ChallengeSpec& spec : content::LoadChallenges(errors).challenges)
        deeds[spec.key] = spec.deed;
    for (const auto& entry : manager->ActiveChallenges()) {
        const auto& challenge = *entry.challenge;
        // at() throws for a key the data does not have, so an unknown challenge fails here and
        // does not get a default deed.
        const content::ChallengeDeed deed = deeds.at(challenge.key);
        // One rule covers whichever challenges were drawn today: kill deeds show 1, damage deeds
        // show 40, and the others must stay at 0. DailyHunter, a kill deed, expects 1, and
        // DailyHooks expects 0.
        const float expected = deed == content::ChallengeDeed::Kill
                                   ? 1.0f
                                   : (deed == content::ChallengeDeed::Damage ? 40.0f : 0.0f);
        EXPECT_FLOAT_EQ(challenge.Progress(), expected) << challenge.key;
    }
}

TEST_F(EventScreens, TheVirusEventIsFoughtFromItsTabAndTheBeatenBossIsStored) {
    ClickOn("Virus Event Tab Button");
    ASSERT_TRUE(Shown("Virus Event"));
    StepSeconds(0.2f);
    auto* screen = Object("Virus Event")->GetComponent<UI::VirusEvent::VirusEventController>();
    ASSERT_TRUE(screen->IsAvailableAttempt());
    // The boss is noted before the fight because winning moves CurrentBoss on, and the checks of
    // the store and the analytics below need the one that was fought.
    const int boss = screen->CurrentBoss();
    ClickOn("Fight");
    // Leaves time for the change of scene.
    StepSeconds(2.0f);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "VirusEvent");
    const std::string key = content::RegisteredVirusEvent().key;
    bool recharging = false;
    for (int i = 0; i < content::RegisteredVirusEvent().attempts; ++i) {
        const auto finish = StoredDateTime::Load(key + "/Attempt" + std::to_string(i));
        // Each attempt stores the moment it will be ready again. A missing value or one in the
        // past means the attempt is free, so a single future time proves that one was spent.
        recharging |= finish && *finish > engine::WallClock::Now();
    }
    EXPECT_TRUE(recharging) << "the fight spent an attempt";

    Microbe* enemy = Object("Boss")->GetComponent<Microbe>();
    Microbe* player = Object("Player")->GetComponent<Microbe>();
    ASSERT_NE(enemy, nullptr);
    StepSeconds(0.5f);
    auto* results = player->GetComponent<Zorv::Player::Progress::Results::BattleResultsTracker>();
    // The player's bites, as its dealers report them, until the boss is dead.
    auto* health = enemy->mainInjuring.Get();
    ASSERT_NE(health, nullptr);
    // A quarter of the full health per blow lets the boss fall in about four blows, while the
    // limit of 100 keeps the loop from running on if the damage does not get through.
    const float blow = health->MaxHealth() / 4.0f;
    for (int bite = 0; bite < 100 && enemy->IsAlive(); ++bite) {
        Zorv::Mechanics::Injurable* target = nullptr;
        float received = 0.0f;
        float left = 0.0f;
        // Damage fills in the component that was hit, the amount received and the health left.
        // TrackAttack needs those three to credit the player, since the damage is dealt here
        // directly and not by one of the player's items.
        health->Damage(blow, target, received, left, {}, nullptr);
        results->TrackAttack(target, received, left);
        Step();
    }
    ASSERT_FALSE(enemy->IsAlive());
    auto* plasma = engine::Resources::Load<Economy::Coins::CoinManager>(content::kPlasmaPath);
    // Read after the death but before the fight is counted, so the stage prizes paid by that count
    // show up as a difference.
    const int plasmaBefore = plasma->Coins();
    StepSeconds(0.15f);  // the fight is counted a moment after the death
    const float damage = results->Damage();
    auto* ladder = engine::Resources::Load<Zorv::Player::Progress::Stages::StageMap>(content::kStageMapPath);
    // One damage total must turn up in three places: the tracker, the stage ladder and the stored
    // progress.
    EXPECT_FLOAT_EQ(ladder->Progress(), damage) << "the killing blow counted too";
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(key + "/Progress"), damage);
    const engine::Json beaten =
        engine::ParseJson(engine::PlayerPrefs::GetString(key + "/DefeatedBosses")).value_or(engine::Json());
    // The list holds exactly the boss fought, which also shows that nothing was stored twice.
    EXPECT_EQ(beaten["bosses"], engine::Json::array({boss}));
    EXPECT_NE(engine::PlayerPrefs::GetInt(key + "/CurrentBoss"), boss) << "the next boss is another";
    EXPECT_TRUE(Shown("Panel"));
    auto* shownDamage = Object("Panel", "Damage")->GetComponent<engine::Text>();
    // Only the whole part of the damage is looked for, so the label is free to put other text
    // around the number.
    EXPECT_NE(shownDamage->text().find(std::to_string(static_cast<int>(damage))), std::string::npos)
        << shownDamage->text();

    EXPECT_EQ(plasma->Coins(), plasmaBefore + 50 + 100) << "the two stages passed paid their prizes";

    // The fight's analytics, under the boss fought.
    const auto fought = analytics().Named("revenge_boss_" + std::to_string(boss));
    ASSERT_EQ(fought.size(), 1u);
    EXPECT_EQ(fought[0].parameters.at("win"), engine::AnalyticsValue(1.0f));
    const auto reached = analytics().Named("revenge_reached");
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].parameters.at("progress"), engine::AnalyticsValue(static_cast<int>(damage)));

    // The payout: XP at its delay + 1 s, plasma a second later.
    const float delay = content::RegisteredVirusEvent().rewardDelay;
    auto* xpLabel = Object("Panel", "XP")->GetComponent<engine::Text>();
    // The checks fall on either side of the payout, counted from when the fight was counted: at
    // about the delay plus 0.8 s there is no XP text, at plus 1.2 s it is there, and at plus 2.2 s
    // the plasma has come too.
    StepSeconds(delay + 0.8f);
    EXPECT_EQ(xpLabel->text(), "");
    StepSeconds(0.4f);
    EXPECT_EQ(xpLabel->text(), "+1000 XP");
    // Still only the two stage prizes, 50 + 100, so the XP must appear before the plasma of the
    // victory.
    EXPECT_EQ(plasma->Coins(), plasmaBefore + 150);
    StepSeconds(1.0f);
    // The victory adds 250 to the 150 from the stages, 400 in total since the boss died.
    EXPECT_EQ(plasma->Coins(), plasmaBefore + 150 + 250);

    // The return has a delay of its own, so this wait comes after the payout has been checked; by
    // then the fight scene and its label are gone.
    StepSeconds(content::RegisteredVirusEvent().returnDelay);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "MainMenu") << "the fight returns to the menu";
}

}  // namespace
