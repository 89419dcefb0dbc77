/*
 * Turns a microbe's attached items into spawn points and places one object at a point per Spawn
 * call. SetMicrobe builds the list, either from Start when the skin exists already or later
 * through OnSkinInitialized. Spawn walks the list with currentItemID and wraps at its end.
 */
#include "world/spawn_on_microbe_items.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Mechanics::Spawn {

engine::Vector2 ItemOffset::Direction() const {
    const Microbes::Items::Item* live = item.Get();
    return live ? live->transform().up() : engine::Vector2{};
}

engine::Vector2 ItemOffset::GetWorldPosition() const {
    const Microbes::Items::Item* live = item.Get();
    if (!live) return {};
    return live->transform().TransformPoint({localOffset.x, localOffset.y, 0.0f});
}

void SpawnOnMicrobeItems::Start() {
    if (Microbes::Microbe* owner = microbe.Get()) {
        if (Microbes::Skins::Skin* skin = owner->Skin()) {
            SetMicrobe(owner, skin);
        } else {
            // Remembered apart from microbe, which SetMicrobe overwrites, so that OnDestroy
            // unsubscribes from the same object.
            heard = owner;
            owner->OnSkinInitialized.AddListener(this, &SpawnOnMicrobeItems::SetMicrobe);
        }
    }
    // Runs after the list is built, so with a skin already present cycles is set before the base
    // class starts.
    PeriodicalSpawner::Start();
}

void SpawnOnMicrobeItems::OnDestroy() {
    if (Microbes::Microbe* owner = heard.Get())
        owner->OnSkinInitialized.RemoveListener(this, &SpawnOnMicrobeItems::SetMicrobe);
}

void SpawnOnMicrobeItems::SetMicrobe(Microbes::Microbe* newMicrobe, Microbes::Skins::Skin* /*skin*/) {
    microbe = newMicrobe;
    items.clear();
    if (newMicrobe) {
        for (const auto& attached : newMicrobe->attachedItems) {
            Microbes::Items::Item* item = attached.Get();
            if (!item) continue;
            // The first setting with the item's name wins, so an item gives at most one point,
            // while two items of the same name give one each.
            for (const ItemSpawnSetting& setting : settings) {
                if (setting.name != item->gameObject().name) continue;
                items.push_back(
                    {item, {setting.localOffset.x, setting.localOffset.y}, setting.inheritDirection});
                break;
            }
        }
    }
    currentItemID = 0;
    cycles = static_cast<int>(items.size());
}

void SpawnOnMicrobeItems::Spawn() {
    if (items.empty()) {
        engine::Log::WarningFormat("{0} has no item to spawn at", gameObject().name);
        return;
    }
    if (currentItemID < 0 || currentItemID >= static_cast<int>(items.size())) currentItemID = 0;
    // A copy, because SpawnAndReturn raises OnSpawn and a listener that rebuilds items would leave
    // a reference dangling.
    const ItemOffset at = items[static_cast<size_t>(currentItemID)];
    const int next = (currentItemID + 1) % static_cast<int>(items.size());
    // An item lost since the skin was built has its turn skipped.
    if (!at.item) {
        currentItemID = next;
        return;
    }
    engine::GameObject* object = SpawnAndReturn(original);
    // With no object to be had the index stays, so the next call tries the same item again.
    if (!object) return;
    // OnSpawn has been raised by now, so its listeners see the object before it is placed and this
    // position overrides one they set.
    const engine::Vector2 position = at.GetWorldPosition();
    object->transform().SetPosition({position.x, position.y, 0.0f});
    if (at.inheritDirection) object->transform().SetUp(at.Direction());
    currentItemID = next;
}

}  // namespace Zorv::Mechanics::Spawn
