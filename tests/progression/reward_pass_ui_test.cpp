/*
 * Builds a reward pass view in a headless game and checks what it shows, stores and reports as
 * tiers are claimed and the daily timer runs. The fixture enables the pass first, then wires a
 * view of four cells to it, and its listeners turn the view's signals into cell states and
 * counters. A test calls Build, then Step for the first frame, and only then reads the view. Time
 * is moved through a wall clock that can jump by hours and through frames that are stepped.
 * Restarts go through Reopen, which leaves the saved preferences to carry state into the new run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/hx_ad_client.h"
#include "ads/hx_base_ad_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/stored_date_time.h"
#include "progression/reward_item.h"
#include "progression/reward_pass.h"
#include "progression/reward_pass_ui.h"
#include "progression/reward_pool.h"
#include "tests/progression/reward_pass_fixture.h"
#include "tests/support/headless.h"

namespace {

using namespace Zorv::Player::Rewards;
using std::chrono::hours;
using std::chrono::minutes;

// An ad network whose rewarded video is ready when the test says so.
class ReadyVideo : public HalvexSDK::Ads::HXBaseAdManager {
public:
    bool ready = false;
    // The remaining calls have empty bodies, so the flag is the one thing about this network that
    // can vary.
    void Initialize() override {}
    bool IsRewardedVideoLoaded() override { return ready; }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial() override {}
    void ShowRewardedVideo() override {}
};

// The pass on a view of four cells.
class RewardPassView : public rewardtest::PassTest {
protected:
    // The pass is enabled before a view exists, so Build finds it ready to show.
    RewardPassView() { pass.OnEnable(); }

    // The scope object lives until the function returns, so the component's fields, cells and
    // listeners are in place before it ends. The result is also kept in view, which the tests and
    // Marker use.
    RewardPassUI& Build() {
        engine::BuildScope scope;
        engine::GameObject& root = Make("Reward Pass");
        view = &root.AddComponent<RewardPassUI>();
        view->key = "PassView";
        view->rewardPass = &pass;
        view->timer = &Make("Timer", &root.transform()).AddComponent<engine::Text>();
        view->count = &Make("Count", &root.transform()).AddComponent<engine::Text>();
        engine::GameObject& phrase = Make("Claim", &root.transform());
        phrase.AddComponent<engine::Text>();
        view->claimPhrase = &phrase.AddComponent<engine::LocalizedText>();
        view->claimPhrase->SetPhraseName("Pass/Claim");
        // An empty entry means that the cell has raised nothing since this build.
        cellStates.assign(4, "");
        for (size_t i = 0; i < 4; ++i) {
            auto& cell = Make("Cell", &root.transform()).AddComponent<RewardPassItemUI>();
            cell.OnClaim.AddListener([this, i] { cellStates[i] = "claimed"; });
            cell.OnUnClaim.AddListener([this, i] { cellStates[i] = "open"; });
            // Claimed and open overwrite the state while current appends to it. "open current"
            // therefore also proves that the cell was opened before it was marked as current.
            cell.OnCurrent.AddListener([this, i] { cellStates[i] += " current"; });
            view->items.emplace_back(&cell);
        }
        view->OnTimerCompleted.AddListener([this] { ++timerCompleted; });
        view->OnTimerStarted.AddListener([this] { ++timerStarted; });
        return *view;
    }
    // A new run: the pass loads again and the view is built afresh.
    RewardPassUI& Reopen() {
        // The order matters: the restart comes first, then the pass loads, then a new view is
        // wired to it. The counters are cleared before Build so that they count the new run alone.
        // References taken from the earlier view must not be used after this.
        Restart();
        pass.OnEnable();
        timerCompleted = timerStarted = 0;
        Build();
        Step();
        return *view;
    }
    // Needs a view from Build, since the marker gets the pointer as it stands now. The network's
    // answer is fixed before the ad client receives it, and the client exists before the marker is
    // made.
    RewardPassCheckMarker& Marker(bool videoReady) {
        engine::GameObject& ads = Make("Ads");
        auto& network = Make("Network").AddComponent<ReadyVideo>();
        network.ready = videoReady;
        ads.AddComponent<HalvexSDK::Ads::HXAdClient>().SetAdManagers({&network});
        engine::BuildScope scope;
        auto& marker = Make("Marker").AddComponent<RewardPassCheckMarker>();
        marker.rewardPass = &pass;
        marker.rewardPassUI = view;
        marker.checkMarker = &Make("Check", &marker.transform());
        return marker;
    }

    RewardPassUI* view = nullptr;
    std::vector<std::string> cellStates;
    int timerCompleted = 0;
    int timerStarted = 0;
};

// The pass has three tiers for four cells, so the last cell is switched off and its state stays
// empty. With no reset time stored, the first frame already counts as one completed timer.
TEST_F(RewardPassView, TheFirstFrameShowsATierPerCellAndMarksTheFirstCurrent) {
    Build();
    Step();
    EXPECT_EQ(cellStates, (std::vector<std::string>{"open current", "open", "open", ""}));
    EXPECT_FALSE(view->items[3]->gameObject().activeSelf());
    EXPECT_EQ(view->items[0]->GetRewardItem(), items[0].get());
    EXPECT_EQ(view->currentItem.Get(), view->items[0].Get());
    EXPECT_EQ(view->count->text(), "0 / 3");
    EXPECT_EQ(view->claimPhrase->arguments(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(timerCompleted, 1);
}

// The first tier has a fixed item, while the second tier's item is drawn from the pool, so the
// expected item is read back from the pass.
TEST_F(RewardPassView, AClaimPaysTheTierMovesOnAndReportsTheTierAndTheClaimCount) {
    Build();
    Step();
    std::vector<RewardItem*> rewarded;
    view->OnReward.AddListener([&](RewardItem* item) { rewarded.push_back(item); });
    view->Reward();
    view->Reward();
    EXPECT_EQ(rewarded, (std::vector<RewardItem*>{items[0].get(), pass.rewardPassItems[1].GetRewardItem()}));
    EXPECT_EQ(cellStates, (std::vector<std::string>{"claimed", "claimed", "open current", ""}));
    const auto completed = analytics().Named("passview_complete");
    ASSERT_EQ(completed.size(), 2u);
    // Both numbers count from one: the second claim pays the tier at index 1 and reports tier 2.
    // The counter is also saved under the view's key.
    EXPECT_EQ(completed[1].IntParameter("counter"), 2);
    EXPECT_EQ(completed[1].IntParameter("tier"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PassView/Counter"), 2);
}

TEST_F(RewardPassView, WithEveryTierClaimedNoCellIsCurrentAndTheCountIsFull) {
    Build();
    Step();
    // One claim more than there are tiers. The fourth pays nothing and reports nothing, which is
    // why three events are expected below. The current index rests at 3, one past the last tier,
    // while the claim phrase stays at "3" and does not go on to "4".
    for (int i = 0; i < 4; ++i) view->Reward();
    EXPECT_EQ(pass.CurrentItemID(), 3);
    EXPECT_EQ(view->currentItem.Get(), nullptr);
    EXPECT_EQ(cellStates, (std::vector<std::string>{"claimed", "claimed", "claimed", ""}));
    EXPECT_EQ(view->claimPhrase->arguments(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(view->count->text(), "3 / 3");
    EXPECT_EQ(analytics().Named("passview_complete").size(), 3u);
}

TEST_F(RewardPassView, TheFirstOpeningIsReportedOnce) {
    Build();
    Step();
    // Covers both ways of opening again: switching the object off and on within a run, and a whole
    // new run, where only the saved flag can hold back a second report.
    view->gameObject().SetActive(false);
    view->gameObject().SetActive(true);
    Reopen();
    EXPECT_EQ(analytics().Named("passview_open").size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PassView/FirstOpen"), 1);
}

TEST_F(RewardPassView, TheTimerCountsDownOnceARealSecondInHoursMinutesAndSeconds) {
    Build();
    Step();
    view->StartTimer();
    EXPECT_EQ(timerStarted, 1);
    EXPECT_TRUE(view->timerOn);
    EXPECT_EQ(view->timer->text(), "24:00:00");
    // 24:00:00 less 18:54:50.5 leaves 05:05:09.5. The stepped frames move the wall clock too, so
    // the refresh after about a second sees some 8.4 to 8.5 seconds, and the fraction is dropped
    // to give 08. The half second keeps the result away from a whole-second edge.
    wallClock().Advance(hours(18) + minutes(54) + std::chrono::milliseconds(50500));
    StepSeconds(1.1f);
    EXPECT_EQ(view->timer->text(), "05:05:08");
    // A timer that is already running is left alone and announces no second start.
    view->StartTimer();
    EXPECT_EQ(timerStarted, 1);
}

TEST_F(RewardPassView, ARestartADayAndAnHourAfterTheStartResetsTheLadder) {
    Build();
    Step();
    view->Reward();
    view->Reward();
    view->StartTimer();
    wallClock().Advance(hours(25));
    // With the saved ladder gone, whatever is found under this key later was written in the new
    // run.
    engine::PlayerPrefs::DeleteKey("Pass/Items");
    Reopen();
    EXPECT_EQ(pass.CurrentItemID(), 0);
    EXPECT_EQ(cellStates, (std::vector<std::string>{"open current", "open", "open", ""}));
    EXPECT_GE(timerCompleted, 1);
    EXPECT_FALSE(view->timerOn);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PassView/NextReset"));
    const int drawn = pass.rewardPassItems[1].PoolItemID();
    // The tier, the saved text and the cell must agree on one draw. A reset that redrew the ladder
    // without refreshing the cells would fail at the last check.
    EXPECT_EQ(pass.rewardPassItems[1].GetRewardItem(), pool.GetItem(drawn));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Pass/Items"),
              (RewardPassItemsContainer{{0, drawn, 0}}.ToJson()));
    EXPECT_EQ(view->items[1]->GetRewardItem(), pool.GetItem(drawn));
}

TEST_F(RewardPassView, ARestartBeforeTheResetKeepsTheLadderAndTheTimer) {
    Build();
    Step();
    view->Reward();
    view->StartTimer();
    wallClock().Advance(hours(23));
    Reopen();
    EXPECT_EQ(pass.CurrentItemID(), 1);
    EXPECT_TRUE(view->timerOn);
    // Reopen cleared the counter, so this start comes from the stored reset time being taken up
    // again, without a call to StartTimer. One hour less the first frame is shown as 00:59:59.
    EXPECT_EQ(timerStarted, 1);
    EXPECT_EQ(timerCompleted, 0);
    EXPECT_EQ(view->timer->text(), "00:59:59");
}

TEST_F(RewardPassView, TheResetFallsDueWhileTheViewIsOpen) {
    Build();
    Step();
    view->Reward();
    view->StartTimer();
    wallClock().Advance(hours(24));
    // The view looks at the clock once a second, so a jump of the clock needs a little over a
    // second of frames to be noticed. The first completion was counted on the first frame, hence
    // at least two.
    StepSeconds(1.1f);
    EXPECT_EQ(pass.CurrentItemID(), 0);
    EXPECT_FALSE(view->timerOn);
    EXPECT_GE(timerCompleted, 2);
}

// Text that can't be read as a time is logged with its key and treated like a missing one, and a
// new timer can still be started.
TEST_F(RewardPassView, AnUnreadableResetTimeCountsAsNoTimer) {
    engine::PlayerPrefs::SetString("PassView/NextReset", "next tuesday");
    Build();
    Step();
    EXPECT_FALSE(view->timerOn);
    EXPECT_EQ(timerCompleted, 1);
    EXPECT_TRUE(log().Contains("PassView/NextReset"));
    view->StartTimer();
    EXPECT_TRUE(view->timerOn);
}

TEST_F(RewardPassView, AResetStoredTooFarAheadIsBroughtWithinTheTimersLength) {
    // Thirty days ahead, against a timer of 24 hours. The shortened time must be written back as
    // well as shown, or the next run would load the distant one again.
    StoredDateTime::Store("PassView/NextReset", engine::WallClock::Now() + hours(24 * 30));
    Build();
    Step();
    EXPECT_TRUE(view->timerOn);
    EXPECT_EQ(view->timer->text(), "24:00:00");
    const auto stored = StoredDateTime::Load("PassView/NextReset");
    ASSERT_TRUE(stored);
    EXPECT_LE(*stored, engine::WallClock::Now() + hours(24));
}

TEST_F(RewardPassView, TheMarkerLightsOnlyWithAVideoAndATierLeft) {
    Build();
    Step();
    RewardPassCheckMarker& withVideo = Marker(true);
    Step();
    withVideo.Check();
    EXPECT_TRUE(withVideo.checkMarker->activeSelf());
    for (int i = 0; i < 3; ++i) view->Reward();
    view->StartTimer();
    // Check isn't called here, so the marker has to notice by itself, within about a second, that
    // the three tiers are used up.
    StepSeconds(1.1f);
    EXPECT_FALSE(withVideo.checkMarker->activeSelf());
    wallClock().Advance(hours(24) + minutes(1));
    // No frame runs between the jump and the check. A reset that has fallen due must therefore
    // count as a tier left even before a frame has passed.
    withVideo.Check();
    EXPECT_TRUE(withVideo.checkMarker->activeSelf());
}

// All three tiers are still open here, so the missing video alone keeps the marker dark.
TEST_F(RewardPassView, TheMarkerStaysDarkWithoutAVideo) {
    Build();
    Step();
    RewardPassCheckMarker& marker = Marker(false);
    Step();
    marker.Check();
    EXPECT_FALSE(marker.checkMarker->activeSelf());
}

}  // namespace
