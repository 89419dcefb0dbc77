/*
 * Checks that a tracker on a microbe reports hits, bad hits and misses for shells fired from that
 * microbe's trunks. Shells come from a PeriodicalSpawner inside an attached item, and the tracker
 * picks them up as they are spawned. Tracking starts with the skin signal, or on the tracker's
 * first frame if the microbe already has a skin. No real flight is simulated: the tests spawn a
 * shell, raise its signals by hand and compare the counters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customisation/skin.h"
#include "foundation/animations/action_sequence.h"
#include "foundation/physical_events.h"
#include "microbe/trunk_accuracy_tracker.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/periodical_spawner.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Mechanics::Spawn::PeriodicalSpawner;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Tracking::TrunkAccuracyTracker;

// A shell: a dealer, a contact signal and an action sequence whose first action is the miss.
engine::Template ShellTemplate() {
    return engine::Template("Shell", [](engine::GameObject& root) {
        root.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
        root.AddComponent<Damagable>().damage = 5.0f;
        root.AddComponent<Events::PhysicalEvents>();
        auto& sequence = root.AddComponent<Animations::ActionSequence>();
        sequence.loops = 0;
        // The sequence needs at least one action, because Fly raises OnAction on the front one to
        // signal a miss.
        sequence.actions.resize(2);
    });
}

// An item that fires shells from a periodical spawner, under the given name.
engine::Template Shooter(const std::string& name) {
    // Apart from the name, the items built here are alike. Tests pass "Trunk" for an item that
    // should be tracked and "Cannon" for one that should not.
    return engine::Template(name, [](engine::GameObject& root) {
        root.AddComponent<Zorv::Microbes::Items::Item>();
        // The spawner sits on a child object, which is why Gun searches the children of the item.
        engine::GameObject& muzzle = engine::GameObject::Create("Muzzle", &root.transform());
        muzzle.AddComponent<PeriodicalSpawner>().original = ShellTemplate();
    });
}

struct Heard {
    int hits = 0;
    int badHits = 0;
    int misses = 0;
};

// Two microbes, each with a tracker and a shooting item.
class TrunkTracking : public MicrobeTest {
protected:
    // The listeners keep a reference to the given counters, so these must outlive every signal the
    // tracker raises.
    TrunkAccuracyTracker& Track(Microbe& microbe, Heard& heard) {
        auto& tracker = microbe.gameObject().AddComponent<TrunkAccuracyTracker>();
        tracker.OnHitTracked.AddListener([&heard](Injurable*, float, float) { ++heard.hits; });
        tracker.OnBadHitTracked.AddListener([&heard](engine::Collider2D*) { ++heard.badHits; });
        tracker.OnMissTracked.AddListener([&heard] { ++heard.misses; });
        return tracker;
    }
    static PeriodicalSpawner& Gun(Zorv::Microbes::Items::Item& item) {
        return *item.GetComponentInChildren<PeriodicalSpawner>();
    }
    // The shell's three signals, as its flight would raise them.
    void Fly(engine::GameObject& shell) {
        // The amount equals the damage set in ShellTemplate. One Fly raises all three signals, so
        // a tracked shell adds one to each counter.
        shell.GetComponent<Damagable>()->OnDamaged.Invoke(&Health(victim), 5.0f, 95.0f);
        shell.GetComponent<Events::PhysicalEvents>()->OnTriggerEnterEvent.Invoke(victim.collider.Get());
        shell.GetComponent<Animations::ActionSequence>()->actions.front().OnAction.Invoke();
    }
    // Dressed as its skin build would: the items attached, then the skin's signal.
    void Dress(Microbe& microbe) { microbe.OnSkinInitialized.Invoke(&microbe, nullptr); }

    Microbe& first = MakeMicrobe("First");
    Microbe& second = MakeMicrobe("Second");
    // The victim is created with physics because Fly hands its collider to the trigger event.
    Microbe& victim = MakeMicrobe("Victim", {.physics = true, .position = {20.0f, 0.0f}});
    Heard heardByFirst, heardBySecond;
};

TEST_F(TrunkTracking, EachTrackerHearsOnlyTheShellsOfItsOwnTrunks) {
    // Both items carry the same name, so the name alone cannot separate the shells; the tracker
    // has to go by the microbe that wears the trunk.
    auto& firstTrunk = Attach(first, Shooter("Trunk"), 0);
    auto& secondTrunk = Attach(second, Shooter("Trunk"), 0);
    TrunkAccuracyTracker& tracker = Track(first, heardByFirst);
    Track(second, heardBySecond);
    // This gives the trackers their first frame before the skin signals are raised.
    Step();
    Dress(first);
    Dress(second);

    engine::GameObject* shell = Gun(firstTrunk).SpawnAndReturn();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(tracker.TrackedShells(), 1u);
    Fly(*shell);
    EXPECT_EQ(heardByFirst.hits, 1);
    EXPECT_EQ(heardByFirst.badHits, 1);
    EXPECT_EQ(heardByFirst.misses, 1);
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(heardBySecond.hits + heardBySecond.badHits + heardBySecond.misses, 0)
        << "not the other's shell";

    engine::GameObject* other = Gun(secondTrunk).SpawnAndReturn();
    ASSERT_NE(other, nullptr);
    Fly(*other);
    EXPECT_EQ(heardBySecond.hits, 1);
    // Still one, from the first shell: the second microbe's shot did not reach this tracker.
    EXPECT_EQ(heardByFirst.hits, 1);
}

TEST_F(TrunkTracking, WithoutTrunksNothingIsTracked) {
    auto& gun = Attach(first, Shooter("Cannon"), 0);
    TrunkAccuracyTracker& tracker = Track(first, heardByFirst);
    Step();
    Dress(first);
    engine::GameObject* shell = Gun(gun).SpawnAndReturn();
    // Without this check the zeros below would prove nothing, as they would also hold if the gun
    // had not fired.
    ASSERT_NE(shell, nullptr);
    Fly(*shell);
    EXPECT_EQ(tracker.TrackedShells(), 0u);
    EXPECT_EQ(heardByFirst.hits + heardByFirst.badHits + heardByFirst.misses, 0);
}

TEST_F(TrunkTracking, AMicrobeAlreadyDressedIsTrackedFromTheFirstFrame) {
    // With no delay the skin is expected to be in place as soon as InitSkin returns, without a
    // frame in between.
    first.asyncAttachingDelay = 0.0f;
    first.InitSkin(std::make_shared<Zorv::Microbes::Skins::Skin>());
    ASSERT_NE(first.Skin(), nullptr);
    auto& trunk = Attach(first, Shooter("Trunk"), 0);
    Track(first, heardByFirst);
    // Dress is left out on purpose: the tracker must notice the existing skin on this frame and
    // start listening to the trunk before it fires.
    Step();
    engine::GameObject* shell = Gun(trunk).SpawnAndReturn();
    ASSERT_NE(shell, nullptr);
    Fly(*shell);
    EXPECT_EQ(heardByFirst.hits, 1) << "no skin signal was waited for";
}

TEST_F(TrunkTracking, AShellIsDroppedWhenItGoesAndEveryShellWhenTheTrackerGoes) {
    auto& trunk = Attach(first, Shooter("Trunk"), 0);
    TrunkAccuracyTracker& tracker = Track(first, heardByFirst);
    Step();
    Dress(first);
    engine::GameObject* gone = Gun(trunk).SpawnAndReturn();
    engine::GameObject* kept = Gun(trunk).SpawnAndReturn();
    ASSERT_TRUE(gone && kept);
    EXPECT_EQ(tracker.TrackedShells(), 2u);
    engine::Destroy(gone);
    // The count is read after a frame, once the destruction has been carried out. Of the two
    // shells, the kept one remains.
    Step();
    EXPECT_EQ(tracker.TrackedShells(), 1u);

    Damagable& dealer = *kept->GetComponent<Damagable>();
    // Read while the tracker still listens, so the later drop by one is the tracker's own
    // listener.
    const size_t listening = dealer.OnDamaged.GetListenerCount();
    // Destroys the component alone. The microbe, its trunk and the kept shell live on, so their
    // signals can still be examined.
    engine::Destroy(&tracker);
    Step();
    EXPECT_EQ(dealer.OnDamaged.GetListenerCount(), listening - 1) << "the tracker took its listener back";
    // With no listener left on the spawner, shells fired later are not picked up either.
    EXPECT_EQ(Gun(trunk).OnSpawn.GetListenerCount(), 0u);
    Fly(*kept);
    EXPECT_EQ(heardByFirst.hits, 0);
}

}  // namespace
