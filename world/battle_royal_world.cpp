/*
 * Runs a shrinking arena and keeps the list of contestants in it. Update lowers deathRadius, the
 * inherited sweep hands over whatever lies outside, and ProcessDeadZoneStack hurts living
 * contestants while terminating presences that are not contestants. Simulate stands in for living
 * microbes whose objects are inactive, moving them and letting them fight in pairs.
 * RegisterPresence and UnRegisterPresence keep contestants in step with the presences, and while
 * the scene is alive a removal is announced with the rank of the one that dropped out.
 */
#include "world/battle_royal_world.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "world/ai_battle_royal_modifier.h"
#include "world/ai_controller.h"
#include "world/area_presence.h"
#include "world/scene_controller.h"

namespace Zorv::World::Areas::BattleRoyal {

using Zorv::Microbes::Microbe;

const engine::MethodTable* BattleRoyalWorld::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<BattleRoyalWorld>(
        {
            {"Simulate", &BattleRoyalWorld::Simulate},
        },
        AreaRound::Methods());
    return &table;
}

void BattleRoyalWorld::Initialize() {
    for (const engine::Ref<engine::Transform>& object : objectsToRespawn) {
        engine::Transform* placed = object.Get();
        if (!placed) continue;
        // Each object draws its own position, before any tag has spawned its start amount.
        if (const std::optional<engine::Vector2> at = CalculateSpawnPosition({}))
            placed->SetPosition({at->x, at->y, 0.0f});
    }
}

void BattleRoyalWorld::Start() {
    // The base call schedules the dead-zone sweep; without it nothing outside the radius would be
    // hurt or removed.
    AreaRound::Start();
    InvokeRepeating("Simulate", kSimulationPeriod, kSimulationPeriod);
}

// The radius loses one unit per second of game time, so 120 reaches zero after two minutes.
void BattleRoyalWorld::Update() {
    // No lower bound: past zero the whole arena is the dead zone.
    deathRadius -= engine::Time::deltaTime();
}

std::vector<Microbe*> BattleRoyalWorld::Microbes() const {
    std::vector<Microbe*> listed;
    listed.reserve(contestants.size());
    for (const Contestant& contestant : contestants) {
        // Contestants whose microbe is gone are skipped, so the result can be shorter than the
        // contestant list.
        if (Microbe* microbe = contestant.microbe.Get()) listed.push_back(microbe);
    }
    return listed;
}

bool BattleRoyalWorld::Lists(const Microbe& microbe) const {
    return std::any_of(contestants.begin(), contestants.end(),
                       [&](const Contestant& contestant) { return contestant.microbe == &microbe; });
}

// The iterator holds only until contestants next changes; the end iterator means the presence is
// no contestant.
std::vector<BattleRoyalWorld::Contestant>::iterator BattleRoyalWorld::ContestantOf(
    const AreaPresence& presence) {
    // By identity: a presence being destroyed no longer resolves through its ref.
    return std::find_if(contestants.begin(), contestants.end(), [&](const Contestant& contestant) {
        return contestant.presence.Identity() == static_cast<const void*>(&presence);
    });
}

void BattleRoyalWorld::RegisterPresence(AreaPresence& presence) {
    AreaRound::RegisterPresence(presence);
    if (presence.key != microbeTag) return;
    engine::GameObject* self = presence.self.Get();
    Microbe* microbe = self ? self->GetComponent<Microbe>() : nullptr;
    if (!microbe) return;  // a presence of the key standing for no microbe is no contestant
    contestants.push_back({&presence, microbe});
    using Zorv::Microbes::Control::AI::AIBattleRoyalModifier;
    using Zorv::Microbes::Control::AI::AIController;
    if (AIController* controller = microbe->GetComponent<AIController>()) {
        auto* modifier = microbe->GetComponent<AIBattleRoyalModifier>();
        // An existing modifier is reused, so registering does not add a second one.
        if (!modifier) modifier = &microbe->gameObject().AddComponent<AIBattleRoyalModifier>();
        modifier->controller = controller;
        modifier->battleRoyalWorld = this;
    }
    // UnRegisterPresence leaves this count alone, so the status shows those left against all who
    // entered.
    ++maxMicrobes;
    UpdateAliveStatus();
}

void BattleRoyalWorld::UnRegisterPresence(AreaPresence& presence) {
    AreaRound::UnRegisterPresence(presence);
    auto found = ContestantOf(presence);
    if (found == contestants.end()) return;
    // Taken out before counting, so ListedCount() + 1 is the rank: with five listed, the one
    // leaving is reported as fifth.
    contestants.erase(found);
    // Leaving the scene ends no match.
    if (UI::MainMenu::SceneController::sceneIsAlive) OnMicrobeOut.Invoke(ListedCount() + 1);
    UpdateAliveStatus();
}

void BattleRoyalWorld::UpdateAliveStatus() {
    if (engine::Text* status = aliveStatus.Get())
        status->SetText(engine::Format(aliveFormat, ListedCount(), maxMicrobes));
}

void BattleRoyalWorld::ProcessDeadZoneStack(std::vector<engine::Ref<AreaPresence>>& deadZoneStack) {
    while (!deadZoneStack.empty()) {
        engine::Ref<AreaPresence> last = deadZoneStack.back();
        deadZoneStack.pop_back();
        AreaPresence* presence = last.Get();
        if (!presence) continue;
        auto contestant = ContestantOf(*presence);
        if (contestant == contestants.end()) {
            presence->Terminate();
            continue;
        }
        // Read out of the entry before Damage, which may unregister the contestant and so
        // invalidate the iterator.
        Microbe* microbe = contestant->microbe.Get();
        if (microbe && microbe->IsAlive() && microbe->mainInjuring)
            microbe->mainInjuring->Damage(deadZonePower);
    }
}

void BattleRoyalWorld::Simulate() {
    const engine::Vector3 home = transform().position();
    std::vector<engine::Ref<Microbe>> simulated;
    for (Microbe* microbe : Microbes()) {
        if (!microbe->IsAlive() || microbe->gameObject().activeInHierarchy()) continue;
        engine::Transform& body = microbe->transform();
        const engine::Vector3 at = body.position();
        const float distance = engine::Vector2::Distance({home.x, home.y}, {at.x, at.y});
        const engine::Vector2 direction = distance / deathRadius > kStepToTheWorldBeyond
                                              ? engine::Vector2{home.x - at.x, home.y - at.y}
                                              : engine::Random::insideUnitCircle();
        // Each call moves a body by its full speed value, however long the direction was; without
        // a motion it stays put but can still fight.
        const float speed = microbe->motion ? microbe->motion->speed.Value() : 0.0f;
        const engine::Vector2 step = direction.normalized() * speed;
        body.SetPosition({at.x + step.x, at.y + step.y, at.z});
        // Held as references and looked up again for each pair, since a fight may destroy a
        // microbe due in a later one.
        simulated.emplace_back(microbe);
    }
    for (size_t i = 0; i < simulated.size(); ++i) {
        // Starting at i + 1 gives each pair one fight: three microbes make three.
        for (size_t j = i + 1; j < simulated.size(); ++j) {
            Microbe* one = simulated[i].Get();
            Microbe* other = simulated[j].Get();
            if (one && other) Fight(*one, *other);
        }
    }
}

void BattleRoyalWorld::Fight(Microbe& one, Microbe& other) {
    const engine::Vector3 a = one.transform().position();
    const engine::Vector3 b = other.transform().position();
    const float distance = engine::Vector3::Distance(a, b);
    // A distance is never negative, so this also rules out a zero radius before the division
    // below.
    if (distance >= unActiveFightRadius) return;
    // Damage fades with distance: at 4 within a radius of 10, k is 0.6, so a power of 20 deals 12.
    const float k = 1.0f - distance / unActiveFightRadius;
    // Both powers are read before either is hurt.
    const float onePower = one.CombatPower();
    const float otherPower = other.CombatPower();
    if (one.mainInjuring) one.mainInjuring->Damage(k * otherPower);
    if (other.mainInjuring) other.mainInjuring->Damage(k * onePower);
    if (distance >= unActivePhysycalRadius) return;
    const engine::Vector2 middle{(a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f};
    engine::Vector2 apart = (engine::Vector2{a.x, a.y} - middle).normalized();
    // At one point there is no way to part along: any will do.
    if (apart == engine::Vector2{}) apart = engine::Random::onUnitCircle();
    // Each lands one unActivePhysycalRadius from the middle, so they end up twice that apart. With
    // a radius of 2, bodies at x 0 and 1 go to -1.5 and 2.5.
    const engine::Vector2 toOne = middle + apart * unActivePhysycalRadius;
    const engine::Vector2 toOther = middle - apart * unActivePhysycalRadius;
    one.transform().SetPosition({toOne.x, toOne.y, 0.0f});
    other.transform().SetPosition({toOther.x, toOther.y, 0.0f});
}

}  // namespace Zorv::World::Areas::BattleRoyal
