/*
 * Runs a bite from contact to release. OnCatched ties the biter's body to the touched one with an
 * Attraction, a timer or disabling ends it through UnCatch, and Grab decides for both whether one
 * is running. Healing is separate: Start subscribes FeedEnemy to the damage dealer, and OnDestroy
 * undoes what Start set up.
 */
#include "microbe/jaws.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "foundation/tap_owner.h"
#include "microbe/attraction.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Items::Mechanics {

using Zorv::Mechanics::Physics::Interactions::Attraction;
using Zorv::Mechanics::Physics::Interactions::AttractionPoint;

Attraction* Jaws::Grab() const {
    Attraction* grab = attraction.Get();
    // A grab whose object is already being destroyed counts as none, so a new bite can start at
    // once.
    return grab && !grab->gameObject().IsDestroying() ? grab : nullptr;
}

engine::Rigidbody2D* Jaws::OwnerBody() {
    // Kept once found; while the item has no owner, each call looks again, so a bite can succeed
    // after Start found nothing.
    if (!rigidbody) {
        if (Microbe* owner = Item::OwnerOf(item)) rigidbody = owner->GetComponent<engine::Rigidbody2D>();
    }
    return rigidbody.Get();
}

void Jaws::Start() {
    OwnerBody();
    if (auto* dealer = regeneratingDamagable.Get()) {
        dealer->OnDamaged.AddListener(this, &Jaws::FeedEnemy);
        // Remembered because the public field may change later, and OnDestroy must unsubscribe
        // from this same dealer.
        feeding = dealer;
    }
    if (Microbe* owner = Item::OwnerOf(item)) {
        TAPOwner::RegisterIfOwner(&owner->gameObject(), feedDamageMultiplier);
        registeredWith = &owner->gameObject();
    }
}

// With a multiplier of 0.2, 30 damage gives the biter 6 HP.
void Jaws::FeedEnemy(Zorv::Mechanics::Injurable* /*injurable*/, float damage, float /*restHP*/) {
    Microbe* owner = Item::OwnerOf(item);
    Zorv::Mechanics::Injurable* health = owner ? owner->mainInjuring.Get() : nullptr;
    // The property's setter clamps to the maximum and leaves a switched-off (dead) body alone.
    if (health) health->Health(health->Health() + feedDamageMultiplier.Value() * damage);
}

void Jaws::OnCatched(engine::Collider2D* collider) {
    if (Grab() || !collider) return;
    engine::Rigidbody2D* bitten = collider->attachedRigidbody();
    engine::Rigidbody2D* biter = OwnerBody();
    if (!bitten || !biter) return;
    const engine::Vector3 at = transform().position();
    auto* grab = Attraction::CreateInteraction(
        std::make_shared<AttractionPoint>(biter, biter->transform().InverseTransformPoint(at)),
        std::make_shared<AttractionPoint>(bitten, collider->transform().InverseTransformPoint(at)));
    if (!grab) return;
    grab->SetMaxForce1(myPower);
    grab->SetMaxForce2(enemyPower);
    attraction = grab;
    // A grab ended early by its victim leaves its timer behind; it must not end this one.
    CancelInvoke("UnCatch");
    // The name must match the entry in Methods.
    Invoke("UnCatch", catchTime);
}

void Jaws::UnCatch() {
    Attraction* grab = Grab();
    if (!grab) return;
    grab->ForceDestroy(&gameObject());
    attraction.Reset();
}

// Ends the hold at once instead of waiting for the timer; a late UnCatch finds no grab and does
// nothing.
void Jaws::OnDisable() {
    UnCatch();
}

void Jaws::OnDestroy() {
    if (auto* dealer = feeding.Get()) dealer->OnDamaged.RemoveListener(this, &Jaws::FeedEnemy);
    if (engine::GameObject* owner = registeredWith.Get())
        TAPOwner::UnRegisterIfOwner(owner, feedDamageMultiplier);
}

const engine::MethodTable* Jaws::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Jaws>({
        {"UnCatch", &Jaws::UnCatch},
    });
    return &table;
}

}  // namespace Zorv::Microbes::Items::Mechanics
