#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/time/wall_clock.h"
#include "progression/reward_item.h"
#include "progression/reward_item_ui.h"
#include "progression/reward_pass.h"

namespace engine {
class GameObject;
class LocalizedText;
class Text;
}  // namespace engine

namespace Zorv::Player::Rewards {

// The reward pass on screen: a cell per tier, the claim, and the wall-clock timer that
// resets the ladder nextResetHours after it was started. The timer's end is kept under
// key + "/NextReset", the claims ever made under key + "/Counter".
class RewardPassUI : public engine::Component {
public:
    engine::Ref<RewardPass> rewardPass;
    std::vector<engine::Ref<RewardPassItemUI>> items;
    std::string countFormat = "{0} / {1}";
    std::string timerFormat = "{0:HH:mm:ss}";
    int nextResetHours = 24;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::LocalizedText> claimPhrase;
    std::string key;
    engine::Ref<RewardPassItemUI> currentItem;
    engine::DateTime nextResetTime{};
    bool timerOn = false;

    engine::Event<> OnCurrentExists;
    engine::Event<> OnCurrentNotExists;
    engine::Event<> OnTimerStarted;
    engine::Event<> OnTimerCompleted;
    RewardItemSignal OnReward;

    std::string NextResetKey() const { return key + "/NextReset"; }
    std::string FirstOpenKey() const { return key + "/FirstOpen"; }
    std::string CounterKey() const { return key + "/Counter"; }
    std::string EventKey() const;
    std::string FirstOpenEventKey() const { return EventKey() + "_open"; }
    std::string CompleteEventKey() const { return EventKey() + "_complete"; }
    int Counter() const;
    void SetCounter(int value);

    void Init(RewardPass* pass);
    // Starts the countdown to the next reset, unless it runs.
    void StartTimer();
    // Claims the current tier.
    void Reward();
    // False, showing the time left, while the reset is ahead; once it is due it resets the
    // ladder, rebuilds the view and returns true.
    bool IsCompletedNextResetTime();
    void UpdateCurrentItem(int id);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Checking();
    void StartChecking();
    void Unsubscribe();
    void ShowRemaining(engine::TimeSpan remaining);
    // The stored end of the timer; none when it is absent or unreadable. One further ahead
    // than nextResetHours (the clock set back) is moved to now + nextResetHours and stored.
    std::optional<engine::DateTime> StoredNextReset();

    engine::RoutineHandle checking;
    engine::Ref<RewardPass> subscribedPass;
    engine::ListenerId passListener = 0;
};

// Lit while a rewarded video is ready and the pass has something to give: a tier left, or
// a reset due.
class RewardPassCheckMarker : public engine::Component {
public:
    engine::Ref<RewardPass> rewardPass;
    engine::Ref<engine::GameObject> checkMarker;
    engine::Ref<RewardPassUI> rewardPassUI;
    engine::Event<> OnActive;
    engine::Event<> OnNotActive;

    void Check();
    // True when the view's stored reset is absent, unreadable or past.
    static bool CheckNextResetCompleted(const RewardPassUI* view);

    void OnEnable() override;
    const engine::MethodTable* Methods() const override;
};

}  // namespace Zorv::Player::Rewards
