/*
 * Fills a circle round a centre at the start, picks later spawn points on a ring, and clears out
 * what strays too far. Spawning and sweeping both ask TargetPosition afresh, so a moving target
 * carries the circle and the ring with it. Start schedules CheckPresences by name; that sweep
 * gathers the strays from registered and passes them to ProcessDeadZoneStack, which a derived
 * world can override.
 */
#include "world/area_round.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"

namespace Zorv::World::Areas::Round {

const engine::MethodTable* AreaRound::Methods() const {
    // The base table is passed along so that names such as CashLocationID stay reachable.
    // CheckPresences must stay listed, since Start schedules it by that string.
    static const engine::MethodTable table = engine::MethodTable::Of<AreaRound>(
        {
            {"CheckPresences", &AreaRound::CheckPresences},
        },
        AreaWorld::Methods());
    return &table;
}

void AreaRound::Start() {
    InvokeRepeating("CheckPresences", 0.0f, kSweepPeriod);
}

engine::Transform& AreaRound::Centre() {
    engine::Transform* centre = target.Get();
    return centre ? *centre : transform();
}

engine::Vector3 AreaRound::TargetPosition() const {
    const engine::Transform* centre = target.Get();
    return centre ? centre->position() : transform().position();
}

void AreaRound::SpawnOnStart(AreaTag& tag) {
    AreaSpawner* spawner = tag.spawner.Get();
    if (!spawner) return;
    const engine::Vector3 centre = TargetPosition();
    for (int i = 0; i < tag.amount; ++i) {
        const engine::Vector2 at = engine::Random::insideUnitCircle() * deathRadius;
        spawner->SpawnRandom({centre.x + at.x, centre.y + at.y, 0.0f});
    }
}

std::optional<engine::Vector2> AreaRound::CalculateSpawnPosition(const std::string& key) {
    const AreaTag* tag = GetTag(key);
    const float offset = tag ? tag->spawnOffset : 0.0f;
    const engine::Vector2 direction = engine::Random::insideUnitCircle().normalized();
    // The offset moves both bounds alike: radii of 40 and 50 with an offset of 5 give 45 to 55.
    const float radius = engine::Random::Range(spawnRingRadius.x + offset, spawnRingRadius.y + offset);
    const engine::Vector3 centre = TargetPosition();
    return engine::Vector2{centre.x, centre.y} + direction * radius;
}

void AreaRound::EnableTag(const std::string& key) {
    AreaTag* tag = GetTag(key);
    if (!tag) return;
    tag->enabled = true;
    // The object goes active before SpawnOnStart, because the spawner's routines need an active
    // object to run on.
    if (AreaSpawner* spawner = tag->spawner.Get()) spawner->gameObject().SetActive(true);
    SpawnOnStart(*tag);
}

void AreaRound::DisableTag(const std::string& key) {
    AreaTag* tag = GetTag(key);
    if (!tag) return;
    tag->enabled = false;
    // Deactivating the object also stops its queued routines, and the spawner's OnDisable then
    // clears their wait.
    if (AreaSpawner* spawner = tag->spawner.Get()) spawner->gameObject().SetActive(false);
}

void AreaRound::CheckPresences() {
    // Dead entries go first, since the loop below dereferences each one unchecked.
    std::erase_if(registered, [](const engine::Ref<AreaPresence>& entry) { return !entry; });
    const engine::Vector3 centre = TargetPosition();
    // Strays are collected first, so ending one may change registered without upsetting the loop
    // over it.
    std::vector<engine::Ref<AreaPresence>> deadZone;
    for (const engine::Ref<AreaPresence>& entry : registered) {
        const AreaPresence& presence = *entry;
        if (engine::Vector3::Distance(presence.transform().position(), centre) >
            deathRadius + presence.destroyOffset)
            deadZone.push_back(entry);
    }
    ProcessDeadZoneStack(deadZone);
}

void AreaRound::ProcessDeadZoneStack(std::vector<engine::Ref<AreaPresence>>& deadZoneStack) {
    while (!deadZoneStack.empty()) {
        engine::Ref<AreaPresence> last = deadZoneStack.back();
        deadZoneStack.pop_back();
        // Looked up only now: ending an earlier presence may have destroyed this one.
        if (AreaPresence* presence = last.Get()) presence->Terminate();
    }
}

}  // namespace Zorv::World::Areas::Round
