/*
 * Builds the templates, spawners, presences and contestants that the area tests use, and a world
 * that notes its calls. Each presence sits on a child object while position and pooling belong to
 * the root, so MakePresence searches the children to find it. MakePooledSpawner builds on
 * MakeSpawner, whose OnSpawn listener adds the spawned objects to one shared list.
 */
#include "tests/world/area_fixture.h"

#include "engine/core/format.h"
#include "engine/core/transform.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace areatest {

engine::Template PresenceTemplate(const std::string& key) {
    // Captures the key by value, since the template may run this when the caller's string is
    // already gone.
    return engine::Template(key, [key](engine::GameObject& root) {
        engine::GameObject::Create("Presence", &root.transform()).AddComponent<AreaPresence>().key = key;
    });
}

engine::Template PooledPresenceTemplate(const std::string& key, bool restock) {
    return engine::Template(key, [key, restock](engine::GameObject& root) {
        auto& pooled = root.AddComponent<PoolObject>();
        auto& presence =
            engine::GameObject::Create("Presence", &root.transform()).AddComponent<AreaPresence>();
        presence.key = key;
        presence.selfPoolObject = &pooled;
        if (restock) {
            // The listener holds a reference that goes empty on destruction and checks it, because
            // the presence may be gone by the time the object is pushed.
            pooled.OnPush.AddListener([replaced = engine::Ref<AreaPresence>(&presence)] {
                if (replaced) replaced->CheckReplace();
            });
        }
        engine::Ref<engine::GameObject> object = &root;
        // Pulling and pushing switch the root, and the presence below it, on and off instead of
        // creating and destroying them.
        pooled.OnPull.AddListener([object] {
            if (object) object->SetActive(true);
        });
        pooled.OnPush.AddListener([object] {
            if (object) object->SetActive(false);
        });
    });
}

void NotingWorld::Initialize() {
    Note("Initialize");
}

void NotingWorld::SpawnOnStart(AreaTag& tag) {
    Note(engine::Format("SpawnOnStart {0} {1}", tag.key, tag.amount));
    // An amount of 3 spawns at x = 0, 1 and 2; an amount of 0 never touches the spawner.
    for (int i = 0; i < tag.amount; ++i) tag.spawner->SpawnRandom({static_cast<float>(i), 0.0f, 0.0f});
}

// Ignores the key and answers with spawnAt, where an empty value means no position.
std::optional<engine::Vector2> NotingWorld::CalculateSpawnPosition(const std::string&) {
    return spawnAt;
}

void NotingWorld::Note(const std::string& what) {
    // Notes are optional: with no list set, nothing is recorded.
    if (notes) notes->push_back(what);
}

AreaTag AreaTest::Tag(const std::string& key, int amount, AreaSpawner* spawner, bool enabled) {
    AreaTag tag;
    tag.key = key;
    tag.amount = amount;
    tag.spawner = spawner;
    tag.enabled = enabled;
    return tag;
}

AreaSpawner& AreaTest::MakeSpawner(const std::string& key, engine::Template original) {
    auto& spawner = Make(key + " Spawner").AddComponent<AreaSpawner>();
    spawner.key = key;
    spawner.originals = {std::move(original)};
    spawner.parent = &Make(key + " Holder").transform();
    // The lambda captures the fixture, so the spawner's event must not fire after the fixture is
    // gone.
    spawner.OnSpawn.AddListener(
        [this](engine::GameObject* object, const std::string&) { spawned.push_back(object); });
    return spawner;
}

AreaSpawner& AreaTest::MakePooledSpawner(const std::string& key, engine::Template original, int quantity) {
    // Passes a copy, because the original is moved into the pool afterwards.
    AreaSpawner& spawner = MakeSpawner(key, original);
    auto& pool = spawner.gameObject().AddComponent<Pool>();
    pool.originalsForPool = {std::move(original)};
    pool.quantity = quantity;
    spawner.pool = &pool;
    return spawner;
}

AreaPresence& AreaTest::MakePresence(const std::string& key, engine::Vector2 at) {
    engine::GameObject& object = engine::Instantiate(PresenceTemplate(key));
    object.transform().SetPosition({at.x, at.y, 0.0f});
    return *object.GetComponentInChildren<AreaPresence>();
}

Zorv::Microbes::Microbe& AreaTest::MakeContestant(const std::string& name, engine::Vector2 at, float hp,
                                                  float speed) {
    engine::BuildScope scope;
    engine::GameObject& root = Make(name);
    root.transform().SetPosition({at.x, at.y, 0.0f});
    root.AddComponent<TAPOwner>();
    auto& health = root.AddComponent<Zorv::Mechanics::Injurable>();
    health.SetInitialHealth(hp);
    auto& motion = root.AddComponent<MicrobeMotion>();
    motion.speed.SetBaseValue(speed);
    auto& microbe = root.AddComponent<Zorv::Microbes::Microbe>();
    microbe.mainInjuring = &health;
    microbe.motion = &motion;
    // The key is Player whatever the name, so the contestants share one key.
    engine::GameObject::Create("Presence", &root.transform()).AddComponent<AreaPresence>().key = "Player";
    return microbe;
}

}  // namespace areatest
