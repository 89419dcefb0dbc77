/*
 * Reports how the shells fired from a microbe's trunks fare. Once the skin is ready, the tracker
 * finds the attached trunks and listens to their spawners. Each spawned shell goes to Follow,
 * which subscribes to its dealer, contact signal and action sequence, and these feed the tracker's
 * own three signals. Every subscription is stored as a call that takes it back, and OnDestroy runs
 * them all.
 */
#include "microbe/trunk_accuracy_tracker.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/game_object.h"
#include "foundation/animations/action_sequence.h"
#include "foundation/physical_events.h"
#include "microbe/damagable.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "world/periodical_spawner.h"

namespace Zorv::Microbes::Items::Tracking {

namespace {

constexpr const char* kTrunkName = "Trunk";

// Subscribes `listener` to a signal of a component that may die first; the returned call
// takes the subscription back while the component lives.
template <class Owner, class Signal, class Listener>
std::function<void()> Subscribe(std::type_identity_t<Owner>& owner, Signal Owner::*signal,
                                Listener listener) {
    // Owner is deduced from the member pointer alone, so a PeriodicalSpawner can be passed
    // together with a signal named through Spawner.
    const engine::ListenerId id = (owner.*signal).AddListener(std::move(listener));
    return [source = engine::Ref<Owner>(&owner), signal, id] {
        if (Owner* live = source.Get()) (live->*signal).RemoveListener(id);
    };
}

}  // namespace

void TrunkAccuracyTracker::Start() {
    microbe = GetComponent<Microbe>();
    Microbe* owner = microbe.Get();
    if (!owner) return;
    // A skin that already exists will not be announced again for this tracker, so the setup runs
    // at once instead of waiting for the signal.
    if (owner->Skin()) {
        OnMicrobeInitialized(owner, owner->Skin());
    } else {
        owner->OnSkinInitialized.AddListener(this, &TrunkAccuracyTracker::OnMicrobeInitialized);
    }
}

void TrunkAccuracyTracker::OnMicrobeInitialized(Microbe* owner, Skins::Skin* /*skin*/) {
    if (!owner) return;
    // Each skin signal followed by the tracker runs this setup again, so the earlier spawner
    // subscriptions are dropped before new ones are made. Shells already in flight stay followed.
    StopFollowingSpawners();
    trunks.clear();
    shellOriginals.clear();
    for (Item* trunk : owner->GetAllAttachedItems(kTrunkName)) {
        trunks.emplace_back(trunk);
        auto* spawner = trunk->GetComponentInChildren<Zorv::Mechanics::Spawn::PeriodicalSpawner>(true);
        // A trunk without a spawner stays in trunks but adds no original, so the two lists need
        // not line up: three trunks, the second without a spawner, give three trunks and two
        // originals.
        if (!spawner) continue;
        shellOriginals.push_back(spawner->original);
        auto self = engine::Ref<TrunkAccuracyTracker>(this);
        spawners.push_back(
            Subscribe(*spawner, &Zorv::Mechanics::Spawn::Spawner::OnSpawn, [self](engine::GameObject* shell) {
                if (self) self->Follow(shell);
            }));
    }
}

// Every signal the template's shell would have carried: its dealer's hits, its contact
// signal's trigger enters and its action sequence's first action.
void TrunkAccuracyTracker::Follow(engine::GameObject* object) {
    // Entries of destroyed shells are cleared on each spawn, which keeps the list from growing
    // with every shot.
    std::erase_if(shells, [](const Shell& s) { return !s.object; });
    if (!object) return;
    // A pooled shell comes back: it is heard once.
    if (std::any_of(shells.begin(), shells.end(), [object](const Shell& s) { return s.object == object; }))
        return;
    Shell shell{object, {}};
    auto self = engine::Ref<TrunkAccuracyTracker>(this);
    if (auto* dealer = object->GetComponentInChildren<Zorv::Mechanics::Damagable>(true)) {
        shell.subscriptions.push_back(
            Subscribe(*dealer, &Zorv::Mechanics::Damagable::OnDamaged,
                      [self](Zorv::Mechanics::Injurable* injurable, float hp, float restHp) {
                          if (self) self->TrackHit(injurable, hp, restHp);
                      }));
    }
    auto missed = [self](engine::Collider2D* collider) {
        if (self) self->TrackMiss(collider);
    };
    // The two kinds of contact component are alternatives: the second is looked for only when the
    // first is missing, so one touch is not reported through both.
    if (auto* contact = object->GetComponentInChildren<::Events::PhysicalEvents>(true)) {
        shell.subscriptions.push_back(
            Subscribe(*contact, &::Events::PhysicalEvents::OnTriggerEnterEvent, missed));
    } else if (auto* tagged = object->GetComponentInChildren<Extensions::Events::PhysicalEvents>(true)) {
        shell.subscriptions.push_back(
            Subscribe(*tagged, &Extensions::Events::PhysicalEvents::OnTriggerEnterEvent, missed));
    }
    auto* sequence = object->GetComponentInChildren<Animations::ActionSequence>(true);
    // Only the first action of the sequence counts as a miss, and an empty sequence gives no miss
    // signal.
    if (sequence && !sequence->actions.empty()) {
        const engine::ListenerId id = sequence->actions.front().OnAction.AddListener([self] {
            if (self) self->TrackMiss();
        });
        shell.subscriptions.push_back([source = engine::Ref<Animations::ActionSequence>(sequence), id] {
            Animations::ActionSequence* live = source.Get();
            // The list is checked again because it may have been emptied since the listener was
            // added, and front() on an empty list is undefined.
            if (live && !live->actions.empty()) live->actions.front().OnAction.RemoveListener(id);
        });
    }
    shells.push_back(std::move(shell));
}

void TrunkAccuracyTracker::TrackHit(Zorv::Mechanics::Injurable* injurable, float hp, float restHp) {
    OnHitTracked.Invoke(injurable, hp, restHp);
}

// A touch reported with its collider goes out as OnBadHitTracked, while the overload without one
// raises OnMissTracked. One shell can raise both, and a hit as well, since the subscriptions are
// independent.
void TrunkAccuracyTracker::TrackMiss(engine::Collider2D* collider) {
    OnBadHitTracked.Invoke(collider);
}

void TrunkAccuracyTracker::TrackMiss() {
    OnMissTracked.Invoke();
}

size_t TrunkAccuracyTracker::TrackedShells() const {
    // Destroyed shells remain listed until the next Follow, so the size of the list could be too
    // high.
    return static_cast<size_t>(
        std::count_if(shells.begin(), shells.end(), [](const Shell& s) { return s.object.IsAlive(); }));
}

void TrunkAccuracyTracker::StopFollowingSpawners() {
    for (const Unsubscribe& stop : spawners) stop();
    spawners.clear();
}

void TrunkAccuracyTracker::StopListening(Shell& shell) {
    for (const Unsubscribe& stop : shell.subscriptions) stop();
    shell.subscriptions.clear();
}

void TrunkAccuracyTracker::OnDestroy() {
    StopFollowingSpawners();
    // Shells can outlive the tracker, so their listeners are removed one by one; clearing the list
    // alone would leave them attached.
    for (Shell& shell : shells) StopListening(shell);
    shells.clear();
    if (Microbe* owner = microbe.Get())
        owner->OnSkinInitialized.RemoveListener(this, &TrunkAccuracyTracker::OnMicrobeInitialized);
}

}  // namespace Zorv::Microbes::Items::Tracking
