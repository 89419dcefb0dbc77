#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "foundation/time_remaining.h"
#include "progression/reward_item.h"

namespace engine {
class Text;
}
namespace Zorv::Microbes::Skins {
class SkinCollection;
}
namespace Zorv::Player::Progress::Stages {
class StageCard;
class StageMap;
}  // namespace Zorv::Player::Progress::Stages

namespace UI::VirusEvent {

// One attempt at the event: usable while its countdown is not running, recharging while it is.
struct Attempt {
    engine::Ref<TimeRemaining> timeRemaining;
    engine::Event<> OnEnabled;
    engine::Event<> OnDisabled;

    TimeRemaining* GetTimeRemaining() const { return timeRemaining.Get(); }
    // Follows the countdown (a start disables, a finish enables) and announces its state now.
    void Init();
    // Enabled while the countdown is idle.
    void CheckEnabled();
    // Stops following the countdown.
    void Release();

private:
    engine::ListenerId started = 0;
    engine::ListenerId finished = 0;
};

class VirusEventController : public engine::Component {
public:
    // One bar of the screen, fed where the ladder stands between its two ends.
    struct ProgressValue {
        float minValue = 0.0f;
        float maxValue = 1.0f;
        FloatSignal OnValueUpdated;

        float MinValue() const { return minValue; }
        float MaxValue() const { return maxValue; }
    };

    // The bosses beaten in this cycle, stored as {"bosses":[0,3]}.
    struct DefeatedBosses {
        std::vector<int> bosses;
    };

    std::string key = "VirusEventStages";
    engine::Ref<Zorv::Player::Progress::Stages::StageMap> stageMap;
    std::vector<engine::Ref<Zorv::Player::Progress::Stages::StageCard>> stages;  // one per stage
    engine::Ref<engine::Text> textRemaining;
    std::string remainingFormat = "hh\\:mm\\:ss";
    std::vector<ProgressValue> progressValues;
    engine::Ref<Zorv::Microbes::Skins::SkinCollection> bosses;
    // Fixed before the first frame: each is followed by its place.
    std::vector<Attempt> attempts;

    engine::Event<> OnAvailableAttempt;
    engine::Event<> OnUnAvailableAttempt;
    engine::Event<> OnRecharging;
    engine::Event<> OnNotRecharging;
    Zorv::Player::Rewards::RewardItemSignal OnRewarded;
    ObjectInfoImageSignal OnBossInfoChanged;

    std::string CurrentBossKey() const { return key + "/CurrentBoss"; }
    std::string DefeatedBossesKey() const { return key + "/DefeatedBosses"; }

    int CurrentBoss() const { return currentBoss; }
    // Stores the boss, makes it the one the event match spawns and announces its skin.
    void SetCurrentBoss(int value);
    const DefeatedBosses& GetDefeatedBosses() const { return defeatedBosses; }
    const std::vector<int>& NotDefeatedBosses() const { return notDefeatedBosses; }
    bool BossReplaceAllowed() const { return notDefeatedBosses.size() > 1; }
    bool IsAvailableAttempt() const;
    const Attempt* CurrentAttempt() const { return currentAttempt; }

    // Uses an idle attempt: its recharge starts once the others' recharges have ended.
    void SpentAttempt();
    void CheckAvailableAttempts();
    // The current boss is beaten; the next one is drawn from those not beaten in this cycle,
    // a new cycle beginning once every boss is beaten.
    void DefeatBoss();
    void ReplaceBoss();
    // Pays the prize of the stage just passed.
    void Reward();
    void SetCardStates();
    void UpdateProgressValues();
    void UpdateProgressValuesDelayed(float delay);
    void OnProgressUpdated(float progress);
    // Shows the running recharge that ends first.
    void AttachRecharging();
    void InitAttempts();

    void Start() override;
    void OnDestroy() override;
    const engine::MethodTable* Methods() const override;

private:
    void InitBoss();
    // The stored beaten bosses; what names no boss of the count, or one twice, is logged and dropped.
    std::vector<int> ReadDefeated(int count) const;
    std::vector<int> AllBosses() const;
    void StoreDefeated() const;
    int BossCount() const;
    void DrawBoss(const std::vector<int>& candidates);
    void ShowRest(engine::TimeSpan rest);
    void OnAttemptStarted();
    void OnAttemptFinished(TimeRemaining* countdown);
    void DetachRecharging();

    DefeatedBosses defeatedBosses;
    std::vector<int> notDefeatedBosses;
    int currentBoss = 0;
    Attempt* currentAttempt = nullptr;
    engine::ListenerId currentTick = 0;
    std::vector<engine::ListenerId> attemptStarts;
    std::vector<engine::ListenerId> attemptFinishes;
    bool subscribed = false;
};

}  // namespace UI::VirusEvent
