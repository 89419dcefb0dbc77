/*
 * Builds food objects, the mouths that swallow them and the drops that enemies leave behind.
 * RegisterFood stores a builder for each kind under FoodPath, and AddDrops looks the kinds up by
 * the same path, so registration has to come first. When a food is eaten its OnActivate event
 * carries out the payment, the switching off of its trigger and, for registered kinds, its
 * removal.
 */
#include "content/food_templates.h"

#include "content/challenge_trackers.h"
#include "content/physics_layers.h"
#include "content/progression_assets.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "microbe/catch.h"
#include "microbe/food.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "progression/coin_manager.h"
#include "progression/price.h"

namespace content {

namespace {

using Zorv::Microbes::Microbe;

constexpr int kFoodSortingOrder = -3;  // under the bodies, so that swallowed food sinks in

// A name other than these two gives null, so the price keeps its amount but has no manager.
Economy::Coins::CoinManager* Currency(const std::string& name) {
    const char* path = name == "plasma" ? kPlasmaPath : (name == "genes" ? kGenesPath : nullptr);
    return path ? engine::Resources::Load<Economy::Coins::CoinManager>(path) : nullptr;
}

}  // namespace

Food& BuildFood(engine::GameObject& root, const FoodSpec& spec) {
    root.tag = "Food";
    PutOnLayer(root, kFoodLayer);
    auto& look = root.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(spec.sprite);
    look.SetColor(spec.color);
    look.SetSize({spec.size, spec.size});
    look.SetSortingOrder(kFoodSortingOrder);
    auto& trigger = root.AddComponent<engine::CircleCollider2D>();
    // The size is the full width of the picture, so a food of size 0.4 gets a trigger of radius
    // 0.2 that fits it.
    trigger.SetRadius(0.5f * spec.size);
    trigger.SetIsTrigger(true);

    auto& food = root.AddComponent<Food>();
    food.foodTags = spec.tags;
    food.xp = spec.xp;
    food.hp = spec.hp;
    for (const PriceSpec& price : spec.coins) {
        Economy::Coins::Price paid;
        paid.price = price.amount;
        paid.coinManager = Currency(price.currency);
        food.coins.push_back(paid);
    }
    food.OnActivate.AddListener(&food, &Food::AddXP);
    food.OnActivate.AddListener(&food, &Food::AddHP);
    food.OnActivate.AddListener(&food, &Food::AddCoins);
    // The event hands over the eater and not the food, so the collider is captured; the Ref is
    // tested because the collider may be gone by then.
    food.OnActivate.AddListener([collider = engine::Ref<engine::CircleCollider2D>(&trigger)](Microbe*) {
        if (auto* off = collider.Get()) off->SetEnabled(false);
    });
    AttachFoodChallengeTrackers(food);
    return food;
}

std::string FoodPath(const std::string& name) {
    return std::string(kFoodFolder) + "/" + name;
}

void RegisterFood(const EatingSpec& eating) {
    for (const FoodSpec& spec : eating.foods) {
        engine::Resources::RegisterTemplate(
            FoodPath(spec.name),
            engine::Template(spec.name, [spec, swallow = eating.swallowTime](engine::GameObject& root) {
                // The spec and the swallow time are copied into the builder, which can run long
                // after the caller's eating data has gone. The removal is added here and not in
                // BuildFood, whose other callers decide for themselves when their food goes.
                Food& food = BuildFood(root, spec);
                food.OnActivate.AddListener([eaten = engine::Ref<Food>(&food), swallow](Microbe*) {
                    if (auto* gone = eaten.Get()) gone->SelfDestroy(swallow);
                });
            }));
    }
}

void AddMouth(Microbe& microbe, const MouthSpec& spec, float bodyRadius) {
    engine::GameObject& object = engine::GameObject::Create("Mouth", &microbe.transform());
    PutOnLayer(object, kMouthLayer);
    auto& trigger = object.AddComponent<engine::CircleCollider2D>();
    // The reach is a multiple of the body's radius: a reach of 1.2 on a body of 0.5 gives a mouth
    // of 0.6.
    trigger.SetRadius(spec.reach * bodyRadius);
    trigger.SetIsTrigger(true);
    auto& mouth = object.AddComponent<Catch>();
    // Read once, here, so the microbe needs its motion before it gets a mouth.
    mouth.motion = microbe.motion;
    mouth.microbe = &microbe;
    mouth.catchTime = spec.catchTime;
    mouth.catchBack = spec.catchBack;
    mouth.numberOfNearestBones = spec.nearestBones;
    // A dead microbe would swallow what bursts out of it.
    microbe.OnDeathEvent.AddListener([shut = engine::Ref<Catch>(&mouth)](Microbe*) {
        if (auto* closed = shut.Get()) closed->disable = true;
    });
    // Death only shuts the mouth; this listener opens it again when a change of HP finds the
    // microbe alive, as after a revival. It needs mainInjuring to be set before the mouth is
    // added, otherwise nothing here reopens it.
    if (auto* health = microbe.mainInjuring.Get()) {
        health->OnHPChanged.AddListener(
            [open = engine::Ref<Catch>(&mouth), owner = engine::Ref<Microbe>(&microbe)](float) {
                if (open && owner) open->disable = !owner->IsAlive();
            });
    }
}

// Drops are appended to those the microbe already has, so a second call with the same list doubles
// them. A food without a registered template is skipped.
void AddDrops(Microbe& microbe, const std::vector<DropSpec>& drops) {
    for (const DropSpec& spec : drops) {
        const engine::Template* food = engine::Resources::LoadTemplate(FoodPath(spec.food));
        if (!food) continue;
        ::Drop drop;
        drop.obj = *food;
        drop.chance = spec.chance;
        drop.explosionDistance = spec.explosionDistance;
        drop.atOnce = spec.atOnce;
        microbe.drop.push_back(drop);
    }
}

}  // namespace content
