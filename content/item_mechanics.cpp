/*
 * Adds jaws, a hook or a needle to an item being built, in any combination. Jaws and needle work
 * through the item's first damagable, so the bite has to be in place before AddItemMechanics runs;
 * the hook brings its own trigger and needs no bite. Components are joined by pointers and events
 * here, and act on their own afterwards.
 */
#include "content/item_mechanics.h"

#include <memory>

#include "content/challenge_trackers.h"
#include "content/physics_layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "foundation/physical_events.h"
#include "microbe/cutouted.h"
#include "microbe/damagable.h"
#include "microbe/following_target.h"
#include "microbe/hook_up.h"
#include "microbe/item.h"
#include "microbe/jaws.h"
#include "microbe/needle.h"

namespace content {

namespace {

using Zorv::Mechanics::Damagable;
using Zorv::Microbes::Items::Item;

constexpr int kHookSortingOrder = -1;  // with the items, under the body
constexpr int kBloodSortingOrder = 1;  // over the needle's own picture

void AddJaws(engine::GameObject& root, Item& item, const JawsSpec& spec) {
    auto& jaws = root.AddComponent<Zorv::Microbes::Items::Mechanics::Jaws>();
    jaws.item = &item;
    jaws.myPower = spec.myPower;
    jaws.enemyPower = spec.enemyPower;
    jaws.catchTime = spec.catchTime;
    jaws.feedDamageMultiplier = spec.feed;
    // The front damagable is the bite whose damage feeds the biter. Without a bite the jaws keep
    // their pulls but are given nothing to regenerate from.
    if (!item.damagables.empty()) jaws.regeneratingDamagable = item.damagables.front();
    // The bite's own trigger tells the jaws what they touched.
    auto& contact = root.AddComponent<Extensions::Events::PhysicalEvents>();
    contact.targetTags = {"Injurable"};
    contact.OnTriggerEnterEvent.AddListener(&jaws, &Zorv::Microbes::Items::Mechanics::Jaws::OnCatched);
}

// The hook swings back to a resting point at its place once it lets go of a victim.
void AddHook(engine::GameObject& root, Item& item, const HookSpec& spec) {
    // The resting point is a sibling of the hook and not its child: a child would travel with the
    // hook and give it nothing to return to. Both start at the same place, (0, 0.5) for a reach of
    // 0.5, and the resting point moves and turns with the item.
    engine::GameObject& rest = engine::GameObject::Create("HookRest", &root.transform());
    rest.transform().SetLocalPosition({0.0f, spec.reach, 0.0f});
    engine::GameObject& part = engine::GameObject::Create("Hook", &root.transform());
    PutOnLayer(part, kTriggerLayer);
    part.transform().SetLocalPosition({0.0f, spec.reach, 0.0f});
    auto& look = part.AddComponent<engine::SpriteRenderer>();
    look.SetSprite(spec.sprite);
    look.SetSize(spec.size);
    look.SetSortingOrder(kHookSortingOrder);
    auto& trigger = part.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(spec.radius);
    trigger.SetIsTrigger(true);
    // The hook's trigger joins the same list as the bite's, so that whatever the item does with
    // its colliders covers both.
    item.registeredColliders.emplace_back(&trigger);
    auto& hook = part.AddComponent<HookUp>();
    hook.item = &item;
    hook.hookTime = spec.time;
    hook.targetTags = spec.tags;
    AttachHookChallengeTracker(hook, item);
    auto& back = part.AddComponent<FollowingTarget>();
    // The target is the resting point's transform and not a fixed position, so the hook finds its
    // way back even while the microbe swims.
    back.target = &rest.transform();
    back.speed = spec.returnSpeed;
}

void AddNeedle(engine::GameObject& root, Item& item, const NeedleSpec& spec) {
    engine::GameObject& picture = engine::GameObject::Create("Blood", &root.transform());
    picture.transform().SetLocalPosition({0.0f, spec.bloodOffset, 0.0f});
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(spec.bloodSprite);
    sprite.SetSize(spec.bloodSize);
    sprite.SetColor(spec.bloodColor);
    sprite.SetSortingOrder(kBloodSortingOrder);
    sprite.SetSharedMaterial(std::make_shared<engine::Material>("Blood"));
    auto& blood = picture.AddComponent<Cutouted>();
    blood.renderer = &sprite;
    // The picture starts inactive, since a needle that has touched nobody has no blood to show.
    picture.SetActive(false);

    auto& needle = root.AddComponent<Needle>();
    needle.item = &item;
    needle.feedPercent = spec.feed;
    needle.fillTime = spec.fillTime;
    needle.bloodOrigin = &blood;
    // Null in two cases: the item has no damagable, or the reference to the first one no longer
    // holds an object.
    Damagable* dealer = item.damagables.empty() ? nullptr : item.damagables.front().Get();
    // Without a dealer there are no signals to listen to, so the needle stays with its picture and
    // settings but is not wired to fill or feed.
    if (!dealer) return;
    needle.damagable = dealer;
    // The bite's signals drive the needle: a touch starts the filling, the end of the touch clears
    // it, and each damage dealt feeds the owner.
    dealer->OnEnter.AddListener(&needle, &Needle::Fill);
    dealer->OnExit.AddListener(&needle, &Needle::Clear);
    dealer->OnDamage.AddListener(&needle, &Needle::Feed);
}

}  // namespace

void AddItemMechanics(engine::GameObject& root, Item& item, const ItemSpec& spec) {
    const ItemMechanicsSpec& mechanics = spec.mechanics;
    // Each mechanic is an optional, tested before it is dereferenced; an item with none of them
    // passes through unchanged.
    if (mechanics.jaws) AddJaws(root, item, *mechanics.jaws);
    if (mechanics.hook) AddHook(root, item, *mechanics.hook);
    if (mechanics.needle) AddNeedle(root, item, *mechanics.needle);
}

}  // namespace content
