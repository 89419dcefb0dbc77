/*
 * Keeps the step reached on a ladder of prizes, fills the strip with a card for each step and pays
 * the card of the current step. DoClaim starts a routine that first scrolls the strip if it rests
 * elsewhere, and lockClaim holds off further claims until that ends.
 */
#include "progression/rewarding_manager.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/store/preference_store.h"

namespace Economy::Rewards {

std::string RewardingManager::StepKey() const {
    // The object's name is part of the key: renaming the object starts a new ladder, and two
    // objects of one name share a step.
    return gameObject().name + "/StepID";
}

int RewardingManager::StepCount() const {
    return rewardingMap ? static_cast<int>(rewardingMap->steps.size()) : 0;
}

int RewardingManager::Wrapped(int value) const {
    const int steps = StepCount();
    if (steps == 0) return 0;
    // The remainder of a negative value is negative in C++, so it is shifted up. With 5 steps, 7
    // gives 2 and -1 gives 4; NextStep on the last step thus returns to the first.
    const int rest = value % steps;
    return rest < 0 ? rest + steps : rest;
}

int RewardingManager::RewardingStepID() const {
    return Wrapped(engine::PlayerPrefs::GetInt(StepKey(), 0));
}

void RewardingManager::SetRewardingStepID(int value) {
    engine::PlayerPrefs::SetInt(StepKey(), Wrapped(value));
}

const RewardList* RewardingManager::RewardingStep() const {
    if (StepCount() == 0) return nullptr;
    return &rewardingMap->steps[static_cast<size_t>(RewardingStepID())];
}

void RewardingManager::FillView() {
    RewardingView* strip = view.Get();
    if (!strip) return;
    strip->Clear();
    if (!rewardingMap) return;
    for (const RewardList& step : rewardingMap->steps)
        strip->Add(step.list.empty() ? nullptr : step.list.front().GetPrize());
}

void RewardingManager::GoToSelected() {
    if (view) view->GoToItem(RewardingStepID(), 1.0f);
}

void RewardingManager::Claim() {
    RewardingItem* card = view ? view->Item(RewardingStepID()) : nullptr;
    if (!card) return;
    card->Claim();
    OnClaim.Invoke();
}

void RewardingManager::DoClaim() {
    if (lockClaim || !view) return;
    claiming = StartCoroutine(Claiming());
}

void RewardingManager::OnDisable() {
    if (!lockClaim) return;
    // The stopped routine never reaches its own closing lines, so the lock and the stabilization
    // are restored here.
    StopCoroutine(claiming);
    lockClaim = false;
    if (view) view->SetStabilization(true);
}

engine::Routine RewardingManager::Claiming() {
    RewardingView* strip = view.Get();
    if (strip->ClosestItem(strip->ScrollValue()) == strip->SelectedID()) {
        Claim();
        co_return;
    }
    lockClaim = true;
    // The scroll distance doubles as the time in seconds: from 0.2 to 0.7 it waits 0.5, and then
    // kClaimPause.
    const float time = std::fabs(strip->ItemScrollValue(strip->SelectedID()) - strip->ScrollValue());
    strip->SetStabilization(false);
    strip->GoToItem(strip->SelectedID(), time);
    co_await engine::WaitForSeconds(time);
    co_await engine::WaitForSeconds(kClaimPause);
    // The view is looked up again, as it may have gone during the waits.
    if (view) view->SetStabilization(true);
    lockClaim = false;
    Claim();
}

}  // namespace Economy::Rewards
