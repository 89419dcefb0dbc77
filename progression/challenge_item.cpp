/*
 * Binds a row of widgets and events to one challenge at a time. Setting a challenge drops the
 * listeners on the previous one, raises the row's events for the current state, fills the widgets
 * and adds listeners for later changes. From then on completion, progress and payment reach the
 * row through the challenge's own events, while a claim goes the other way, into the challenge.
 */
#include "progression/challenge_item.h"

#include <chrono>

#include "engine/core/format.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/slider.h"
#include "progression/challenge.h"
#include "progression/challenge_manager.h"
#include "progression/reward_item_ui.h"

namespace Zorv::Player::Progress::Challenges {

// The listeners are bound to this row, so each one that SetChallenge adds must be removed here
// with the same method, before the row goes or shows another challenge.
void ChallengeItem::Unsubscribe() {
    if (Challenge* old = challenge.Get()) {
        old->OnCompleted.RemoveListener(this, &ChallengeItem::RelayCompleted);
        old->OnRewarded.RemoveListener(this, &ChallengeItem::RelayRewarded);
        old->OnProgress.RemoveListener(this, &ChallengeItem::UpdateProgress);
    }
    challenge = nullptr;
}

void ChallengeItem::SetChallenge(Challenge* value) {
    // Comes first, so setting the same challenge again does not add its listeners twice, and
    // setting none still stops following the old one.
    Unsubscribe();
    challenge = value;
    if (!value) return;
    Challenge& shown = *value;
    if (shown.Done())
        OnCompleted.Invoke();
    else
        OnUnCompleted.Invoke();
    shown.OnCompleted.AddListener(this, &ChallengeItem::RelayCompleted);
    shown.OnProgress.AddListener(this, &ChallengeItem::UpdateProgress);

    // The range comes before the value, which would otherwise be set against the previous
    // challenge's target.
    if (progress) progress->SetRange(progress->minValue(), shown.Target());
    UpdateProgress(value);

    if (challengeName) challengeName->SetPhraseName(shown.Name());
    if (challengeDescription) {
        challengeDescription->SetArgument(0, engine::Format("{0}", shown.Target()));
        challengeDescription->SetPhraseName(shown.Description());
    }
    if (challengeIcon) challengeIcon->SetSprite(shown.icon);
    if (challengeFullDescription) challengeFullDescription->SetPhraseName(shown.FullDescription());

    if (const int xp = shown.Xp(); xp > 0) OnInitXpReward.Invoke(xp);
    if (Rewards::MultiRewardItemUI* cells = rewardItemsUI.Get(); cells && !shown.Rewards().empty()) {
        std::vector<Rewards::RewardItem*> items;
        for (const auto& item : shown.Rewards()) {
            if (item) items.push_back(item.Get());
        }
        cells->ShowRewards(items);
    }

    if (shown.Rewarded())
        OnRewarded.Invoke();
    else
        OnNotRewarded.Invoke();
    shown.OnRewarded.AddListener(this, &ChallengeItem::RelayRewarded);

    const std::vector<Economy::Coins::Price> coins = shown.Coins();
    // Amount and event share an index, and the shorter list ends the loop. A zero amount is passed
    // over without shifting the rest: amounts 0 and 50 raise just the second event, with 50.
    for (size_t i = 0; i < coins.size() && i < OnInitCoinRewards.size(); ++i) {
        if (coins[i].price > 0) OnInitCoinRewards[i].Invoke(coins[i]);
    }
    ShowTimeLeft(shown);
}

void ChallengeItem::ShowTimeLeft(const Challenge& shown) {
    using namespace std::chrono;
    engine::TimeSpan left{0};
    if (const ChallengeManager* owner = manager.Get()) {
        if (shown.regularity == ChallengeRegularity::Daily)
            left = owner->CurrentDay() + days{1} - engine::WallClock::Now();
        else if (shown.regularity == ChallengeRegularity::Weakly)
            left = owner->CurrentWeak() + days{7} - engine::WallClock::Now();
    }
    const auto d = static_cast<int>(duration_cast<days>(left).count());
    const auto h = static_cast<int>(duration_cast<hours>(left % days{1}).count());
    const auto m = static_cast<int>(duration_cast<minutes>(left % hours{1}).count());
    // The format names just the parts above zero, while all six arguments are passed, so the
    // numbering holds. With 2 hours 30 minutes left it is "{2} {3}{4} {5}"; with less than a
    // minute left, a deadline already past or a Once challenge it stays empty.
    std::string format;
    if (d > 0) format += "{0} {1}";
    if (h > 0) format += "{2} {3}";
    if (m > 0) format += "{4} {5}";
    timer.format = format;
    using engine::Localization;
    timer.SetValue(d, Localization::GetTranslationText("CHALLENGE_TIMER_D"), h,
                   Localization::GetTranslationText("CHALLENGE_TIMER_H"), m,
                   Localization::GetTranslationText("CHALLENGE_TIMER_M"));
}

void ChallengeItem::UpdateProgress(Challenge* value) {
    if (!value) return;
    for (const FormattedTextField& field : challengeProgress)
        field.SetValue(value->Progress(), value->Target());
    if (progress) progress->SetValue(value->Progress());
}

void ChallengeItem::Claim() {
    if (Challenge* shown = challenge.Get(); shown && shown->Done()) shown->Reward();
}

void ChallengeItem::OnDestroy() {
    Unsubscribe();
}

}  // namespace Zorv::Player::Progress::Challenges
