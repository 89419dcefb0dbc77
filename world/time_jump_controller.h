#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class Skin;
}
namespace Zorv::Mechanics {
class Damagable;
class Injurable;
}  // namespace Zorv::Mechanics

namespace Zorv::UI {

// Slows the game for a moment when the player lands a heavy or killing blow or takes a heavy
// hit, then eases time back, keeping the physics step in proportion to the time scale.
class Controller : public engine::Component {
public:
    enum class TimeJumpState { None = 0, Jump = 1, Normalization = 2 };

    static constexpr float kPhaseTime = 0.25f;  // seconds of game time in each phase
    static constexpr float kKillTimeScale = 0.5f;
    static constexpr float kHeavyShare = 0.75f;  // of the HP before the hit
    static constexpr float kEaseRate = 16.0f;    // per second of game time
    static constexpr float kFixedStep = 0.02f;   // seconds at time scale 1
    // Below every aimed scale but a sliver's: at 0 game time, and the phase with it, would stop.
    static constexpr float kLowestTimeScale = 0.05f;

    TimeJumpState timeJumpState = TimeJumpState::None;
    float timer = 0.0f;
    float jumpTimeScale = 1.0f;
    engine::Ref<Microbes::Microbe> player;

    // rest is the HP the victim has left after the hit.
    void OnDamaged(Mechanics::Injurable* injurable, float dmg, float rest);
    void TimeJump(float timeScale);
    void SetTimeScale(float timeScale);
    // Watches the microbe's own health and the damage dealers of the items it carries now.
    void SetTargetMicrobe(Microbes::Microbe* microbe);

    void Awake() override;
    void Update() override;
    // A scene left in the middle of a jump does not take its slow time along.
    void OnDestroy() override;

private:
    void OnSkinInitialized(Microbes::Microbe* microbe, Microbes::Skins::Skin* skin);
    void StopWatching();

    engine::Ref<Microbes::Microbe> skinSource;
    engine::Ref<Mechanics::Injurable> watchedHealth;
    std::vector<engine::Ref<Mechanics::Damagable>> watchedDealers;
};

}  // namespace Zorv::UI
