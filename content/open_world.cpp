/*
 * Assembles a match world out of templates, spawners and a grid. RegisterOpenWorld puts the
 * backgrounds and the amount setting into Resources and has to run first, since BuildOpenWorld
 * loads the setting and gives the grid the background paths. BuildOpenWorld then makes the
 * spawners, the tuner, the active area and the grid, and ties them together by tag keys: the same
 * key is set on a spawner, on the presence of what it spawns, on the grid's tag and in the tuner.
 * Food circulates through a pool, while enemies have none and are destroyed after death.
 */
#include "content/open_world.h"

#include <memory>
#include <vector>

#include "content/food_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "foundation/selection_setting.h"
#include "microbe/food.h"
#include "microbe/microbe.h"
#include "world/active_area.h"
#include "world/area_cell.h"
#include "world/area_grid.h"
#include "world/area_presence.h"
#include "world/area_spawner.h"
#include "world/pool.h"
#include "world/tag_amount_setting.h"

namespace content {

namespace {

using Zorv::Mechanics::Pools::Pool;
using Zorv::Mechanics::Pools::PoolObject;
using Zorv::Microbes::Microbe;
using Zorv::World::Areas::ActiveArea;
using Zorv::World::Areas::AreaPresence;
using Zorv::World::Areas::AreaSpawner;
using Zorv::World::Areas::AreaTag;
using Zorv::World::Areas::Grid::AreaGrid;

constexpr const char* kBackgroundFolder = "Backgrounds";
constexpr int kHazeSortingOrder = -15;  // over the arena's floor, under its cells and everything alive
constexpr engine::Vector2 kHazeSize{80.0f, 48.0f};  // past the edges of any view the camera zooms to

// The presence sits on a child object, so it moves with the body and stays apart from the
// components on root.
AreaPresence& AddPresence(engine::GameObject& root, const std::string& key, const PresenceSpec& spec) {
    auto& presence = engine::GameObject::Create("Presence", &root.transform()).AddComponent<AreaPresence>();
    presence.key = key;
    presence.weight = spec.weight;
    presence.destroyOffset = spec.destroyOffset;
    return presence;
}

// Food that goes back to its pool once swallowed and comes out of it as good as new.
engine::Template PooledFood(const FoodSpec& spec, float swallowTime, const FoodTagSpec& tag) {
    // The spec and the tag are captured by value, because the template is run later, when a piece
    // is needed. The listeners use checked refs to the parts of that one piece.
    return engine::Template(spec.name, [spec, swallowTime, tag](engine::GameObject& root) {
        Food& food = BuildFood(root, spec);
        auto& pooled = root.AddComponent<PoolObject>();
        AreaPresence& presence = AddPresence(root, tag.key, tag.presence);
        presence.selfPoolObject = &pooled;
        engine::Ref<PoolObject> self = &pooled;
        engine::Ref<Food> edible = &food;
        engine::Ref<engine::CircleCollider2D> trigger = root.GetComponent<engine::CircleCollider2D>();
        engine::Ref<AreaPresence> counted = &presence;
        // The piece stays out for swallowTime after being eaten, so the swallowing can play out
        // before the push hides it.
        food.OnActivate.AddListener([self, swallowTime](Microbe*) {
            if (self) self->PushDelayed(swallowTime);
        });
        pooled.OnInit.AddListener([self] {
            if (self) self->RememberLocalSize();
        });
        // Restocked first, while it still counts; then out of the eater, hidden and at its size.
        pooled.OnPush.AddListener([self, counted] {
            if (counted) counted->CheckReplace();
            if (!self) return;
            self->gameObject().SetActive(false);
            // A tween still running would go on changing the transform after the resets below, so
            // it is stopped first; the size comes last because a local size is relative to the
            // parent.
            engine::Tweens::Kill(self->transform());
            self->ResetParent();
            self->ResetLocalSize();
        });
        pooled.OnPull.AddListener([self, edible, trigger] {
            if (!self) return;
            // A piece may be pulled with a delayed push still pending, which would take it away
            // again in the middle of its new life. The state and collider are set back before it
            // turns active.
            self->CancelInvoke("Push");
            if (edible) edible->ResetActivated();
            if (trigger) trigger->SetEnabled(true);
            self->gameObject().SetActive(true);
        });
    });
}

Zorv::World::Areas::Configuration::TagAmountSetting& BuildAmountTuner(const OpenWorldSpec& world) {
    auto& tuner = engine::GameObject::Create("World Amount")
                      .AddComponent<Zorv::World::Areas::Configuration::TagAmountSetting>();
    tuner.setting = engine::Resources::Load<Settings::SelectionSetting>(kWorldAmountSettingPath);
    tuner.multipliers = world.amountSetting.multipliers;
    tuner.tags = {world.food.key, world.enemies.key};
    return tuner;
}

}  // namespace

engine::Template WorldEnemy(const engine::Template& enemy, const EnemyTagSpec& tag) {
    return engine::Template(
        enemy.name(),
        [enemy, tag](engine::GameObject& root) {
            // The enemy is built first, so that its Microbe exists to be looked up below. A
            // template without one still gets a presence, but no removal on death.
            enemy.Build(root);
            engine::Ref<AreaPresence> counted = &AddPresence(root, tag.key, tag.presence);
            if (auto* microbe = root.GetComponent<Microbe>()) {
                microbe->OnDeathEvent.AddListener([counted, delay = tag.removeDelay](Microbe* dead) {
                    if (counted) counted->alwaysActive = true;
                    dead->DestroySelf(delay);
                });
            }
        },
        enemy.pose());
}

AreaSpawner& BuildFoodSpawner(const FoodTagSpec& tag, const EatingSpec& eating) {
    engine::GameObject& holder = engine::GameObject::Create("Food");
    auto& spawner = engine::GameObject::Create("Food Spawner").AddComponent<AreaSpawner>();
    spawner.key = tag.key;
    spawner.parent = &holder.transform();
    spawner.randomizeZRotation = true;
    auto& pool = spawner.gameObject().AddComponent<Pool>();
    for (const std::string& name : tag.foods) {
        // A name unknown to eating is skipped without a message here; CheckReferences is what
        // reports it.
        if (const FoodSpec* food = eating.Food(name))
            spawner.originals.push_back(PooledFood(*food, eating.swallowTime, tag));
    }
    pool.originalsForPool = spawner.originals;
    pool.quantity = tag.pool;
    spawner.pool = &pool;
    return spawner;
}

// No pool is set here: a dead enemy is destroyed by the listener in WorldEnemy, so there is
// nothing to give back.
AreaSpawner& BuildEnemySpawner(const EnemyTagSpec& tag, const engine::Template& enemy) {
    engine::GameObject& holder = engine::GameObject::Create("Enemies");
    auto& spawner = engine::GameObject::Create("Enemy Spawner").AddComponent<AreaSpawner>();
    spawner.key = tag.key;
    spawner.parent = &holder.transform();
    spawner.originals = {WorldEnemy(enemy, tag)};
    return spawner;
}

AreaTag WorldTag(const std::string& key, int amount, AreaSpawner& spawner) {
    AreaTag tag;
    tag.key = key;
    tag.amount = amount;
    tag.spawner = &spawner;
    tag.enabled = true;
    return tag;
}

void BuildActiveArea(const ActiveAreaSpec& spec, engine::Transform& player) {
    auto& area = engine::GameObject::Create("Active Area", &player).AddComponent<ActiveArea>();
    area.radius.SetBaseValue(spec.radius);
    area.checkTime = spec.checkTime;
}

// Used both to register a background and to name it for the grid, so the two can't drift apart. A
// location named "Swamp" gives "Backgrounds/Swamp".
std::string LocationBackgroundPath(const std::string& name) {
    return std::string(kBackgroundFolder) + "/" + name;
}

void RegisterOpenWorld(const OpenWorldSpec& world) {
    for (const LocationSpec& location : world.locations) {
        // The haze is copied into the template, which may be built after world is gone.
        engine::Resources::RegisterTemplate(
            LocationBackgroundPath(location.name),
            engine::Template(location.name, [haze = location.haze](engine::GameObject& root) {
                auto& look = root.AddComponent<engine::SpriteRenderer>();
                look.SetSprite("roundedbox");
                look.SetSize(kHazeSize);
                look.SetColor(haze);
                look.SetSortingOrder(kHazeSortingOrder);
            }));
    }
    engine::Resources::RegisterAsset(kWorldAmountSettingPath, [spec = world.amountSetting] {
        auto setting = std::make_unique<Settings::SelectionSetting>();
        setting->key = spec.key;
        setting->defaultID = spec.defaultOption;
        // The items must keep the order of the options: defaultOption is an index into that list.
        for (const std::string& option : spec.options) setting->items.push_back({option, {}, {}});
        return setting;
    });
}

AreaGrid& BuildOpenWorld(const OpenWorldSpec& world, const EatingSpec& eating, const engine::Template& enemy,
                         engine::Camera& camera, engine::Transform& player) {
    AreaSpawner& food = BuildFoodSpawner(world.food, eating);
    AreaSpawner& enemies = BuildEnemySpawner(world.enemies, enemy);
    auto& tuner = BuildAmountTuner(world);
    // Awake before the world, so that what it spawns at the start is checked against it.
    BuildActiveArea(world.activeArea, player);

    auto& grid = engine::GameObject::Create("Open World").AddComponent<AreaGrid>();
    // No cell is made here; the grid is handed a template for one along with the counts to lay
    // out.
    grid.areaOrigin = engine::Template(
        "Cell", [](engine::GameObject& root) { root.AddComponent<Zorv::World::Areas::Grid::AreaCell>(); });
    grid.width = world.grid.width;
    grid.height = world.grid.height;
    grid.columns = world.grid.columns;
    grid.rows = world.grid.rows;
    grid.columnsInSuperArea = world.grid.columnsInSuperArea;
    grid.rowsInSuperArea = world.grid.rowsInSuperArea;
    grid.camera = &camera.gameObject();
    // The tuner lists the same two keys as areaTags below; a tag added there is scaled only if its
    // key is added to the tuner too.
    grid.areaTuners = {&tuner};
    for (const LocationSpec& location : world.locations)
        grid.locations.push_back({LocationBackgroundPath(location.name), {}, {}});
    grid.areaTags = {WorldTag(world.food.key, world.food.amount, food),
                     WorldTag(world.enemies.key, world.enemies.amount, enemies)};
    return grid;
}

}  // namespace content
