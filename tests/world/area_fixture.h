#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "tests/support/headless.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/area_world.h"
#include "world/pool.h"
#include "world/scene_controller.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace areatest {

using Zorv::Mechanics::Pools::Pool;
using Zorv::Mechanics::Pools::PoolObject;
using Zorv::World::Areas::AreaPresence;
using Zorv::World::Areas::AreaSpawner;
using Zorv::World::Areas::AreaTag;
using Zorv::World::Areas::AreaWorld;

// An object of a tag: its presence sits on a child, as in the scenes.
engine::Template PresenceTemplate(const std::string& key);
// The same, pooled: the root carries the pool object, which the presence names; pulling shows
// the object and pushing hides it, after asking for a replacement when it restocks.
engine::Template PooledPresenceTemplate(const std::string& key, bool restock = false);

// A world that notes what its start-up asks of it, spawns a tag's amount along the x axis and
// puts every later spawn at one point (or nowhere).
class NotingWorld : public AreaWorld {
public:
    std::vector<std::string>* notes = nullptr;
    std::optional<engine::Vector2> spawnAt = engine::Vector2{50.0f, 60.0f};

protected:
    void Initialize() override;
    void SpawnOnStart(AreaTag& tag) override;
    std::optional<engine::Vector2> CalculateSpawnPosition(const std::string& key) override;

private:
    void Note(const std::string& what);
};

// Every spawner, presence and world of these tests lives in a live scene unless a test says
// otherwise.
class AreaTest : public testsupport::HeadlessTest {
protected:
    AreaTest() { UI::MainMenu::SceneController::sceneIsAlive = true; }
    ~AreaTest() override { UI::MainMenu::SceneController::sceneIsAlive = false; }

    // The world wakes once set() has filled it in, as a scene's world does.
    template <class Set>
    NotingWorld& MakeWorld(Set set) {
        engine::BuildScope scope;
        auto& world = Make("World").AddComponent<NotingWorld>();
        world.notes = &notes;
        world.camera = &Make("Camera");
        set(world);
        return world;
    }
    static AreaTag Tag(const std::string& key, int amount, AreaSpawner* spawner, bool enabled = true);
    // A tag spawner of the key whose objects go under one holder; every spawn is noted.
    AreaSpawner& MakeSpawner(const std::string& key, engine::Template original);
    // The same drawing on a pool of quantity objects of the template.
    AreaSpawner& MakePooledSpawner(const std::string& key, engine::Template original, int quantity);
    // An object standing in the world at a point, with its presence on a child.
    AreaPresence& MakePresence(const std::string& key, engine::Vector2 at);
    // A microbe standing at a point: its health, a motion of the speed, its "Player" presence
    // on a child.
    Zorv::Microbes::Microbe& MakeContestant(const std::string& name, engine::Vector2 at, float hp = 100.0f,
                                            float speed = 0.0f);

    std::vector<std::string> notes;
    std::vector<engine::GameObject*> spawned;
};

}  // namespace areatest
