/*
 * Attaches an item to a microbe's place and takes it off again. Initialize frees the place, links
 * item and owner both ways, then applies what the item brings: signal relays, ignored collisions,
 * parameter changers, damage dealers and skills. Clear, a repeated Initialize and OnDestroy lead
 * to Detach, which uses the microbe reference as the sign of being attached and does nothing
 * without it. While attached, the owner's hits and motion signals are passed on as the item's own
 * events.
 */
#include "microbe/item.h"

#include <algorithm>

#include "customisation/item_attachment.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "foundation/color_setting.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "microbe/skill.h"

namespace Zorv::Microbes::Items {

namespace {
using Injured = void (Item::*)(Zorv::Mechanics::Injurable*, float, float);
// One constant serves both adding and removing, so the removal names exactly the listener that was
// added.
constexpr Injured kInvokeInjured = &Item::InvokeInjured;
}  // namespace

void Item::Activate() {
    OnActivate.Invoke();
}

Microbe* Item::OwnerOf(const engine::Ref<Item>& item) {
    Item* live = item.Get();
    return live ? live->microbe.Get() : nullptr;
}

void Item::Initialize(Microbe& owner, ItemPlace& itemPlace,
                      std::shared_ptr<Skins::ItemAttachment> attachment) {
    // An item put again into the place it already holds must not clear itself, as Clear destroys
    // the object.
    if (Item* previous = itemPlace.item.Get(); previous && previous != this) previous->Clear();
    // Comes before the place is assigned: Detach empties the old owner's places that hold this
    // item, which could include the new one.
    if (attached()) Detach();
    itemPlace.item = this;
    if (engine::Transform* slot = itemPlace.place.Get()) PlaceOn(*slot);

    itemAttachment = std::move(attachment);
    if (itemAttachment) SetColor(itemAttachment->color);

    // Set before IgnoreCollisionsWithSelf, which finds the body and the other items through it.
    microbe = &owner;
    Subscribe(owner);
    owner.attachedItems.emplace_back(this);
    IgnoreCollisionsWithSelf();
    // Needs the orientation given by PlaceOn, as it compares the item's up axis with the body's
    // right axis.
    CorrectSymmetry(owner);
    DoChangers(owner);
    for (const auto& dealer : damagables) {
        Zorv::Mechanics::Damagable* live = dealer.Get();
        if (!live) continue;
        if (owner.collider) live->ignoredColliders.push_back(owner.collider);
        // The multiplier is read once, at attaching, and after DoChangers, so that whatever the
        // item's own changers do to it is counted.
        live->damage.SetMultiplier(owner.DamageMultiplier());
        live->RegisterTAPs(&owner.gameObject());
    }
    ProvideSkills(owner);
    for (const auto& point : points) {
        if (ItemPoint* live = point.Get()) live->Initialize();
    }
}

void Item::PlaceOn(engine::Transform& slot) {
    engine::Transform& own = transform();
    // The parent goes first, because the local scale and position set below are relative to it.
    own.SetParent(&slot);
    own.SetLocalScale(engine::Vector3::one());
    // In an unrotated slot, whose right is (1, 0), the item's up becomes (-1, 0).
    own.SetUp(-slot.right());
    own.SetLocalPosition(engine::Vector3::zero());
}

void Item::CorrectSymmetry(Microbe& owner) {
    if (symmetryCorrection == 0) return;
    const float angle = engine::Vector2::SignedAngle(transform().up(), owner.transform().right());
    // The item is mirrored only when angle and correction differ in sign: -90 with a correction of
    // 1 flips it, -90 with -1 leaves it. In a live slot PlaceOn has just set the scale to one, so
    // attaching again does not flip an earlier flip.
    if (angle * static_cast<float>(symmetryCorrection) >= 0.0f) return;
    engine::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
}

void Item::Subscribe(Microbe& owner) {
    // The sources are remembered so that Unsubscribe reaches the objects that were subscribed to,
    // even if the owner's references have changed since.
    injuredSource = owner.mainInjuring;
    if (auto* injurable = injuredSource.Get()) {
        injuredRelay = injurable->OnDamaged.AddListener(this, kInvokeInjured);
        // Sets the new relay's mute state at once; it needs the listener id stored just above.
        HearWhatIsListenedTo();
    }
    motionSource = owner.motion;
    if (MicrobeMotion* motion = motionSource.Get()) {
        motion->OnBreak.AddListener(this, &Item::InvokeBreak);
        motion->OnMove.AddListener(this, &Item::InvokeMove);
        motion->OnIdle.AddListener(this, &Item::InvokeIdle);
    }
}

void Item::Unsubscribe() {
    if (auto* injurable = injuredSource.Get()) injurable->OnDamaged.RemoveListener(this, kInvokeInjured);
    if (MicrobeMotion* motion = motionSource.Get()) {
        motion->OnBreak.RemoveListener(this, &Item::InvokeBreak);
        motion->OnMove.RemoveListener(this, &Item::InvokeMove);
        motion->OnIdle.RemoveListener(this, &Item::InvokeIdle);
    }
    injuredSource.Reset();
    injuredRelay = 0;
    motionSource.Reset();
}

void Item::Clear() {
    // Detaching first clears the owner, so the OnDestroy that follows finds nothing to take back.
    if (attached()) Detach();
    engine::Destroy(&gameObject());
}

void Item::Detach() {
    Microbe* owner = microbe.Get();
    if (!owner) return;
    Unsubscribe();
    // The list holds references to items, so the entry is found by the object it points to.
    std::erase_if(owner->attachedItems, [this](const engine::Ref<Item>& item) { return item == this; });
    UnDoChangers(*owner);
    for (const auto& dealer : damagables) {
        if (auto* live = dealer.Get()) live->UnRegisterTAPs(&owner->gameObject());
    }
    // Actions of this item leave the owner's skills before their providers go, so that an
    // active skill takes back what these actions applied.
    for (const auto& skill : std::vector<std::shared_ptr<Skill>>(owner->appliedSkills)) {
        // The loop runs over a copy of the list, whose shared pointers also keep the skills alive,
        // so releasing actions may change the owner's appliedSkills.
        skill->ReleaseActions(skillActions, *owner);
    }
    UnProvideSkills(*owner);
    for (auto& place : owner->places) {
        // Compared with this, so a place that has already been given another item keeps it.
        if (place.item == this) place.item.Reset();
    }
    // Cleared last, so attached() stays true for whatever the steps above call.
    microbe.Reset();
}

void Item::OnDestroy() {
    // Destroyed with its owner there is nothing left to restore.
    Microbe* owner = microbe.Get();
    if (owner && !owner->gameObject().IsDestroying()) Detach();
}

void Item::OnEnable() {
    // Ignored pairs are forgotten while a collider is switched off.
    if (attached()) IgnoreCollisionsWithSelf();
}

float Item::CombatPower() const {
    if (points.empty()) return 0.0f;
    float attack = 0.0f;
    for (const auto& point : points) {
        const ItemPoint* live = point.Get();
        if (live && live->Purpose() == ItemPointPurpose::Attack) attack += live->Power();
    }
    // The sum is divided by the count of all points, not just the attacking ones: one attack point
    // of power 6 beside one of another purpose gives 3. The empty case above avoids dividing by
    // zero.
    return attack / static_cast<float>(points.size());
}

float Item::Alpha() const {
    auto* setting = colorSetting.Get();
    // An item without a colour setting counts as opaque.
    return setting ? setting->GetColor().a : 1.0f;
}

void Item::SetAlpha(float alpha) {
    if (auto* setting = colorSetting.Get()) setting->ApplyAlpha(alpha);
}

void Item::SetColor(engine::Color color) {
    if (auto* setting = colorSetting.Get()) setting->ApplyColor(color);
}

void Item::DoChangers(Microbe& owner) {
    for (auto& changer : parameterChangers) changer.Do(owner);
}

void Item::UnDoChangers(Microbe& owner) {
    for (auto& changer : parameterChangers) changer.UnDo(owner);
}

void Item::ProvideSkills(Microbe& owner) {
    for (const auto& provider : skillProviders) {
        if (provider) provider->Provide(owner);
    }
}

void Item::UnProvideSkills(Microbe& owner) {
    for (const auto& provider : skillProviders) {
        if (provider) provider->UnProvide(owner);
    }
}

// Covers the pairs between this item's colliders and the body, and those with the items in the
// owner's places at this moment. An item attached later adds its own pairs with the earlier ones,
// so attaching order does not matter.
void Item::IgnoreCollisionsWithSelf() {
    Microbe* owner = microbe.Get();
    if (!owner) return;
    for (const auto& own : registeredColliders) {
        engine::Collider2D* mine = own.Get();
        if (!mine) continue;
        if (engine::Collider2D* body = owner->collider.Get())
            engine::Physics2D::IgnoreCollision(*mine, *body);
        for (const auto& place : owner->places) {
            Item* item = place.item.Get();
            if (!item) continue;
            for (const auto& other : item->registeredColliders) {
                engine::Collider2D* theirs = other.Get();
                // This item is usually among the places too, so its own colliders ignore each
                // other; only the pair of a collider with itself is left out.
                if (theirs && theirs != mine) engine::Physics2D::IgnoreCollision(*mine, *theirs);
            }
        }
    }
}

void Item::HearWhatIsListenedTo() {
    // Does nothing while detached; Subscribe calls it again on attaching, so listeners added
    // before then are counted.
    if (auto* injurable = injuredSource.Get())
        injurable->OnDamaged.SetMuted(injuredRelay, OnInjured.GetListenerCount() == 0);
}

void Item::InvokeInjured(Zorv::Mechanics::Injurable* /*injurable*/, float /*damage*/, float /*hp*/) {
    // Listeners learn only that the owner was hit, not by how much.
    OnInjured.Invoke();
}

// The motion relays, unlike the hit relay, are not muted and run even when nobody listens.
void Item::InvokeBreak() {
    OnBreak.Invoke();
}
void Item::InvokeIdle() {
    OnIdle.Invoke();
}
void Item::InvokeMove() {
    OnMove.Invoke();
}

}  // namespace Zorv::Microbes::Items
