/*
 * Runs a small state machine that bends the global time scale after strong hits. Each time the
 * player's skin is initialized, SetTargetMicrobe moves the OnDamaged subscriptions to the current
 * items and health. OnDamaged decides whether a hit counts and TimeJump arms the jump. Update then
 * eases the scale toward the target for one phase and back toward 1 for the next.
 */
#include "world/time_jump_controller.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/time/time.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::UI {

void Controller::OnDamaged(Mechanics::Injurable* /*injurable*/, float dmg, float rest) {
    if (rest <= 0.0f) {
        TimeJump(kKillTimeScale);
        return;
    }
    // The sum is the HP before the hit. 80 damage with 20 left is a share of 0.8, so the scale
    // aims at 0.2; 60 with 40 left is 0.6 and changes nothing.
    const float share = dmg / (dmg + rest);
    if (share > kHeavyShare) TimeJump(1.0f - share);
}

void Controller::TimeJump(float timeScale) {
    // A hit during a jump restarts the phase with its own target, even if that is milder than the
    // running one.
    timeJumpState = TimeJumpState::Jump;
    timer = kPhaseTime;
    jumpTimeScale = std::max(timeScale, kLowestTimeScale);
}

void Controller::SetTimeScale(float timeScale) {
    engine::Time::SetTimeScale(timeScale);
    engine::Time::SetFixedDeltaTime(kFixedStep);
    timeJumpState = TimeJumpState::None;
}

void Controller::SetTargetMicrobe(Microbes::Microbe* microbe) {
    // The old subscriptions go first, so a skin initialized again doesn't make one hit arrive
    // twice.
    StopWatching();
    if (!microbe) return;
    for (const auto& item : microbe->attachedItems) {
        if (!item) continue;
        for (const auto& dealer : item->damagables) {
            if (!dealer) continue;
            dealer->OnDamaged.AddListener(this, &Controller::OnDamaged);
            // Kept in a list of its own, because the microbe's items may have changed by the time
            // StopWatching runs.
            watchedDealers.push_back(dealer);
        }
    }
    if (Mechanics::Injurable* health = microbe->mainInjuring.Get()) {
        health->OnDamaged.AddListener(this, &Controller::OnDamaged);
        watchedHealth = health;
    }
}

void Controller::StopWatching() {
    for (const auto& dealer : watchedDealers) {
        if (dealer) dealer->OnDamaged.RemoveListener(this, &Controller::OnDamaged);
    }
    watchedDealers.clear();
    if (Mechanics::Injurable* health = watchedHealth.Get())
        health->OnDamaged.RemoveListener(this, &Controller::OnDamaged);
    watchedHealth = nullptr;
}

void Controller::Awake() {
    Microbes::Microbe* watched = player.Get();
    if (!watched) return;
    watched->OnSkinInitialized.AddListener(this, &Controller::OnSkinInitialized);
    skinSource = watched;
}

void Controller::OnSkinInitialized(Microbes::Microbe* microbe, Microbes::Skins::Skin* /*skin*/) {
    SetTargetMicrobe(microbe);
}

void Controller::Update() {
    const float dt = engine::Time::deltaTime();
    // Clamped so that a long frame lands on the target and not beyond it: 0.1 s times 16 is 1.6,
    // used as 1.
    const float factor = engine::Mathf::Clamp01(dt * kEaseRate);
    float scale = engine::Time::timeScale();
    switch (timeJumpState) {
        case TimeJumpState::Jump:
            // Game time itself is slowed, so at a scale of 0.5 the 0.25 s phase takes about 0.5 s
            // of real time.
            timer -= dt;
            if (timer <= 0.0f) {
                timeJumpState = TimeJumpState::Normalization;
                timer = kPhaseTime;
                return;
            }
            scale = engine::Mathf::Lerp(scale, jumpTimeScale, factor);
            break;
        case TimeJumpState::Normalization:
            timer -= dt;
            if (timer <= 0.0f) {
                timeJumpState = TimeJumpState::None;
                return;
            }
            scale = engine::Mathf::Lerp(scale, 1.0f, factor);
            break;
        // The current scale is written back unchanged and the physics step is fitted to it, so a
        // scale of 0.5 gives a step of 0.01 s.
        case TimeJumpState::None:
            break;
    }
    engine::Time::SetTimeScale(scale);
    engine::Time::SetFixedDeltaTime(scale * kFixedStep);
}

void Controller::OnDestroy() {
    StopWatching();
    if (Microbes::Microbe* watched = skinSource.Get())
        watched->OnSkinInitialized.RemoveListener(this, &Controller::OnSkinInitialized);
    // Only a jump under way is undone; otherwise a time scale set elsewhere is left as it is.
    if (timeJumpState != TimeJumpState::None) SetTimeScale(1.0f);
}

}  // namespace Zorv::UI
