/*
 * Heals the item's owner on each Feed and animates copies of a blood picture. Start registers
 * feedPercent with the owner's object and OnDestroy takes it back. Fill and Clear share
 * currentBlood: one sets it, the other lets it go while the old copy is still draining.
 */
#include "microbe/needle.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "foundation/tap_owner.h"
#include "microbe/cutouted.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace {

// The tween belongs to the picture, which is how Clear can stop it with Kill.
engine::Tween TweenEdge(Cutouted& picture, float (Cutouted::*get)() const, void (Cutouted::*set)(float),
                        float to, float duration) {
    return engine::Tweens::To(
        picture, [&picture, get] { return (picture.*get)(); },
        [&picture, set](float value) { (picture.*set)(value); }, to, duration);
}

}  // namespace

void Needle::Start() {
    if (Zorv::Microbes::Microbe* owner = Zorv::Microbes::Items::Item::OwnerOf(item)) {
        TAPOwner::RegisterIfOwner(&owner->gameObject(), feedPercent);
        // Remembered so that OnDestroy unregisters from this same object, even if the item has
        // another owner by then.
        registeredWith = &owner->gameObject();
    }
}

void Needle::OnDestroy() {
    if (engine::GameObject* owner = registeredWith.Get()) TAPOwner::UnRegisterIfOwner(owner, feedPercent);
}

void Needle::Fill() {
    if (currentBlood) Clear();
    const Cutouted* origin = bloodOrigin.Get();
    if (!origin) return;
    Cutouted& blood = Cutouted::Copy(*origin);
    blood.gameObject().SetActive(true);
    blood.SetBottom(1.0f);
    TweenEdge(blood, &Cutouted::Bottom, &Cutouted::SetBottom, 0.0f, fillTime);
    currentBlood = &blood;
}

void Needle::Clear() {
    Cutouted* blood = currentBlood.Get();
    if (!blood) return;
    // Stops a filling still under way, so that the bottom edge stays put while the top one moves.
    engine::Tweens::Kill(*blood);
    TweenEdge(*blood, &Cutouted::Top, &Cutouted::SetTop, 0.0f, fillTime);
    // The delay equals the tween's duration, which keeps the copy alive until it has drained.
    engine::Destroy(&blood->gameObject(), fillTime);
    currentBlood.Reset();
}

void Needle::Feed() {
    Zorv::Microbes::Microbe* owner = Zorv::Microbes::Items::Item::OwnerOf(item);
    Zorv::Mechanics::Injurable* health = owner ? owner->mainInjuring.Get() : nullptr;
    const Zorv::Mechanics::Damagable* dealer = damagable.Get();
    if (!health || !dealer) return;
    // With feedPercent 0.5 and damage 10, a frame of 0.02 s adds 0.1 HP.
    health->Health(health->Health() +
                   feedPercent.Value() * dealer->damage.Value() * engine::Time::deltaTime());
}
