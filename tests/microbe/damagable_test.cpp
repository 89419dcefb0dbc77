/*
 * Checks how a dealer of damage finds its victims and what each contact costs them, from one bite
 * up to lists of bodies hurt every frame. Most tests move a victim in and out of the jaws of a
 * second body and read its health and the enter and exit counts. They cover teams, tags, chance,
 * closing speed, the time during which a hit collider is ignored, and the stay and exit modes.
 * Later fixtures add the effect spawned by a hit, changes to the victim list during a frame, and
 * the memory layout of the fields a hit reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collision2d.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "foundation/color_setting.h"
#include "microbe/damage_spawn.h"
#include "microbe/following_target.h"
#include "microbe/moving_tracker.h"
#include "microbe/team.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::DamageMode;
using Zorv::Mechanics::Injurable;
using Zorv::Mechanics::MovingTracker;
using Zorv::Mechanics::Teams::Team;
using Zorv::Mechanics::Teams::TeamInstance;
using Zorv::Microbes::Microbe;

constexpr float kStep = 0.02f;  // one frame is one fixed step

// The road of one bite on two real bodies: the biter at the origin with jaws on its front
// (reaching x = 1.3), the victim a body of radius 1 that is moved into the jaws (x = 2.2,
// its solid edge still clear of the biter's) and out of them.
class BiteRoad : public MicrobeTest {
protected:
    // The fixed step is set before any frame runs, so one frame is one physics step. The victim
    // waits at x = 6 meanwhile, well clear of the jaws, so both counters are still 0 when a test
    // begins.
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        Attach(biter, ItemTemplate("Jaws"), 0);
        jaws().OnEnter.AddListener([this] { ++enters; });
        jaws().OnExit.AddListener([this] { ++exits; });
        Frames(2);
    }

    // Valid only once SetUp has attached the item to place 0.
    Damagable& jaws() { return *biter.places[0].item->damagables[0]; }
    Injurable& victimHealth() { return Health(victim); }
    void Frames(int count) { Step(count, kStep); }
    void SecondsPass(float seconds) { StepSeconds(seconds, kStep); }
    // At x = 2.2 the victim's edge is at 1.2, which is 0.1 inside the jaws' reach of 1.3. The two
    // frames take 0.04 s, which counts against any short ignoring window.
    void MoveIn() {
        victim.transform().SetPosition({2.2f, 0.0f, 0.0f});
        Frames(2);
    }
    void MoveOut() {
        victim.transform().SetPosition({6.0f, 0.0f, 0.0f});
        Frames(2);
    }
    void SameTeam() {
        engine::BuildScope scope;
        auto& team = Make("Team").AddComponent<Team>();
        team.microbes = {&biter, &victim};
    }

    // Member initialisers run before SetUp, so both bodies exist by the time the jaws are
    // attached.
    Microbe& biter = MakeMicrobe("Biter", {.physics = true});
    Microbe& victim = MakeMicrobe("Victim", {.physics = true, .position = {6.0f, 0.0f}});
    int enters = 0;
    int exits = 0;
};

TEST_F(BiteRoad, AContactWithAFoeDealsTheDamageThroughItsResistance) {
    // The bite of 10 arrives as 8, that is 10 x (2 - 1.2). OnDamaged reports the amount after
    // resistance, not the dealer's own figure.
    victimHealth().damageResistance = 1.2f;
    std::vector<float> dealt;
    jaws().OnDamaged.AddListener([&](Injurable* target, float received, float) {
        EXPECT_EQ(target, &victimHealth());
        dealt.push_back(received);
    });
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 92.0f);
    ASSERT_EQ(dealt.size(), 1u);
    EXPECT_FLOAT_EQ(dealt[0], 8.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_FLOAT_EQ(Health(biter).Health(), 100.0f) << "the jaws never bite their own body";
}

TEST_F(BiteRoad, MembersOfOneTeamNeverHurtEachOther) {
    SameTeam();
    // Raised by hand once the team lists its members, so that listeners run with the membership
    // already in place.
    biter.OnSkinInitialized.Invoke(&biter, nullptr);
    victim.OnSkinInitialized.Invoke(&victim, nullptr);
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 100.0f);
    EXPECT_EQ(enters, 0) << "a friend is not a contact";
}

TEST_F(BiteRoad, MembersOfTwoTeamsDo) {
    engine::BuildScope scope;
    Make("Red").AddComponent<Team>().microbes = {&biter};
    Make("Blue").AddComponent<Team>().microbes = {&victim};
    biter.OnSkinInitialized.Invoke(&biter, nullptr);
    MoveIn();
    // The counterpart of the one-team case: the full 10 lands, so the team check does not simply
    // block everything.
    EXPECT_FLOAT_EQ(victimHealth().Health(), 90.0f);
}

TEST_F(BiteRoad, TheSameColliderIsHitOnceWithinTheWindowAndAgainAfterIt) {
    MoveIn();
    // Leaving and coming back takes 0.08 s, far inside the 1 s window, so the second contact
    // neither hurts nor counts.
    MoveOut();
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 90.0f) << "touched twice within 1 s, hit once";
    EXPECT_EQ(enters, 1) << "an ignored collider is no contact at all";
    // The victim leaves before the wait so that the next MoveIn is a fresh contact; this dealer
    // hits on entering.
    MoveOut();
    SecondsPass(1.0f);
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 80.0f) << "after 1 s it hits again";
}

TEST_F(BiteRoad, ADealerSwitchedOffInsideItsWindowHitsAgainLater) {
    MoveIn();
    MoveOut();
    biter.places[0].item->gameObject().SetActive(false);
    // The wait outlasts the 1 s window while the dealer is inactive, so the window's end must not
    // depend on the dealer being active at that moment.
    SecondsPass(1.5f);
    biter.places[0].item->gameObject().SetActive(true);
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 80.0f) << "the window ended while the pooled dealer was off";
}

TEST_F(BiteRoad, AWindowOfZeroIgnoresAHitColliderForGood) {
    // Zero means a window without an end, not no window: the second contact 5 s later still does
    // nothing.
    jaws().ignoringAfterDamageTime = 0.0f;
    MoveIn();
    MoveOut();
    SecondsPass(5.0f);
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 90.0f);
}

TEST_F(BiteRoad, ScriptedChanceDecidesEachContactAndEveryContactIsAnnounced) {
    foundationtest::ScriptedDraws draws;
    jaws().useChance = true;
    jaws().damageChance = 0.25f;
    // A window of 0.1 s with a wait of 0.2 s after each contact keeps the window from swallowing
    // any of the four.
    jaws().ignoringAfterDamageTime = 0.1f;
    // A draw equal to the chance still hits, so 0.25 and 0.0 each take 10 and leave 80, while the
    // two misses still raise OnEnter.
    for (double draw : {0.25, 0.26, 0.0, 1.0}) {
        draws.Push(draw);
        MoveIn();
        MoveOut();
        SecondsPass(0.2f);
    }
    EXPECT_EQ(draws.Pending(), 0u) << "one draw per contact";
    EXPECT_FLOAT_EQ(victimHealth().Health(), 80.0f) << "draws 0.25 and 0 hit, 0.26 and 1 miss";
    EXPECT_EQ(enters, 4);
}

TEST_F(BiteRoad, SeededChanceHitsAboutAsOftenAsItSays) {
    jaws().useChance = true;
    jaws().damageChance = 0.25f;
    // Even if all 200 contacts hit, the loss would be 20, so the victim cannot die part way. The
    // lost health divided by 0.1 then gives the number of hits.
    jaws().damage = 0.1f;
    // Shorter than the 0.04 s spent outside between contacts, so each entry counts; the check on
    // enters confirms it.
    jaws().ignoringAfterDamageTime = 0.01f;
    const int contacts = 200;
    for (int i = 0; i < contacts; ++i) {
        MoveIn();
        MoveOut();
    }
    const float hits = (100.0f - victimHealth().Health()) / 0.1f;
    EXPECT_EQ(enters, contacts);
    // The expected count is 50 with a standard deviation of about 6, so the bounds of 30 and 70
    // are more than three deviations away.
    EXPECT_GT(hits, 30.0f) << "about a quarter of 200 contacts should hit";
    EXPECT_LT(hits, 70.0f) << "about a quarter of 200 contacts should hit";
}

TEST_F(BiteRoad, ATaggedChanceIsRaisedThroughTheOwnersTaggedMultipliers) {
    Damagable& dealer = jaws();
    dealer.useChance = true;
    dealer.damageChance = 0.25f;
    dealer.damageChance.tags = {"Bite", "Chance"};
    dealer.RegisterTAPs(&biter.gameObject());
    // A multiplier of 1.0 adds one whole base value: 0.25 x (1 + 1) = 0.5. Sharing one tag,
    // Chance, is enough for it to apply, and after unregistering it no longer counts although the
    // owner still has it.
    biter.GetComponent<TAPOwner>()->AddMultiplier(1.0f, {"Chance"});
    EXPECT_FLOAT_EQ(dealer.damageChance.Value(), 0.5f);
    dealer.UnRegisterTAPs(&biter.gameObject());
    EXPECT_FLOAT_EQ(dealer.damageChance.Value(), 0.25f);
}

TEST_F(BiteRoad, ClosingSpeedAddsItsBonus) {
    auto& tracker = biter.gameObject().AddComponent<MovingTracker>();
    jaws().speedParameters = {0.1f, &tracker};
    victim.transform().SetPosition(
        {2.55f, 0.0f, 0.0f});  // its edge at 1.55: reached once the biter passes 0.25
    Frames(1);
    // The jaws reach 1.3, 1.5, 1.7 and 1.9 in turn, so they first pass the edge at 1.55 on the
    // third move, when the biter has already been moving at a steady speed.
    for (int i = 0; i <= 3; ++i) {
        biter.transform().SetPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
        Frames(1);
    }
    // A closing displacement of 0.2 in a step of 0.02: 10 + 10 x (0.2 / 0.02 x 0.1).
    EXPECT_NEAR(victimHealth().Health(), 80.0f, 1e-3f);
}

TEST_F(BiteRoad, AVictimMovingAlongTakesOnlyTheClosingShare) {
    auto& tracker = biter.gameObject().AddComponent<MovingTracker>();
    victim.gameObject().AddComponent<MovingTracker>();
    jaws().speedParameters = {0.1f, &tracker};
    // The gap closes by only 0.1 a frame: the jaws reach 1.7 against an edge at 1.75 on the third
    // move and 1.9 against 1.85 on the last, which is the contact. The closing speed is 0.1 / 0.02
    // = 5, so the damage is 10 + 10 x (5 x 0.1) = 15.
    for (int i = 0; i <= 3; ++i) {
        biter.transform().SetPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
        victim.transform().SetPosition({2.55f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_NEAR(victimHealth().Health(), 85.0f, 1e-3f)
        << "a closing displacement of 0.1 doubles half as much";
}

TEST_F(BiteRoad, AStayDealerTakesItsDamagePerSecondFromEveryVictimInside) {
    jaws().damageMode = DamageMode::Stay;
    jaws().damage = 5.0f;
    // Wide jaws (radius 1 around x = 1) that two bodies can touch without touching each other.
    static_cast<engine::CircleCollider2D*>(biter.places[0].item->registeredColliders[0].Get())
        ->SetRadius(1.0f);
    // This body is about 1.84 from the jaws' centre at (1, 0), inside the combined radius of 2,
    // and about 2.16 from the victim at (2.6, 0), so the two bodies do not push each other.
    Microbe& second = MakeMicrobe("Second", {.physics = true, .position = {1.4f, 1.8f}});
    victim.transform().SetPosition({2.6f, 0.0f, 0.0f});
    Frames(2);
    ASSERT_EQ(jaws().stayVictims().size(), 2u);
    const float before = victimHealth().Health();
    const float secondBefore = Health(second).Health();
    SecondsPass(2.0f);
    // 5 a second for 2 s is 10 for each victim, not shared between them. One frame is worth 0.1,
    // so the tolerance allows for two frames either way.
    EXPECT_NEAR(before - victimHealth().Health(), 10.0f, 0.2f);
    EXPECT_NEAR(secondBefore - Health(second).Health(), 10.0f, 0.2f);
    MoveOut();
    const float left = victimHealth().Health();
    SecondsPass(1.0f);
    EXPECT_FLOAT_EQ(victimHealth().Health(), left) << "a victim that left takes nothing";
    // Only one exit is counted, as the second body is still inside.
    EXPECT_EQ(exits, 1);
}

TEST_F(BiteRoad, AVictimDyingInsideAStayDealerLeavesItsList) {
    jaws().damageMode = DamageMode::Stay;
    jaws().damage = 50.0f;
    // Taken before the contact, so the dealer's own death listener shows up as a difference if it
    // is left behind.
    const size_t ownListeners = victimHealth().OnDeath.GetListenerCount();  // the victim's microbe
    MoveIn();
    // At 50 a second the 100 health is gone after 2 s; the extra half second shows that health
    // stops at 0 and the victim has left the list.
    SecondsPass(2.5f);
    EXPECT_FLOAT_EQ(victimHealth().Health(), 0.0f);
    EXPECT_TRUE(jaws().stayVictims().empty());
    EXPECT_EQ(victimHealth().OnDeath.GetListenerCount(), ownListeners) << "the dealer stopped listening";
}

TEST_F(BiteRoad, AStayDealerSwitchedOffForgetsItsVictims) {
    jaws().damageMode = DamageMode::Stay;
    jaws().damage = 5.0f;
    engine::GameObject& item = biter.places[0].item->gameObject();
    struct Way {
        const char* name;
        std::function<void(bool)> switchOn;
    };
    // A switched-off dealer hears no exit, so a victim that leaves meanwhile must not stay listed.
    for (const Way& way : {Way{"with its object", [&item](bool on) { item.SetActive(on); }},
                           Way{"alone", [this](bool on) { jaws().SetEnabled(on); }}}) {
        MoveIn();
        ASSERT_EQ(jaws().stayVictims().size(), 1u) << way.name;
        way.switchOn(false);
        // The victim leaves while the dealer is off, so a stale entry would go on hurting it from
        // x = 6 once the dealer is back on.
        MoveOut();
        way.switchOn(true);
        const float hp = victimHealth().Health();
        SecondsPass(1.0f);
        EXPECT_FLOAT_EQ(victimHealth().Health(), hp)
            << "a dealer switched off " << way.name << " must not hurt a victim far away";
    }
}

// The update pass leaves a dealer out while it has nobody to hurt, and only then.
TEST_F(BiteRoad, AStayDealerIsUpdatedExactlyWhileAVictimIsListed) {
    jaws().damageMode = DamageMode::Stay;
    jaws().damage = 5.0f;
    // Checks the idle flag and the list together: a flag stuck on idle would stop the damage, and
    // one stuck off would cost an update for nothing.
    auto expectIdle = [this](bool idle, const char* when) {
        EXPECT_EQ(jaws().updateIdle(), idle) << when;
        EXPECT_EQ(jaws().stayVictims().empty(), idle) << when;
    };
    expectIdle(true, "before any contact");
    MoveIn();
    expectIdle(false, "with a victim inside");
    const float hp = victimHealth().Health();
    Frames(5);
    EXPECT_LT(victimHealth().Health(), hp) << "a listed victim is hurt every frame";
    MoveOut();
    expectIdle(true, "after the victim left");
    MoveIn();
    // The victim is still physically inside here, and no frame runs before the check, so the flag
    // has to change with the list itself.
    jaws().RemoveStayInjurable(&victimHealth());
    expectIdle(true, "the moment its last victim is taken off the list");
    MoveOut();
    MoveIn();
    jaws().SetEnabled(false);
    expectIdle(true, "switched off");
    jaws().SetEnabled(true);
    // The victim goes out and in again so that a new contact puts it back on the list after the
    // dealer was switched off.
    MoveOut();
    MoveIn();
    expectIdle(false, "with the victim back");
    engine::Destroy(victim.gameObject());
    Frames(2);
    expectIdle(true, "once the victim inside was destroyed");
}

TEST_F(BiteRoad, AStayDealerSkipsADisabledBody) {
    jaws().damageMode = DamageMode::Stay;
    // Disabled before the contact, so the body must be turned away at entry and never reach the
    // list.
    victimHealth().SetEnabled(false);
    MoveIn();
    EXPECT_TRUE(jaws().stayVictims().empty());
}

TEST_F(BiteRoad, ExitDealersAnnounceBothEndsAndNeverHit) {
    jaws().damageMode = DamageMode::Exit;
    MoveIn();
    MoveOut();
    // Full health after both ends of the contact: this mode raises the two events without dealing
    // damage.
    EXPECT_FLOAT_EQ(victimHealth().Health(), 100.0f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(BiteRoad, OnlyTargetTaggedCollidersCount) {
    // The tag is read from the object that carries the collider; with this one the contact is
    // neither a hit nor an enter.
    victim.gameObject().tag = "Food";
    MoveIn();
    EXPECT_FLOAT_EQ(victimHealth().Health(), 100.0f);
    EXPECT_EQ(enters, 0);
}

TEST_F(BiteRoad, ASolidCollisionTransferredToTheDealerBitesLikeATrigger) {
    Damagable& dealer = jaws();
    // Built by hand and passed in directly, so the bodies need not touch; the victim is still at x
    // = 6.
    engine::Collision2D collision(victim.collider, biter.collider, nullptr, nullptr, {}, {});
    dealer.TransferFromCollision(collision);
    EXPECT_FLOAT_EQ(victimHealth().Health(), 90.0f);
    dealer.SetEnabled(false);
    victim.transform().SetPosition({20.0f, 0.0f, 0.0f});
    // Longer than the 1 s ignoring window, so only the disabled state can be what stops the second
    // transfer.
    SecondsPass(1.5f);
    dealer.TransferFromCollision(collision);
    EXPECT_FLOAT_EQ(victimHealth().Health(), 90.0f) << "a disabled dealer transfers nothing";
}

TEST_F(BiteRoad, ATrackingDealerReportsTheHitsOfItsParts) {
    Damagable& dealer = jaws();
    auto& reporter = Make("Reporter").AddComponent<Damagable>();
    std::vector<float> reported;
    reporter.OnDamaged.AddListener([&](Injurable*, float received, float) { reported.push_back(received); });
    // The reporter never touches the victim itself; the 10 it reports comes through the tracked
    // dealer's OnDamaged.
    reporter.AddTrackingDamagable(&dealer);
    MoveIn();
    EXPECT_EQ(reported, std::vector<float>{10.0f});
    engine::Destroy(reporter.gameObject());
    // The frame lets the destruction take effect before the listeners are counted.
    Frames(1);
    EXPECT_EQ(dealer.OnDamaged.GetListenerCount(), 0u) << "the tracking ended with the reporter";
}

// Adds what a visible wound needs: a strike point on the jaws, a colour on the victim and a
// spawner listening to the victim's health.
class StrikeEffects : public BiteRoad {
protected:
    void SetUp() override {
        BiteRoad::SetUp();
        auto& point = Make("StrikePoint", &biter.places[0].item->transform());
        // The item's local up points out of the biter, so 0.3 up lands at world x = 1.3, the tip
        // of the jaws.
        point.transform().SetLocalPosition({0.0f, 0.3f, 0.0f});
        jaws().strikePoint = &point.transform();
        auto& color = victim.gameObject().AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
        color.ApplyColor(engine::Color::HSVToRGB(0.0f, 0.8f, 1.0f));
        victim.colorSetting = &color;
        spawn = &victim.gameObject().AddComponent<Zorv::Mechanics::DamageSpawn>();
        spawn->injurable = &victimHealth();
        spawn->spawn.push_back({{engine::Template(
            "Blood", [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); })}});
        Frames(1);
    }
    Zorv::Mechanics::DamageSpawn* spawn = nullptr;
};

TEST_F(StrikeEffects, AnEffectAppearsAtTheStrikePointSizedByTheWoundAndFollowsTheVictim) {
    // Starts at 50 so that the bite leaves 40, which gives a scale of (2 - 0.4) x 0.5 = 0.8. The
    // lower the health, the larger the effect.
    victimHealth().Health(50.0f);
    MoveIn();
    engine::GameObject* blood = engine::GameObject::Find("Blood");
    ASSERT_NE(blood, nullptr) << "the hit spawned no effect";
    // The strike point is at x 1.3; the victim's centre at 2.2: an eighth of the way back in.
    EXPECT_NEAR(blood->transform().position().x, 1.3f + 0.125f * 0.9f, 1e-4f);
    EXPECT_NEAR(blood->transform().up().x, -1.0f, 1e-4f) << "pointing out of the body through the point";
    EXPECT_NEAR(blood->transform().localScale().x, (2.0f - 40.0f / 100.0f) * 0.5f, 1e-4f);
    auto* follower = blood->GetComponent<FollowingTarget>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->target.Get(), &victim.transform());
    EXPECT_TRUE(follower->local);
    EXPECT_FLOAT_EQ(follower->speed, 10.0f);
    const engine::Color tint = blood->GetComponent<engine::ParticleSystem>()->startColor();
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(tint, h, s, v);
    EXPECT_NEAR(s, 0.4f, 1e-3f) << "the victim's saturation halved";
    EXPECT_FLOAT_EQ(tint.a, 0.75f);
    // Moved sideways after the hit, so an effect that was merely placed in the world would stay at
    // y = 0.
    victim.transform().SetPosition({2.2f, 3.0f, 0.0f});
    SecondsPass(2.0f);
    EXPECT_NEAR(blood->transform().position().y, 3.0f, 0.05f) << "the effect keeps to the victim";
}

TEST_F(StrikeEffects, TheSpawnStopsListeningWhenDestroyed) {
    const size_t listening = victimHealth().OnStrike.GetListenerCount();
    // Destroys the component and not its object, so the victim's health is still there to count.
    // One listener fewer means it removed its own and left the others.
    engine::Destroy(*spawn);
    Frames(1);
    EXPECT_EQ(victimHealth().OnStrike.GetListenerCount(), listening - 1);
}

// Bytes from the first of the given members of one object to the end of the last.
template <class Owner, class... Members>
size_t Span(const Owner& owner, const Members&... members) {
    // Offsets are measured from the owner's address, and whatever lies between the members counts
    // too. Members at 8 (4 bytes long) and 24 (8 bytes long) give 32 - 8 = 24, in whatever order
    // they are passed.
    const auto* base = reinterpret_cast<const char*>(&owner);
    size_t first = SIZE_MAX;
    size_t end = 0;
    auto take = [&](const auto& member) {
        const auto at = static_cast<size_t>(reinterpret_cast<const char*>(&member) - base);
        first = std::min(first, at);
        end = std::max(end, at + sizeof member);
    };
    (take(members), ...);
    return end - first;
}

// Puts victims on a dealer's list directly, without colliders or contacts, so the order of the
// list is known exactly.
class StayWalk : public MicrobeTest {};

// A hit may change the dealer's list (a victim dying leaves it, a listener switches the dealer
// off): that frame still hits exactly the victims listed when it began, from the last one back.
TEST_F(StayWalk, AHitThatChangesTheListLeavesTheRestOfThatFramesWalkAsItBegan) {
    // The change runs inside the first OnDamaged call, while the dealer is still walking its list.
    // In the first case the list 0, 1, 2 becomes 1, 3, so the next frame hits 3 and then 1.
    struct Case {
        const char* name;
        std::function<void(Damagable&, const std::vector<Injurable*>&)> duringFirstHit;
        std::vector<int> nextFrame;  // who the next frame hits, by index into the bodies
    };
    const Case cases[] = {
        {"the first taken off, one added, the one just hit taken off",
         [](Damagable& dealer, const std::vector<Injurable*>& bodies) {
             dealer.RemoveStayInjurable(bodies[0]);
             dealer.AddStayInjurable(bodies[3]);
             dealer.RemoveStayInjurable(bodies[2]);
         },
         {3, 1}},
        {"the dealer switched off",
         [](Damagable& dealer, const std::vector<Injurable*>&) { dealer.SetEnabled(false); },
         {}},
    };
    for (const Case& c : cases) {
        auto& dealer = Make("Dealer").AddComponent<Damagable>();
        dealer.damageMode = DamageMode::Stay;
        dealer.damage = 1.0f;
        std::vector<Injurable*> bodies;
        // The fourth body starts off the list; it is there for the first case to add in the middle
        // of the walk.
        for (int i = 0; i < 4; ++i) bodies.push_back(&Health(MakeMicrobe("Body")));
        for (int i = 0; i < 3; ++i) dealer.AddStayInjurable(bodies[i]);
        std::vector<Injurable*> hit;
        dealer.OnDamaged.AddListener([&](Injurable* target, float, float) {
            hit.push_back(target);
            if (hit.size() == 1) c.duringFirstHit(dealer, bodies);
        });
        Step();
        // Body 0 is still hit although it was taken off during the first hit, and body 3 is not
        // hit although it was added.
        EXPECT_EQ(hit, (std::vector<Injurable*>{bodies[2], bodies[1], bodies[0]})) << c.name;
        // Clearing also arms the change again for the next frame's first hit. By then bodies 0 and
        // 2 are off the list already, so the expected hits stay the same.
        hit.clear();
        Step();
        std::vector<Injurable*> expected;
        for (int i : c.nextFrame) expected.push_back(bodies[static_cast<size_t>(i)]);
        EXPECT_EQ(hit, expected) << c.name << ", the next frame";
        // The listener refers to locals of this pass, so it is removed before they go out of
        // scope.
        dealer.OnDamaged.RemoveAllListeners();
        engine::Destroy(dealer.gameObject());
    }
}

// Guards the order in which the fields are declared: a large member placed among the ones below
// can push a span over its limit.
class HitPathLayout : public MicrobeTest {};

// A match hurts thousands of bodies a frame: what each hit reads stays within few cache lines.
TEST_F(HitPathLayout, WhatEveryHitReadsSitsTogether) {
    constexpr size_t kLine = 64;
    auto& dealer = Make("Dealer").AddComponent<Damagable>();
    // At most 192 bytes from the first of these fields to the end of the last. This limits their
    // spread, not how they fall on line boundaries.
    EXPECT_LE(Span(dealer, dealer.damage, dealer.damageMode, dealer.OnDamage, dealer.OnDamaged,
                   dealer.damageTags, dealer.strikePoint),
              3 * kLine);
    auto& body = Make("Body").AddComponent<Injurable>();
    EXPECT_LE(Span(body, body.damageResistance, body.OnHPChanged, body.OnDamaged, body.OnStrike), 2 * kLine);
}

}  // namespace
