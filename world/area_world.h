#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "world/area_location.h"
#include "world/area_tag.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zorv::World::Areas::Configuration {
class AreaTuner;
}

namespace Zorv::World::Areas {

class AreaPresence;
class AreaSpawner;

// The one world of a match scene. At its creation it fills the scene: the tuners adjust the
// tags, a location is chosen and its background put under the camera, the spawners of the
// enabled tags are made ready, the concrete world lays itself out and every enabled tag
// spawns its start amount at once; from then on spawns wait in their spawners' queues.
// Every object it spawns carries a presence that registers with it and is replaced when
// destroyed. Where things spawn is for the concrete world to say.
class AreaWorld : public engine::Component {
public:
    // The world of the running scene; empty once that world is gone.
    static engine::Ref<AreaWorld> currentWorld;

    engine::Ref<engine::Transform> spawnerParent;  // where spawners loaded from resources go
    std::vector<AreaTag> areaTags;                 // in the order tags are processed
    std::vector<AreaLocation> locations;
    std::vector<engine::Ref<Configuration::AreaTuner>> areaTuners;
    engine::Ref<engine::GameObject> camera;  // the location's background is placed under it

    static AreaWorld* Current() { return currentWorld.Get(); }

    // Asks the tag's spawner for one of its originals at a spawn position of the key, through
    // its queue; nothing for a key without a tag, a tag without a spawner, or nowhere to spawn.
    void SpawnRandom(const std::string& key);
    // Moves the presence's object to a spawn position of its key, keeping its depth.
    void RespawnObject(AreaPresence& presence);
    // The first tag of that key, or none.
    AreaTag* GetTag(const std::string& tag);
    virtual void RegisterPresence(AreaPresence& presence);
    virtual void UnRegisterPresence(AreaPresence& presence);
    // Keeps the chosen location for the next world that starts.
    void CashLocationID();

    const std::vector<engine::Ref<AreaPresence>>& Registered() const { return registered; }
    int RegisteredCount(const std::string& key) const;
    int CurrentLocationID() const { return currentLocationID; }
    // The chosen location, or none when there was none to choose.
    const AreaLocation* CurrentLocation() const;

    void Awake() override;
    void OnDestroy() override;
    const engine::MethodTable* Methods() const override;

protected:
    // Lays the world out, after the spawners are ready and before anything spawns.
    virtual void Initialize() = 0;
    // Spawns the tag's start amount; the tag's spawner runs without its queue here.
    virtual void SpawnOnStart(AreaTag& tag) = 0;
    // Where the next object of the key goes; none when there is nowhere.
    virtual std::optional<engine::Vector2> CalculateSpawnPosition(const std::string& key) = 0;

    std::vector<engine::Ref<AreaPresence>> registered;

private:
    void RunTuners();
    void CreateLocation();
    void InitSpawners();
    bool LoadSpawner(AreaTag& tag);
    void ListenToSpawners();
    // A tag spawner placed an object: its presence registers now rather than on its first
    // frame, so the tag's count never drops while its object is on the way.
    void OnSpawned(engine::GameObject* object, std::string key);

    int currentLocationID = -1;
    static int cachedCurrentLocationID;
    std::vector<std::pair<engine::Ref<AreaSpawner>, engine::ListenerId>> spawnListeners;
};

}  // namespace Zorv::World::Areas
