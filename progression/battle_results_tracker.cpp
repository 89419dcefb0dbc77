/*
 * Adds up the damage and kills of one microbe from its dealers' OnDamaged events. Start subscribes
 * to the skin event, each finished skin leads to SetTargetMicrobe, and that attaches TrackAttack
 * to dealers not yet heard. TrackAttack then updates the totals and raises the signals.
 */
#include "progression/battle_results_tracker.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "world/game_log.h"

namespace Zorv::Player::Progress::Results {

void BattleResultsTracker::SetDamage(float value) {
    damage = value;
    OnDamage.Invoke(damage);
}

void BattleResultsTracker::SetKills(int value) {
    kills = value;
    OnKill.Invoke(kills);
}

const std::string& BattleResultsTracker::MicrobeName() const {
    if (const Zorv::Microbes::Microbe* microbe = targetMicrobe.Get()) return microbe->gameObject().name;
    return gameObject().name;
}

void BattleResultsTracker::Start() {
    Zorv::Microbes::Microbe* microbe = targetMicrobe.Get();
    if (!microbe) return;
    microbe->OnSkinInitialized.AddListener(this, &BattleResultsTracker::OnSkinInitialized);
    // A skin built before this subscription raises no event for it, so it is picked up here.
    if (microbe->Skin()) SetTargetMicrobe(microbe);
}

void BattleResultsTracker::OnSkinInitialized(Zorv::Microbes::Microbe* microbe, Zorv::Microbes::Skins::Skin*) {
    SetTargetMicrobe(microbe);
}

void BattleResultsTracker::SetTargetMicrobe(Zorv::Microbes::Microbe* microbe) {
    if (!microbe) return;
    // References to destroyed dealers are dropped so the list does not grow with every change of
    // skin.
    std::erase_if(heard, [](const engine::Ref<Zorv::Mechanics::Damagable>& dealer) { return !dealer; });
    microbe->ForeachDamagable([this](Zorv::Mechanics::Damagable& dealer) {
        // Without this check a second pass over the same dealer would count each of its hits
        // twice.
        const bool known =
            std::any_of(heard.begin(), heard.end(), [&](const auto& d) { return d.Get() == &dealer; });
        if (known) return;
        dealer.OnDamaged.AddListener(this, &BattleResultsTracker::TrackAttack);
        heard.emplace_back(&dealer);
    });
}

void BattleResultsTracker::TrackAttack(Zorv::Mechanics::Injurable* injurable, float dealt, float restHP) {
    SetDamage(damage + dealt);
    OnSingleDamage.Invoke(dealt);
    // A hit of 0 on a victim already at 0 HP is no kill, whereas 15 dealt leaving 0 HP is one.
    if (dealt == 0.0f || restHP > 0.0f) return;
    SetKills(kills + 1);
    OnSingleKill.Invoke();
    if (auto* feed = ::UI::Logs::GameLog::Instance()) feed->TrackKill(injurable);
}

}  // namespace Zorv::Player::Progress::Results
