/*
 * Shows a reward pass as a row of cells and runs the timer that resets it. Init reads the stored
 * end of the timer, fills the cells and listens to the pass, so a claim made through Reward comes
 * back as a call to UpdateCurrentItem. While timerOn is set, a routine compares nextResetTime with
 * the wall clock about once a second; when the time has passed, the pass is reset and Init builds
 * the view again. A separate marker reads the same stored end to decide whether there is something
 * to collect.
 */
#include "progression/reward_pass_ui.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "ads/hx_ad_client.h"
#include "engine/analytics/analytics.h"
#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/stored_date_time.h"

namespace Zorv::Player::Rewards {

namespace {

// The stored end of a timer; none when nothing, or nothing readable, is stored.
std::optional<engine::DateTime> ReadNextReset(const std::string& key) {
    if (engine::PlayerPrefs::GetString(key).empty()) return std::nullopt;
    return StoredDateTime::Load(key);
}

}  // namespace

// Only the analytics names are lowercased; the preference keys use key as written. A key of
// "Daily" gives the event "daily_open" but the preference "Daily/FirstOpen".
std::string RewardPassUI::EventKey() const {
    std::string lower = key;
    // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
    // char can hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

int RewardPassUI::Counter() const {
    return engine::PlayerPrefs::GetInt(CounterKey(), 0);
}

void RewardPassUI::SetCounter(int value) {
    engine::PlayerPrefs::SetInt(CounterKey(), value);
}

std::optional<engine::DateTime> RewardPassUI::StoredNextReset() {
    std::optional<engine::DateTime> stored = ReadNextReset(NextResetKey());
    if (!stored) return std::nullopt;
    // With nextResetHours at 24, an end stored 30 hours ahead becomes 24 hours from now. An end
    // already past is returned unchanged, so that Init can treat it as due.
    const engine::DateTime latest = engine::WallClock::Now() + std::chrono::hours(nextResetHours);
    if (*stored > latest) {
        engine::Log::WarningFormat(
            "{0}: the reset stored lies more than {1} hours ahead; it is moved to {1} hours from now.",
            NextResetKey(), nextResetHours);
        stored = latest;
        StoredDateTime::Store(NextResetKey(), latest);
    }
    return stored;
}

// Works from subscribedPass, not rewardPass, because rewardPass is public and may already point to
// another pass than the one listened to.
void RewardPassUI::Unsubscribe() {
    if (RewardPass* pass = subscribedPass.Get()) pass->OnCurrentItemChanged.RemoveListener(passListener);
    subscribedPass.Reset();
    passListener = 0;
}

// Can be called again at any time: the old listener goes first, so a pass never calls this view
// twice for one change. A null pass leaves the view detached and the cells as they are.
void RewardPassUI::Init(RewardPass* pass) {
    Unsubscribe();
    rewardPass = pass;
    if (!pass) return;
    timerOn = false;
    if (const std::optional<engine::DateTime> stored = StoredNextReset()) {
        nextResetTime = *stored;
        // A reset that fell due has rebuilt the view already.
        if (IsCompletedNextResetTime()) return;
        timerOn = true;
        StartChecking();
        OnTimerStarted.Invoke();
    } else {
        OnTimerCompleted.Invoke();
    }
    // Cells without a tier are hidden. Tiers beyond the last cell are simply not shown.
    for (size_t i = 0; i < items.size(); ++i) {
        RewardPassItemUI* cell = items[i].Get();
        if (!cell) continue;
        const bool tier = i < pass->rewardPassItems.size();
        cell->gameObject().SetActive(tier);
        if (tier) cell->Init(pass->rewardPassItems[i].GetRewardItem());
    }
    // The listener is told only of later changes, so the present position is drawn by hand here.
    UpdateCurrentItem(pass->CurrentItemID());
    passListener = pass->OnCurrentItemChanged.AddListener(this, &RewardPassUI::UpdateCurrentItem);
    subscribedPass = pass;
}

void RewardPassUI::ShowRemaining(engine::TimeSpan remaining) {
    // Hours run on past 23: the timer may be set longer than a day.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(remaining).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    if (engine::Text* shown = timer.Get()) shown->SetText(engine::Format(timerFormat, std::string(text)));
}

bool RewardPassUI::IsCompletedNextResetTime() {
    const engine::DateTime now = engine::WallClock::Now();
    if (nextResetTime >= now) {
        ShowRemaining(nextResetTime - now);
        return false;
    }
    // The stored end must be gone before Init runs below. Init would otherwise read the same past
    // end, find it due and call back into this method without end.
    engine::PlayerPrefs::DeleteKey(NextResetKey());
    timerOn = false;
    if (RewardPass* pass = rewardPass.Get()) {
        // New prizes are drawn before the position goes back to 0, and Init then hands the new
        // prizes to the cells.
        pass->ResetItems();
        pass->SetCurrentItemID(0);
        Init(pass);
    }
    OnTimerCompleted.Invoke();
    return true;
}

engine::Routine RewardPassUI::Checking() {
    while (timerOn && !IsCompletedNextResetTime()) co_await engine::WaitForSecondsRealtime(1.0f);
}

// Stops the earlier routine first, so that one check runs at a time. On an inactive object none is
// started; OnEnable does it later if timerOn is still set.
void RewardPassUI::StartChecking() {
    StopCoroutine(checking);
    checking = {};
    if (gameObject().activeInHierarchy()) checking = StartCoroutine(Checking());
}

void RewardPassUI::StartTimer() {
    if (timerOn) return;
    nextResetTime = engine::WallClock::Now() + std::chrono::hours(nextResetHours);
    // The end is stored as a point in time, not as a remaining duration, so the countdown goes on
    // while the game is closed.
    StoredDateTime::Store(NextResetKey(), nextResetTime);
    timerOn = true;
    StartChecking();
    OnTimerStarted.Invoke();
}

// Redraws every shown cell from id alone, so it serves a step forward and a reset alike. With five
// cells, five tiers and id 2, cells 0 and 1 are claimed, cell 2 is current and the phrase gets 3.
// At id 5 all are claimed, there is no current cell and the phrase gets 5.
void RewardPassUI::UpdateCurrentItem(int id) {
    const int tiers = rewardPass ? rewardPass->ClaimableCount() : 0;
    const int shown = std::min(static_cast<int>(items.size()), tiers);
    for (int i = 0; i < shown; ++i) {
        RewardPassItemUI* cell = items[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        if (i < std::min(shown, id))
            cell->Claim();
        else
            cell->UnClaim();
        cell->SetNotCurrent();
    }
    if (id >= 0 && id < shown && items[static_cast<size_t>(id)]) {
        RewardPassItemUI* cell = items[static_cast<size_t>(id)].Get();
        cell->SetCurrent();
        currentItem = cell;
        OnCurrentExists.Invoke();
        if (claimPhrase) claimPhrase->SetArgument(0, std::to_string(id + 1));
    } else {
        currentItem.Reset();
        OnCurrentNotExists.Invoke();
        if (claimPhrase) claimPhrase->SetArgument(0, std::to_string(id));
    }
    if (count) count->SetText(engine::Format(countFormat, id, tiers));
}

void RewardPassUI::Reward() {
    RewardPassItemUI* cell = currentItem.Get();
    RewardPass* pass = rewardPass.Get();
    if (!cell || !pass) return;
    // The tier is read before paying, because RewardCurrent advances the pass and its signal moves
    // currentItem to the next cell.
    const int tier = pass->CurrentItemID();
    OnReward.Invoke(cell->GetRewardItem());
    pass->RewardCurrent();
    SetCounter(Counter() + 1);
    // The tier is reported counting from 1. The counter has already been raised, and a timer reset
    // does not set it back.
    engine::Analytics::CustomEvent(CompleteEventKey(), {{"counter", Counter()}, {"tier", tier + 1}});
}

void RewardPassUI::OnEnable() {
    if (timerOn) StartChecking();
    // The stored flag limits the first-open event to one for each key, however often the view is
    // enabled.
    if (engine::PlayerPrefs::HasKey(FirstOpenKey())) return;
    engine::Analytics::CustomEvent(FirstOpenEventKey());
    engine::PlayerPrefs::SetInt(FirstOpenKey(), 1);
}

void RewardPassUI::Start() {
    if (rewardPass) Init(rewardPass.Get());
}

void RewardPassUI::OnDestroy() {
    // The pass is an asset of its own, so its signal must not keep a listener to a destroyed view.
    Unsubscribe();
}

// Reads the stored end without correcting or storing anything, unlike StoredNextReset. An end
// equal to now is not yet past, which agrees with IsCompletedNextResetTime.
bool RewardPassCheckMarker::CheckNextResetCompleted(const RewardPassUI* view) {
    if (!view) return false;
    const std::optional<engine::DateTime> stored = ReadNextReset(view->NextResetKey());
    return !stored || *stored < engine::WallClock::Now();
}

// A loaded video is required in both cases. One of the two events fires on every call, not just on
// a change, so listeners hear it about once a second.
void RewardPassCheckMarker::Check() {
    auto* ads = HalvexSDK::Ads::HXAdClient::Instance();
    const bool video = ads && ads->IsRewardedVideoLoaded();
    const RewardPass* pass = rewardPass.Get();
    const bool tierLeft = pass && pass->CurrentItemID() < pass->ClaimableCount();
    const bool active = video && (tierLeft || CheckNextResetCompleted(rewardPassUI.Get()));
    if (engine::GameObject* marker = checkMarker.Get()) marker->SetActive(active);
    if (active)
        OnActive.Invoke();
    else
        OnNotActive.Invoke();
}

void RewardPassCheckMarker::OnEnable() {
    Check();
    // Clears a repeat left from an earlier enable, so that the checks do not pile up.
    CancelInvoke("Check");
    InvokeRepeating("Check", 1.0f, 1.0f);
}

const engine::MethodTable* RewardPassCheckMarker::Methods() const {
    // Lists Check under the same name that OnEnable passes as a string; the two have to match.
    static const engine::MethodTable table = engine::MethodTable::Of<RewardPassCheckMarker>({
        {"Check", &RewardPassCheckMarker::Check},
    });
    return &table;
}

}  // namespace Zorv::Player::Rewards
