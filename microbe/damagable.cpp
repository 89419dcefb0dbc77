/*
 * Turns contacts into damage. A contact passes the tag and ignore checks, then the team check, and
 * damageMode decides the rest: Enter deals one hit at once, while Stay lists the victim for Update
 * to hurt every frame. The list, the listener on the victim's OnDeath and the idle state of Update
 * have to change together, so single victims go in and out through AddStayInjurable and
 * RemoveStayInjurable. A removal can arrive while Update is walking the list, which is why the
 * walk can move over to a copy.
 */
#include "microbe/damagable.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/time/time.h"
#include "foundation/tap_owner.h"
#include "microbe/moving_tracker.h"
#include "microbe/team.h"

namespace Zorv::Mechanics {

namespace {
using StayRemoval = void (Damagable::*)(Injurable*, float);
// The typed constant picks the two-argument overload that OnDeath needs. Adding and removing the
// listener must both use it, or the removal would not match.
constexpr StayRemoval kRemoveOnDeath = &Damagable::RemoveStayInjurable;
}  // namespace

// The list is empty here, so the dealer begins with Update idle.
Damagable::Damagable() {
    FollowStayVictims();
}

Teams::TeamInstance* Damagable::Team() {
    return Teams::TeamInstance::Of(*this, team);
}

// Windows that have ended or lost their collider are dropped first, so whatever is left is in
// force. A 1 s window opened at 10.0 still holds at 10.9 and is gone at 11.0.
bool Damagable::IsIgnoring(const engine::Collider2D& collider) {
    const double now = engine::Time::timeAsDouble();
    std::erase_if(ignoreWindows, [now](const IgnoreWindow& w) { return !w.collider || now >= w.until; });
    auto same = [&collider](const engine::Ref<engine::Collider2D>& c) { return c.Get() == &collider; };
    if (std::any_of(ignoredColliders.begin(), ignoredColliders.end(), same)) return true;
    return std::any_of(ignoreWindows.begin(), ignoreWindows.end(),
                       [&same](const IgnoreWindow& w) { return same(w.collider); });
}

bool Damagable::Considers(engine::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (std::find(targetTags.begin(), targetTags.end(), tag) == targetTags.end()) return false;
    return !IsIgnoring(other);
}

void Damagable::Start() {
    for (engine::Collider2D* own : GetComponents<engine::Collider2D>()) colliders.emplace_back(own);
}

void Damagable::OnTriggerEnter2D(engine::Collider2D& other) {
    Contact(other);
}

void Damagable::TransferFromCollision(const engine::Collision2D& collision) {
    // This is a plain call and not an engine callback, so a switched-off dealer has to be turned
    // away here.
    if (!enabled()) return;
    if (engine::Collider2D* other = collision.collider()) Contact(*other);
}

void Damagable::Contact(engine::Collider2D& other) {
    if (!Considers(other)) return;
    Injurable* injurable = other.GetComponent<Injurable>();
    if (!injurable) return;
    if (Teams::TeamInstance::CheckFriend(Team(), injurable->Team())) return;
    // The hit may destroy the collider, so it is held by a Ref and tested again before it is
    // ignored.
    engine::Ref<engine::Collider2D> touched(&other);
    switch (damageMode) {
        case DamageMode::Stay:
            AddStayInjurable(injurable);
            break;
        case DamageMode::Enter:
            // A missed chance opens no window, so the next contact rolls again.
            if (ChanceHits()) {
                Damage(injurable, SpeedBonus(damage.Value(), *injurable));
                if (touched) IgnoreAfterHit(*touched);
            }
            break;
        case DamageMode::Exit:
            break;
    }
    // Raised for any foe that passed the checks, even when the chance missed or the mode is Exit.
    OnEnter.Invoke();
}

bool Damagable::ChanceHits() {
    return !useChance || engine::Random::value() <= damageChance.Value();
}

// Adds a share of the base for the relative speed, whatever its direction. With a base of 10, a
// relative motion of 0.1 in a 0.02 s frame and a multiplier of 0.1, the speed is 5 and the result
// is 10 + 10 * 0.5 = 15. A frame without time gives the plain base, as there is nothing to divide
// by.
float Damagable::SpeedBonus(float base, Injurable& victim) const {
    const MovingTracker* tracker = speedParameters.speedTracker.Get();
    if (!tracker) return base;
    engine::Vector2 closing = tracker->Moving();
    if (const auto* victimTracker = victim.GetComponent<MovingTracker>()) closing -= victimTracker->Moving();
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.0f) return base;
    return base + base * (closing.magnitude() / dt * speedParameters.speedMultiplier);
}

void Damagable::IgnoreAfterHit(engine::Collider2D& other) {
    if (ignoringAfterDamageTime <= 0.0f) {
        ignoredColliders.emplace_back(&other);
        return;
    }
    ignoreWindows.push_back({engine::Ref<engine::Collider2D>(&other),
                             engine::Time::timeAsDouble() + static_cast<double>(ignoringAfterDamageTime)});
}

void Damagable::OnTriggerExit2D(engine::Collider2D& other) {
    if (!Considers(other)) return;
    Injurable* injurable = other.GetComponent<Injurable>();
    if (!injurable) return;
    if (damageMode == DamageMode::Stay) RemoveStayInjurable(injurable);
    OnExit.Invoke();
}

void Damagable::AddStayInjurable(Injurable* injurable) {
    if (!injurable || !injurable->enabled()) return;
    // A victim with several colliders can enter more than once; a single entry keeps it from being
    // hurt twice a frame and from getting a second listener.
    if (std::find(stayInjurable.begin(), stayInjurable.end(), injurable) != stayInjurable.end()) return;
    stayInjurable.emplace_back(injurable);
    FollowStayVictims();
    injurable->OnDeath.AddListener(this, kRemoveOnDeath);
}

void Damagable::RemoveStayInjurable(Injurable* injurable) {
    if (!injurable) return;
    auto found = std::find(stayInjurable.begin(), stayInjurable.end(), injurable);
    if (found == stayInjurable.end()) return;
    // Must come before the erase, which shifts the entries a running walk has still to visit.
    KeepStayWalk();
    stayInjurable.erase(found);
    FollowStayVictims();
    injurable->OnDeath.RemoveListener(this, kRemoveOnDeath);
}

void Damagable::RemoveStayInjurable(Injurable* injurable, float /*hpDifference*/) {
    RemoveStayInjurable(injurable);
}

void Damagable::ClearStayVictims() {
    // Goes through a copy because each removal erases from stayInjurable. Destroyed victims
    // resolve to null and are passed over, so the clear below drops their entries.
    for (const auto& victim : std::vector<engine::Ref<Injurable>>(stayInjurable))
        RemoveStayInjurable(victim.Get());
    KeepStayWalk();
    stayInjurable.clear();
    FollowStayVictims();
}

// Saves the unvisited entries, once per walk: with five victims and stayWalkLeft at 3, entries 0
// to 2 are copied and keep their indices. A victim removed before its turn is therefore still hit
// in this frame if it exists.
void Damagable::KeepStayWalk() {
    if (stayWalkLeft == 0 || stayWalkCopied) return;
    const auto left = stayInjurable.begin() + static_cast<std::ptrdiff_t>(stayWalkLeft);
    stayWalkRest.assign(stayInjurable.begin(), left);
    stayWalkCopied = true;
}

void Damagable::Update() {
    const float perFrame = damage.Value() * engine::Time::deltaTime();
    stayWalkLeft = stayInjurable.size();
    // The count is taken once and runs down, so a victim added by a hit waits for the next frame.
    // The list is chosen anew on each step because the previous hit may have caused the copy.
    while (stayWalkLeft > 0) {
        --stayWalkLeft;
        const auto& victims = stayWalkCopied ? stayWalkRest : stayInjurable;
        if (Injurable* live = victims[stayWalkLeft].Get()) Damage(live, perFrame);
    }
    if (stayWalkCopied) {
        stayWalkRest.clear();
        stayWalkCopied = false;
    }
    // Entries of destroyed victims would keep the list from becoming empty and Update from going
    // idle.
    std::erase_if(stayInjurable, [](const engine::Ref<Injurable>& victim) { return !victim; });
    FollowStayVictims();
}

void Damagable::Damage(Injurable* injurable, float amount) {
    if (!injurable) return;
    Injurable* target = nullptr;
    float received = 0.0f;
    float hp = 0.0f;
    injurable->Damage(amount, target, received, hp, damageTags, strikePoint.Get());
    OnDamage.Invoke();
    // Reports what the Injurable left in these three variables, not the amount that was asked for.
    OnDamaged.Invoke(target, received, hp);
}

void Damagable::AddTrackingDamagable(Damagable* other) {
    // Tracking itself would make OnDamaged raise itself without end.
    if (!other || other == this) return;
    // A member listener: an invoke reads this dealer through the listener's own record.
    const engine::ListenerId id = other->OnDamaged.AddListener(this, &Damagable::RaiseDamaged);
    tracked.emplace_back(engine::Ref<Damagable>(other), id);
}

void Damagable::AddTrackingDamagable(engine::GameObject* other) {
    if (other) AddTrackingDamagable(other->GetComponent<Damagable>());
}

void Damagable::RegisterTAPs(engine::GameObject* owner) {
    // useChance must keep its value until UnRegisterTAPs, which tests it too.
    if (useChance) TAPOwner::RegisterIfOwner(owner, damageChance);
}

void Damagable::UnRegisterTAPs(engine::GameObject* owner) {
    if (useChance) TAPOwner::UnRegisterIfOwner(owner, damageChance);
}

void Damagable::OnDisable() {
    // A switched-off dealer hears no trigger exit: a victim that stayed listed would be hurt
    // from afar once the dealer is back.
    ClearStayVictims();
}

void Damagable::OnDestroy() {
    ClearStayVictims();
    for (const auto& [other, id] : tracked) {
        if (Damagable* live = other.Get()) live->OnDamaged.RemoveListener(id);
    }
    tracked.clear();
}

}  // namespace Zorv::Mechanics
