/*
 * Tests the rewards from their data to the screens that pay them out. The data tests read the
 * shipped file and then small documents with one fault each. The screen tests run in the main
 * menu: they click tabs and claim buttons, and compare purses, stored preferences and analytics
 * before and after. Rules that depend on the day are tested by moving the scripted wall clock,
 * with or without a restart of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/app_open_ad_manager.h"
#include "ads/hx_ad_client.h"
#include "content/progression_assets.h"
#include "content/reward_assets.h"
#include "content/reward_data.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"
#include "progression/coin_manager.h"
#include "progression/daily_statistic.h"
#include "progression/reward_item.h"
#include "progression/reward_pass.h"
#include "progression/reward_pass_ui.h"
#include "progression/rewarding_manager.h"
#include "tests/content/menu_fixture.h"
#include "tests/support/headless.h"
#include "tests/support/scripted_ads.h"
#include "world/scene_controller.h"

namespace {

using UI::MainMenu::SceneController;
using Zorv::Player::Rewards::RewardItem;
using Zorv::Player::Rewards::RewardPass;

// Drops the spec that was read and keeps the messages, which are all the faulty cases look at.
std::vector<std::string> ProblemsOf(const std::string& text) {
    std::vector<std::string> errors;
    content::ReadRewards(text, errors);
    return errors;
}

TEST(RewardsData, TheShippedRewardsReadWithoutProblems) {
    std::vector<std::string> errors;
    const content::RewardsSpec spec = content::LoadRewards(errors);
    // The message after << is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(spec.items.empty());
    EXPECT_FALSE(spec.pass.tiers.empty());
    EXPECT_FALSE(spec.prizeScroller.steps.empty());
    for (const content::RewardTierSpec& tier : spec.pass.tiers) {
        ASSERT_NE(spec.Item(tier.item), nullptr) << tier.item;
        // A pool is optional for a tier, but a pool that is named has to exist.
        if (!tier.pool.empty()) {
            EXPECT_NE(spec.Pool(tier.pool), nullptr) << tier.pool;
        }
    }
}

TEST(RewardsData, EachFaultyRecordIsNamedWhereItStands) {
    const std::string item = R"({"id": "A", "name": "n", "info": "i", "icon": "blob", "color": [1, 1, 1, 1],
                                 "currency": "plasma", "quantity": 5})";
    const std::string pass = R"("pass": {"key": "P", "nextResetHours": 24, "tiers": [{"item": "A"}]})";
    const std::string scroller =
        R"("prizeScroller": {"name": "S", "steps": [{"currency": "genes", "value": 3}]})";
    // Builds a full document from its parts, so that a case can replace one part and leave the
    // others valid.
    const auto document = [&](const std::string& items, const std::string& pools, const std::string& tail) {
        return "{\"items\": [" + items + "], \"pools\": [" + pools + "], " + tail + "}";
    };
    // The unaltered parts must read without a problem; otherwise a message found below could come
    // from the shared text and not from the fault under test.
    EXPECT_TRUE(ProblemsOf(document(item, "", pass + ", " + scroller)).empty());

    struct Case {
        std::string text;
        std::string problem;
    };
    // The expected texts give the place as well as the fault, with indices counted from 0: the
    // same item listed twice is reported at items[1], the second copy.
    const std::vector<Case> cases{
        {document(item + ", " + item, "", pass + ", " + scroller), "items[1]: the id 'A' is taken"},
        {document(
             R"({"id": "B", "name": "n", "info": "i", "icon": "", "color": [1, 1, 1, 1], "currency": "gold",
                      "quantity": 1})",
             "", pass + ", " + scroller),
         "items[0]: 'currency' is plasma or genes"},
        {document(item, R"({"id": "Q", "entries": [{"item": "Z", "chance": 1}]})", pass + ", " + scroller),
         "pools[0].entries[0]: no reward item is called 'Z'"},
        {document(item, R"({"id": "Q", "entries": [{"item": "A", "chance": 0}]})", pass + ", " + scroller),
         "pools[0]: a pool needs entries with a chance above 0"},
        {document(item, R"({"id": "Q", "entries": [{"item": "A", "chance": -1}]})", pass + ", " + scroller),
         "'chance' must be a number of 0 or more"},
        {document(item, "",
                  R"("pass": {"key": "P", "nextResetHours": 24, "tiers": [{"item": "A", "pool": "R"}]}, )" +
                      scroller),
         "pass.tiers[0]: no pool is called 'R'"},
        {document(item, "", R"("pass": {"key": "P", "nextResetHours": 0, "tiers": []}, )" + scroller),
         "the pass needs tiers"},
        {document(item, "", pass + R"(, "prizeScroller": {"name": "S", "steps": []})"),
         "the scroller needs steps"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = ProblemsOf(c.text);
        // Looks for one fitting message and allows others, since a fault can cause more of them.
        // In the 'gold' case the item list holds B in place of A, while the pass still refers to
        // A.
        const bool named = std::ranges::any_of(
            problems, [&](const std::string& p) { return p.find(c.problem) != std::string::npos; });
        EXPECT_TRUE(named) << "expected \"" << c.problem << "\" for " << c.text;
    }
}

class RewardScreens : public menutest::MenuTest {
protected:
    // The game started again with what it stored.
    void Relaunch() {
        // The flag is a static member and so outlives the restarted game; it is cleared by hand to
        // let the menu start as in a new process.
        SceneController::sceneIsAlive = false;
        Restart();
        engine::Display::UseNull({1280, 720});
        OpenMenu();
    }

    // Dereferences the result at once, so the path has to name a registered coin manager.
    static Economy::Coins::CoinManager& Purse(const char* path) {
        return *engine::Resources::Load<Economy::Coins::CoinManager>(path);
    }
    static std::string TextOf(const std::string& name, const std::string& child) {
        engine::GameObject* object = Object(name, child);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(RewardScreens, AFreshMenuSendsTheDaysReportOnceADay) {
    ASSERT_EQ(analytics().Named("daily_check").size(), 1u);
    EXPECT_EQ(analytics().Named("daily_check_lvl0").size(), 1u);
    // The stored time of the last check is what the relaunched game can go by, since preferences
    // outlive the restart.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Management::Analitycs::DailyStatistic::kLastCheckKey));
    Relaunch();
    // The recorded events also carry over the relaunch, so the count is a running total: 1 after
    // the first start, still 1 on the same day, 2 a day later.
    EXPECT_EQ(analytics().Named("daily_check").size(), 1u) << "the same day, no second report";
    wallClock().Advance(std::chrono::hours(24));
    Relaunch();
    EXPECT_EQ(analytics().Named("daily_check").size(), 2u);
}

TEST_F(RewardScreens, TheRewardsPayIntoThePurses) {
    Economy::Coins::CoinManager& plasma = Purse(content::kPlasmaPath);
    Economy::Coins::CoinManager& genes = Purse(content::kGenesPath);
    const int plasmaBefore = plasma.Coins();
    const int genesBefore = genes.Coins();
    // Items are loaded by folder plus id and pay directly, without a screen. Measuring the
    // difference keeps the test independent of what the purses held before.
    engine::Resources::Load<RewardItem>(std::string(content::kRewardItemsFolder) + "Plasma50")->Reward();
    engine::Resources::Load<RewardItem>(std::string(content::kRewardItemsFolder) + "Genes3")->Reward();
    EXPECT_EQ(plasma.Coins(), plasmaBefore + 50);
    EXPECT_EQ(genes.Coins(), genesBefore + 3);
}

TEST_F(RewardScreens, ThePassTabShowsTheTiersAndAClaimPaysTheFirstAndStartsTheTimer) {
    ASSERT_FALSE(Shown("Reward Pass")) << "the pass waits for its tab";
    ClickOn("Pass Tab Button");
    ASSERT_TRUE(Shown("Reward Pass"));
    EXPECT_EQ(analytics().Named("rewardpass_open").size(), 1u);
    auto* pass = engine::Resources::Load<RewardPass>(content::kRewardPassPath);
    ASSERT_NE(pass, nullptr);
    // Taken from the pass itself, so the "0 / n" texts hold for any number of tiers in the shipped
    // data.
    const int tiers = pass->ClaimableCount();
    EXPECT_EQ(TextOf("Reward Pass Canvas", "Count"), "0 / " + std::to_string(tiers));
    EXPECT_TRUE(Shown("Reward Pass Canvas", "Tiers/Tier 1/Face/Quantity"));
    EXPECT_EQ(TextOf("Reward Pass Canvas", "Tiers/Tier 1/Face/Quantity"), "x50");
    EXPECT_FALSE(Shown("Reward Pass Canvas", "Reset")) << "no timer before the first claim";

    Economy::Coins::CoinManager& plasma = Purse(content::kPlasmaPath);
    const int before = plasma.Coins();
    ClickOn("Reward Pass Canvas", "Claim");
    EXPECT_EQ(plasma.Coins(), before + 50);
    // The item id counts from 0 and names the next tier to claim, while object names and the
    // event's 'tier' count from 1. After the first claim the id is 1 and the event reports tier 1.
    EXPECT_EQ(pass->CurrentItemID(), 1);
    EXPECT_EQ(TextOf("Reward Pass Canvas", "Count"), "1 / " + std::to_string(tiers));
    EXPECT_TRUE(Shown("Reward Pass Canvas", "Reset"));
    // Read right after the claim, while the full 24 hours are still left.
    EXPECT_EQ(TextOf("Reward Pass Canvas", "Reset/Timer"), "24:00:00");
    EXPECT_TRUE(Shown("Reward Pass Canvas", "Tiers/Tier 1/Face/Claimed"));
    const auto completed = analytics().Named("rewardpass_complete");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].IntParameter("tier"), 1);
    EXPECT_EQ(completed[0].IntParameter("counter"), 1);
}

TEST_F(RewardScreens, ThePassTabIsMarkedWhileAVideoIsReadyAndATierIsLeft) {
    engine::GameObject* marker = Object("Pass Tab Button", "Marker");
    ASSERT_NE(marker, nullptr);
    // Gives the scripted networks time to fill a rewarded video, without which the marker would
    // have no reason to show.
    StepSeconds(3.0f);
    auto* ads = HalvexSDK::Ads::HXAdClient::Instance();
    ASSERT_TRUE(ads && ads->IsRewardedVideoLoaded()) << "the scripted networks fill a rewarded video";
    EXPECT_TRUE(marker->activeSelf()) << "a video is ready and no tier is claimed";

    auto* pass = engine::Resources::Load<RewardPass>(content::kRewardPassPath);
    ClickOn("Pass Tab Button");
    while (pass->CurrentItemID() < pass->ClaimableCount()) ClickOn("Reward Pass Canvas", "Claim");
    // The marker is looked at after some frames and not straight after the last claim, as it need
    // not change within the click.
    StepSeconds(1.5f);
    EXPECT_FALSE(marker->activeSelf()) << "every tier claimed and the reset a day away";
    EXPECT_FALSE(Shown("Reward Pass Canvas", "Claim"));

    // Moves the clock with the menu still open, so the pass has to notice the end of the reset
    // time by itself while frames run.
    wallClock().Advance(std::chrono::hours(24));
    StepSeconds(1.5f);
    EXPECT_EQ(pass->CurrentItemID(), 0) << "the ladder starts again";
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(Shown("Reward Pass Canvas", "Claim"));
}

TEST_F(RewardScreens, ThePrizeTabFillsTheStripAndAClaimPaysTheStepAndMovesOn) {
    ClickOn("Prizes Tab Button");
    ASSERT_TRUE(Shown("Prize Scroller"));
    auto* manager = Object("PrizeScroller")->GetComponent<Economy::Rewards::RewardingManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->view, nullptr);
    EXPECT_EQ(manager->view->Count(), 5);
    EXPECT_EQ(manager->RewardingStepID(), 0);
    // Lets the strip settle on its first step before the claim.
    StepSeconds(1.5f);
    Economy::Coins::CoinManager& plasma = Purse(content::kPlasmaPath);
    const int before = plasma.Coins();
    ClickOn("Prize Scroller Canvas", "Claim");
    EXPECT_EQ(plasma.Coins(), before + 100);
    EXPECT_EQ(manager->RewardingStepID(), 1);
    // The step is saved with the claim and does not wait for the menu to close.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PrizeScroller/StepID"), 1);
    StepSeconds(1.5f);
    // Five prizes leave four gaps between them, so step 1 lies at 1 / 4 = 0.25 of the scroll
    // range.
    EXPECT_NEAR(manager->view->ScrollValue(), 0.25f, 0.01f) << "the strip follows to the next step";
}

TEST_F(RewardScreens, TheOpenWorldReportsItsStart) {
    // The menu opened by the fixture has set this flag; it is cleared before a scene is loaded
    // directly.
    SceneController::sceneIsAlive = false;
    engine::SceneManager::LoadScene(SceneController::kPlayIndex);
    StepSeconds(0.5f);
    const auto started = analytics().Named("started_open_world");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].IntParameter("level"), 1);
}

}  // namespace
