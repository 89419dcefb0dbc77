/*
 * Builds the scene's world in Awake and then serves spawn requests. Tuners and the chosen location
 * settle which tags are enabled, InitSpawners gives those tags working spawners, the derived class
 * lays out and spawns the start amounts, and only then are the spawners' queues switched on.
 * Afterwards SpawnRandom and RespawnObject ask the derived class for a position by key. Spawners
 * report back through OnSpawned, which lets a presence that is already awake arrive at once.
 */
#include "world/area_world.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/method_table.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "world/area_background_spawner.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/area_tuner.h"

namespace Zorv::World::Areas {

engine::Ref<AreaWorld> AreaWorld::currentWorld;
int AreaWorld::cachedCurrentLocationID = -1;

const engine::MethodTable* AreaWorld::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AreaWorld>({
        {"CashLocationID", &AreaWorld::CashLocationID},
    });
    return &table;
}

void AreaWorld::Awake() {
    currentWorld = this;
    // The order matters: tuners may change tags and locations before either is read, and a
    // location can enable tags, which InitSpawners must see because it skips the disabled ones.
    RunTuners();
    CreateLocation();
    InitSpawners();
    Initialize();
    for (size_t i = 0; i < areaTags.size(); ++i) {
        if (areaTags[i].enabled) SpawnOnStart(areaTags[i]);
    }
    for (const AreaTag& tag : areaTags) {
        // Spawners of disabled tags are included, so a tag enabled later spawns through the queue.
        if (AreaSpawner* spawner = tag.spawner.Get()) spawner->enableTimeOut = true;
    }
}

void AreaWorld::OnDestroy() {
    // A spawner can outlive the world, so each listener is taken off by the id kept when it was
    // added.
    for (auto& [spawner, listener] : spawnListeners) {
        if (AreaSpawner* live = spawner.Get()) live->OnSpawn.RemoveListener(listener);
    }
    spawnListeners.clear();
}

void AreaWorld::RunTuners() {
    for (const auto& tuner : areaTuners) {
        if (Configuration::AreaTuner* live = tuner.Get()) live->Tune(*this);
    }
}

void AreaWorld::CreateLocation() {
    if (cachedCurrentLocationID >= 0) {
        currentLocationID = cachedCurrentLocationID;
        // Used up by the first world that reads it; the one after falls back to its own id or a
        // random one.
        cachedCurrentLocationID = -1;
    } else if (currentLocationID < 0) {
        currentLocationID = engine::Random::Range(0, static_cast<int>(locations.size()));
    }
    // The range check in CurrentLocation also covers an empty locations list; then no background
    // is made and no tag is enabled here.
    const AreaLocation* location = CurrentLocation();
    if (!location) return;
    if (const engine::Template* background =
            engine::Resources::LoadTemplate(location->cameraBackgroundPath)) {
        engine::GameObject* holder = camera.Get();
        engine::GameObject& made = engine::Instantiate(*background, holder ? &holder->transform() : nullptr);
        engine::Resources::UnloadUnusedAssets();
        made.transform().SetLocalPosition({});
    } else {
        engine::Log::WarningFormat("No background at '{0}'", location->cameraBackgroundPath);
    }
    for (const std::string& key : location->enabledTags) {
        // A location only switches tags on; one already enabled stays so even if it is not named
        // here.
        if (AreaTag* tag = GetTag(key)) tag->enabled = true;
    }
}

void AreaWorld::InitSpawners() {
    for (AreaTag& tag : areaTags) {
        if (!tag.enabled) continue;
        if (!tag.spawner && !LoadSpawner(tag)) {
            // A tag left without a spawner is switched off, so Awake does not go on to spawn its
            // start amount.
            tag.enabled = false;
            continue;
        }
        tag.spawner->Init();
    }
    engine::Resources::UnloadUnusedAssets();
    ListenToSpawners();
}

bool AreaWorld::LoadSpawner(AreaTag& tag) {
    const engine::Template* source = engine::Resources::LoadTemplate(tag.spawnerPath);
    if (!source) return false;
    engine::GameObject& made = engine::Instantiate(*source, spawnerParent.Get());
    AreaSpawner* spawner = made.GetComponent<AreaSpawner>();
    if (!spawner) return false;
    tag.spawner = spawner;
    // The exact type is compared, so a class derived from AreaBackgroundSpawner gets no
    // followingTarget here.
    if (typeid(*spawner) == typeid(Spawners::AreaBackgroundSpawner)) {
        engine::GameObject* follow = camera.Get();
        static_cast<Spawners::AreaBackgroundSpawner*>(spawner)->followingTarget =
            follow ? &follow->transform() : nullptr;
    }
    return true;
}

void AreaWorld::ListenToSpawners() {
    for (const AreaTag& tag : areaTags) {
        AreaSpawner* spawner = tag.spawner.Get();
        if (!spawner) continue;
        // Tags may share a spawner; a second listener would handle each of its spawns twice.
        const bool heard = std::any_of(spawnListeners.begin(), spawnListeners.end(),
                                       [spawner](const auto& entry) { return entry.first == spawner; });
        if (heard) continue;
        const engine::ListenerId id = spawner->OnSpawn.AddListener(this, &AreaWorld::OnSpawned);
        spawnListeners.emplace_back(spawner, id);
    }
}

void AreaWorld::OnSpawned(engine::GameObject* object, std::string /*key*/) {
    if (!object) return;
    AreaPresence* presence = object->GetComponentInChildren<AreaPresence>(true);
    // One that has not woken yet (its object inactive) arrives on its first frame.
    if (presence && presence->awoken()) presence->Arrive();
}

void AreaWorld::SpawnRandom(const std::string& key) {
    AreaTag* tag = GetTag(key);
    AreaSpawner* spawner = tag ? tag->spawner.Get() : nullptr;
    if (!spawner) return;
    const std::optional<engine::Vector2> at = CalculateSpawnPosition(key);
    if (!at) return;
    spawner->SpawnRandom({at->x, at->y, 0.0f});
}

void AreaWorld::RespawnObject(AreaPresence& presence) {
    engine::GameObject* self = presence.self.Get();
    if (!self) return;
    const std::optional<engine::Vector2> at = CalculateSpawnPosition(presence.key);
    if (!at) return;
    engine::Transform& moved = self->transform();
    moved.SetPosition({at->x, at->y, moved.position().z});
}

AreaTag* AreaWorld::GetTag(const std::string& tag) {
    auto found =
        std::find_if(areaTags.begin(), areaTags.end(), [&](const AreaTag& t) { return t.key == tag; });
    // The pointer leads into areaTags, so it must not be kept while tags are added or removed.
    return found == areaTags.end() ? nullptr : &*found;
}

void AreaWorld::RegisterPresence(AreaPresence& presence) {
    registered.emplace_back(&presence);
}

void AreaWorld::UnRegisterPresence(AreaPresence& presence) {
    auto found = std::find(registered.begin(), registered.end(), &presence);
    // At most one entry goes; a presence that is not found changes nothing.
    if (found != registered.end()) registered.erase(found);
}

void AreaWorld::CashLocationID() {
    // The cache is static and so survives this world until CreateLocation of the next one reads
    // it. An id of -1 leaves nothing cached.
    cachedCurrentLocationID = currentLocationID;
}

int AreaWorld::RegisteredCount(const std::string& key) const {
    return static_cast<int>(std::count_if(registered.begin(), registered.end(), [&](const auto& entry) {
        const AreaPresence* presence = entry.Get();
        // Entries whose presence is gone can linger in the list, so they are left out of the
        // count.
        return presence && presence->key == key;
    }));
}

const AreaLocation* AreaWorld::CurrentLocation() const {
    if (currentLocationID < 0 || currentLocationID >= static_cast<int>(locations.size())) return nullptr;
    return &locations[static_cast<size_t>(currentLocationID)];
}

}  // namespace Zorv::World::Areas
