#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "progression/rewarding_map.h"
#include "progression/rewarding_view.h"

namespace Economy::Rewards {

// The prize scroller's ladder: the step reached, kept under the object's name + "/StepID",
// shown on the view, and its prize paid on a claim. A claim while the strip rests elsewhere
// first scrolls back to the step's card.
class RewardingManager : public engine::Component {
public:
    static constexpr float kClaimPause = 1.0f;  // seconds between arriving at the card and paying

    engine::Ref<RewardingMap> rewardingMap;
    engine::Ref<RewardingView> view;
    engine::Event<> OnClaim;
    bool lockClaim = false;

    std::string StepKey() const;
    int StepCount() const;
    // The stored step, always a step of the map (0 when it has none).
    int RewardingStepID() const;
    // Stored as a step of the map.
    void SetRewardingStepID(int value);
    // None when the map has no steps.
    const RewardList* RewardingStep() const;

    void FillView();
    void GoToSelected();
    // Pays the prize of the reached step's card; the step stays.
    void Claim();
    void DoClaim();
    void NextStep() { SetRewardingStepID(RewardingStepID() + 1); }

    // A screen closed during a claim's scroll-back drops that claim and unlocks the next.
    void OnDisable() override;

private:
    engine::Routine Claiming();
    int Wrapped(int value) const;

    engine::RoutineHandle claiming;
};

}  // namespace Economy::Rewards
