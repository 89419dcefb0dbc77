/*
 * Exercises timed effects on microbes: damage, slowdowns, refreshing, ending early, and the zones
 * that hand effects out on touch. The Influences tests put an effect straight onto a victim, while
 * the Stings tests go through a zone on another microbe's item. In both, the effect registers with
 * the microbe it sits on, changes its health or speed as time is stepped, and takes its changes
 * back when it ends. Time advances in frames of kDt, so effects and zones need a step to start
 * working, and expected values allow for a frame or so of drift.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "engine/time/time.h"
#include "microbe/influence.h"
#include "microbe/influence_zone.h"
#include "microbe/team.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Mechanics::Influences::InfluenceData;
using Zorv::Mechanics::Influences::InfluenceMode;
using Zorv::Mechanics::Influences::MicrobeInfluence;
using Zorv::Mechanics::Influences::MicrobeInfluenceChance;
using Zorv::Mechanics::Influences::MicrobeInfluenceData;
using Zorv::Mechanics::Influences::MicrobeInfluenceParameter;
using Zorv::Mechanics::Influences::MicrobeInfluenceZone;
using Zorv::Mechanics::Teams::Team;
using Zorv::Microbes::Microbe;

constexpr float kDt = 0.02f;

// The slowdown is added to a speed multiplier of 1, so -0.4 leaves 0.6. A slow of 0 adds no
// changer, which leaves a plain poison.
std::shared_ptr<MicrobeInfluenceData> Poison(float perSecond, float seconds, float slow = 0.0f) {
    auto data = std::make_shared<MicrobeInfluenceData>();
    data->mode = InfluenceMode::Permanent;
    data->parameter = MicrobeInfluenceParameter::Health;
    data->value = perSecond;
    data->time = seconds;
    if (slow != 0.0f) {
        MicrobeParameterChanger changer;
        changer.parameter = MicrobeParameter::Speed;
        changer.valueMultiplier = slow;
        data->additionalParameterChangers.push_back(changer);
    }
    return data;
}

class Influences : public MicrobeTest {
protected:
    void SetUp() override {
        victim.OnInfluenceRegistered.AddListener([this](MicrobeInfluence*) { ++registered; });
        victim.OnInfluenceUnRegistered.AddListener([this](MicrobeInfluence*) { ++unregistered; });
        // Gives the victim a frame of its own before a test puts an effect on it.
        Step(1, kDt);
    }
    // The run ends after the fixture: its effects must not report to it then.
    void TearDown() override {
        victim.OnInfluenceRegistered.RemoveAllListeners();
        victim.OnInfluenceUnRegistered.RemoveAllListeners();
    }
    // Adds a new effect component on each call, without the zone's check for a running effect that
    // could be refreshed.
    MicrobeInfluence& Put(std::shared_ptr<MicrobeInfluenceData> data, Microbe& on) {
        auto& influence = on.gameObject().AddComponent<MicrobeInfluence>();
        influence.SetData(std::move(data));
        return influence;
    }
    size_t Effects(const Microbe& on) const { return on.GetComponents<MicrobeInfluence>().size(); }
    void Run(float seconds) { StepSeconds(seconds, kDt); }

    Microbe& victim = MakeMicrobe("Victim");
    int registered = 0;
    int unregistered = 0;
};

TEST_F(Influences, APermanentPoisonHurtsByItsValuePerSecondForItsTimeThenGoes) {
    // The effect destroys itself when its time is up, so it is held by a Ref that can be asked
    // whether it is still alive.
    engine::Ref<MicrobeInfluence> poison = &Put(Poison(4.0f, 3.0f), victim);
    int hits = 0;
    float reported = 0.0f;
    poison->OnDamaged.AddListener([&](Injurable* target, float received, float) {
        EXPECT_EQ(target, victim.mainInjuring.Get());
        ++hits;
        reported += received;
    });
    Run(1.5f);
    EXPECT_NEAR(poison->time, 1.5f, 2 * kDt) << "the icon reads the time left";
    Run(2.0f);
    // 4 per second for 3 seconds takes 12 of the 100 HP. The margin covers a frame or two, each
    // worth 0.08.
    EXPECT_NEAR(Health(victim).Health(), 100.0f - 12.0f, 0.2f);
    EXPECT_NEAR(reported, 12.0f, 0.2f);
    // 3 s in frames of 0.02 s makes 150 hits.
    EXPECT_NEAR(hits, 150, 2) << "one hit every frame of its three seconds";
    EXPECT_FALSE(poison.IsAlive());
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(unregistered, 1);
}

TEST_F(Influences, NewDataOnARunningEffectActsFromTheNextTick) {
    MicrobeInfluence& effect = Put(Poison(4.0f, 3.0f), victim);
    Run(1.0f);
    float before = Health(victim).Health();
    EXPECT_NEAR(before, 96.0f, 0.2f);
    effect.SetData(Poison(20.0f, 3.0f));
    Run(0.5f);
    // 20 per second for half a second is 10. The margin of 0.5 covers one frame at this strength,
    // 0.4.
    EXPECT_NEAR(Health(victim).Health(), before - 10.0f, 0.5f) << "the new data's strength";
    auto speed = Poison(50.0f, 3.0f);
    // The value stays at 50, so if it were still dealt as damage, 25 HP would be missing after
    // half a second.
    speed->parameter = MicrobeInfluenceParameter::Speed;
    effect.SetData(speed);
    before = Health(victim).Health();
    Run(0.5f);
    EXPECT_EQ(Health(victim).Health(), before) << "an effect on speed hurts nothing";
    effect.SetData(Poison(30.0f, 3.0f));
    Run(0.5f);
    EXPECT_NEAR(Health(victim).Health(), before - 15.0f, 0.5f);
    // The base type, not MicrobeInfluenceData: the running effect has to accept it and stop
    // hurting.
    auto plain = std::make_shared<InfluenceData>();
    plain->mode = InfluenceMode::Permanent;
    plain->value = 50.0f;
    plain->time = 3.0f;
    effect.SetData(plain);
    before = Health(victim).Health();
    Run(0.5f);
    EXPECT_EQ(Health(victim).Health(), before) << "plain data is no microbe's effect";
    EXPECT_EQ(Effects(victim), 1u) << "and runs on for its time";
}

TEST_F(Influences, AOnceEffectDealsItsWholeValueOnceAfterItsDelayAndGoes) {
    auto data = Poison(25.0f, 3.0f);
    // In this mode the value is a single hit of 25, not 25 per second. With a delay of 1 s nothing
    // has happened at 0.9 s, and the hit has landed by 1.1 s.
    data->mode = InfluenceMode::Once;
    data->delay = 1.0f;
    engine::Ref<MicrobeInfluence> sting = &Put(data, victim);
    int hits = 0;
    sting->OnDamaged.AddListener([&hits](Injurable*, float, float) { ++hits; });
    Run(0.9f);
    EXPECT_EQ(Health(victim).Health(), 100.0f);
    Run(0.2f);
    EXPECT_EQ(Health(victim).Health(), 75.0f);
    EXPECT_EQ(hits, 1);
    Run(1.0f);
    EXPECT_FALSE(sting.IsAlive());
    EXPECT_EQ(Health(victim).Health(), 75.0f);
}

TEST_F(Influences, TheVictimsResistanceReducesThePoison) {
    Health(victim).damageResistance = 1.5f;
    Put(Poison(10.0f, 1.0f), victim);
    Run(1.5f);
    // 10 per second for one second would take 10 HP; only 5 arrive.
    EXPECT_NEAR(Health(victim).Health(), 95.0f, 0.2f) << "half the damage through a resistance of 1.5";
}

TEST_F(Influences, SpeedAndAbstractEffectsDealNoDamage) {
    for (auto parameter : {MicrobeInfluenceParameter::Speed, MicrobeInfluenceParameter::Abstract}) {
        auto data = Poison(10.0f, 1.0f);
        data->parameter = parameter;
        // Both effects run on the victim side by side, and either would cost 10 HP if it dealt its
        // value.
        Put(data, victim);
    }
    Run(1.5f);
    EXPECT_EQ(Health(victim).Health(), 100.0f);
}

TEST_F(Influences, TheExtraChangesApplyWhileTheEffectLasts) {
    Put(Poison(0.0f, 1.0f, -0.4f), victim);
    // The slowdown is applied once the effect has had a frame, so the multiplier is read after a
    // step.
    Step(1, kDt);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 0.6f);
    ASSERT_EQ(victim.Influences().size(), 1u);
    Run(1.1f);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 1.0f);
    EXPECT_TRUE(victim.Influences().empty());
}

TEST_F(Influences, RegisteringTwiceOrUnregisteringAStrangerChangesNothing) {
    MicrobeInfluence& slow = Put(Poison(0.0f, 5.0f, -0.4f), victim);
    Step(1, kDt);
    // Applying the changes a second time would bring the speed down to 0.2.
    victim.RegisterInfluence(&slow);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 0.6f);
    MicrobeInfluence& other = Put(Poison(0.0f, 5.0f, -0.2f), MakeMicrobe("Other"));
    // This effect belongs to another microbe. Taking back its -0.2 here would wrongly lift the
    // victim from 0.6 to 0.8.
    victim.UnRegisterInfluence(&other);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 0.6f);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(unregistered, 0);
}

TEST_F(Influences, ARefreshWithTheSameDataResetsTheTimeWithoutDrift) {
    auto data = Poison(0.0f, 2.0f, -0.4f);
    MicrobeInfluence& slow = Put(data, victim);
    Run(1.5f);
    // Refreshed at 1.5 s with 2 s to run, the effect now ends at 3.5 s. It is therefore still
    // there at 3.0 s and gone at 3.6 s.
    slow.SetData(data);
    EXPECT_FLOAT_EQ(slow.time, 2.0f);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 0.6f);
    Run(1.5f);
    EXPECT_EQ(Effects(victim), 1u) << "refreshed: still running after its first time is up";
    Run(0.6f);
    EXPECT_EQ(Effects(victim), 0u);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 1.0f);
    // A refresh keeps the same effect registered, so listeners hear of it once.
    EXPECT_EQ(registered, 1);
}

TEST_F(Influences, ARefreshWithOtherDataSwapsTheOldChangesForTheNew) {
    MicrobeInfluence& effect = Put(Poison(0.0f, 2.0f, -0.4f), victim);
    Step(1, kDt);
    effect.SetData(Poison(0.0f, 2.0f, -0.2f));
    // The old -0.4 has to be taken back before the new -0.2 is added. With both in place the speed
    // would be 0.4.
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 0.8f);
    Run(2.5f);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 1.0f) << "neither slowdown may stay behind";
}

TEST_F(Influences, SwitchingTheMicrobeOffEndsItsEffects) {
    engine::Ref<MicrobeInfluence> slow = &Put(Poison(5.0f, 10.0f, -0.4f), victim);
    Run(1.0f);
    // Switching the object off ends the effect for good: it had 9 s left, yet switching the
    // microbe on again must not resume it.
    victim.gameObject().SetActive(false);
    Step(1, kDt);
    EXPECT_FALSE(slow.IsAlive());
    EXPECT_EQ(unregistered, 1);
    victim.gameObject().SetActive(true);
    const float hp = Health(victim).Health();
    Run(1.0f);
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 1.0f);
    EXPECT_EQ(Health(victim).Health(), hp);
}

TEST_F(Influences, DisablingAnEffectEndsIt) {
    engine::Ref<MicrobeInfluence> slow = &Put(Poison(0.0f, 10.0f, -0.4f), victim);
    Run(1.0f);
    slow->SetEnabled(false);
    // The slowdown is undone within the SetEnabled call, whereas the component itself is gone only
    // after the next step.
    EXPECT_FLOAT_EQ(victim.SpeedMultiplier(), 1.0f);
    Step(1, kDt);
    EXPECT_FALSE(slow.IsAlive());
    EXPECT_EQ(unregistered, 1);
}

TEST_F(Influences, AnEffectOnAnObjectWithoutAMicrobeRunsOutHarmlessly) {
    engine::GameObject& rock = Make("Rock");
    auto& influence = rock.AddComponent<MicrobeInfluence>();
    // With no microbe to hurt or slow, the effect still has to count down its half second and
    // remove itself.
    influence.SetData(Poison(5.0f, 0.5f, -0.4f));
    engine::Ref<MicrobeInfluence> kept = &influence;
    Run(1.0f);
    EXPECT_FALSE(kept.IsAlive());
}

// The numbers are indices into the three objects the test creates, and same is the answer expected
// when mine is asked about theirs.
struct KeysCase {
    const char* name;
    std::vector<int> mine;
    std::vector<int> theirs;
    bool same;
};

class SameKeys : public testsupport::HeadlessTest, public ::testing::WithParamInterface<KeysCase> {};

// The comparison runs one way: {1} matches {0, 1, 2} because its one key is found there, while {0,
// 2} fails against {0, 1} for want of 2. An empty list therefore matches whatever it is compared
// with.
TEST_P(SameKeys, EveryKeyOfOneMustBeAmongTheOthers) {
    std::vector<engine::GameObject*> objects{&Make("A"), &Make("B"), &Make("C")};
    InfluenceData mine;
    InfluenceData theirs;
    for (int i : GetParam().mine) mine.keys.emplace_back(objects[static_cast<size_t>(i)]);
    for (int i : GetParam().theirs) theirs.keys.emplace_back(objects[static_cast<size_t>(i)]);
    EXPECT_EQ(mine.HasSameKeys(theirs), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(Influences, SameKeys,
                         ::testing::Values(KeysCase{"NoKeysMatchAnything", {}, {0, 1}, true},
                                           KeysCase{"NoKeysMatchNoKeys", {}, {}, true},
                                           KeysCase{"TheSameKeys", {0, 1}, {1, 0}, true},
                                           KeysCase{"AFewOfTheirs", {1}, {0, 1, 2}, true},
                                           KeysCase{"OneMissing", {0, 2}, {0, 1}, false},
                                           KeysCase{"KeysAgainstNone", {0}, {}, false}),
                         [](const ::testing::TestParamInfo<KeysCase>& test) {
                             return std::string(test.param.name);
                         });

// A stinger with a sting item whose zone poisons and slows what it touches.
class Stings : public Influences {
protected:
    void SetUp() override {
        // The base set-up must stay in, as it attaches the listeners that count the victim's
        // registrations.
        Influences::SetUp();
        stingItem = &Attach(stinger, ItemTemplate("Sting"), 0);
        zone = &Zone(*stingItem, Poison(4.0f, 3.0f, -0.4f));
        // Lets the zone run its first frame, in which it takes its owner as a key, before a test
        // touches anything.
        Step(1, kDt);
    }
    // The fields are filled in right after the component is added and before the next step, since
    // the zone sets itself up from them on its first frame.
    MicrobeInfluenceZone& Zone(Zorv::Microbes::Items::Item& item,
                               std::shared_ptr<MicrobeInfluenceData> data) {
        auto& made = item.gameObject().AddComponent<MicrobeInfluenceZone>();
        made.data = std::move(data);
        made.targetTags = {"Injurable"};
        made.holder = &item;
        // Ties the zone to the item's own damage dealers, so the poison's hits are also reported
        // through them.
        made.targetDamagables = item.damagables;
        return made;
    }
    // Calls the trigger handler directly, so a touch needs no overlap or physics step and happens
    // exactly when a test asks for it.
    void Touch(MicrobeInfluenceZone& by, Microbe& touched) { by.OnTriggerEnter2D(*touched.collider); }

    // Stinger and body start 10 units apart, which keeps real contacts from adding stings of their
    // own.
    Microbe& stinger = MakeMicrobe("Stinger", {.physics = true, .position = {-5.0f, 0.0f}});
    // Usable after SetUp has attached the item and until that item is cleared.
    Zorv::Mechanics::Damagable* dealer() const { return stingItem->damagables[0].Get(); }
    Microbe& body = MakeMicrobe("Body", {.physics = true, .position = {5.0f, 0.0f}});
    Zorv::Microbes::Items::Item* stingItem = nullptr;
    MicrobeInfluenceZone* zone = nullptr;
};

TEST_F(Stings, ATouchPoisonsAndSlowsTheVictim) {
    Touch(*zone, body);
    Step(1, kDt);
    ASSERT_EQ(Effects(body), 1u);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 0.6f);
    Run(3.5f);
    EXPECT_NEAR(Health(body).Health(), 88.0f, 0.2f);
    EXPECT_EQ(Effects(body), 0u);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 1.0f);
}

TEST_F(Stings, ASecondStingRefreshesTheEffectInsteadOfAddingOne) {
    int shown = 0;
    body.OnInfluenceRegistered.AddListener([&shown](MicrobeInfluence*) { ++shown; });
    Touch(*zone, body);
    Run(2.0f);
    Touch(*zone, body);
    // Checked at once, without a step: the second touch must have found the running effect and put
    // its time back to 3 s.
    ASSERT_EQ(Effects(body), 1u);
    EXPECT_FLOAT_EQ(body.GetComponent<MicrobeInfluence>()->time, 3.0f);
    // 4.5 s after the first sting the effect would long be over without the refresh. With it the
    // end comes at 5 s, before the last check at 5.5 s.
    Run(2.5f);
    EXPECT_EQ(Effects(body), 1u) << "refreshed to its full time";
    Run(1.0f);
    EXPECT_EQ(Effects(body), 0u);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 1.0f);
}

TEST_F(Stings, AStingInTheFrameAnEffectEndsStartsANewOne) {
    Touch(*zone, body);
    Step(1, kDt);
    // Until the frame ends, the destroyed effect still sits on the body. A touch that refreshed it
    // would be lost along with it.
    engine::Destroy(body.GetComponent<MicrobeInfluence>());  // as at the end of its time
    Touch(*zone, body);
    Step(1, kDt);
    ASSERT_EQ(Effects(body), 1u);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 0.6f);
}

TEST_F(Stings, StingsOfTwoOwnersStack) {
    Microbe& second = MakeMicrobe("Second Stinger", {.physics = true, .position = {0.0f, 8.0f}});
    auto& secondItem = Attach(second, ItemTemplate("Sting"), 0);
    MicrobeInfluenceZone& other = Zone(secondItem, Poison(4.0f, 3.0f, -0.4f));
    Step(1, kDt);
    Touch(*zone, body);
    Touch(other, body);
    Step(1, kDt);
    EXPECT_EQ(Effects(body), 2u);
    // Slowdowns add up: 1 - 0.4 - 0.4 = 0.2, where multiplying would give 0.36. The poisons also
    // add, 12 + 12 = 24 HP.
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 0.2f);
    Run(3.5f);
    EXPECT_NEAR(Health(body).Health(), 76.0f, 0.4f);
    EXPECT_FLOAT_EQ(body.SpeedMultiplier(), 1.0f);
}

TEST_F(Stings, TheZoneTagsItsOwnerAndKeepsOffItsBody) {
    ASSERT_EQ(zone->data->keys.size(), 1u);
    // The key is the owning microbe, which sets the stings of one owner apart from those of
    // another.
    EXPECT_EQ(zone->data->keys[0].Get(), &stinger);

    // A zone with a trigger of its own, which the item does not know of.
    engine::GameObject& part = Make("Sting Zone", &stingItem->transform());
    auto& trigger = part.AddComponent<engine::CircleCollider2D>();
    trigger.SetIsTrigger(true);
    auto& own = part.AddComponent<MicrobeInfluenceZone>();
    own.holder = stingItem;
    own.tagMe = false;
    // The zone reads holder and tagMe in this frame, so both had to be set beforehand.
    Step(1, kDt);
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*stinger.collider, trigger));
    EXPECT_TRUE(own.data->keys.empty()) << "without tagMe the owner is no key";
}

TEST_F(Stings, TheOwnersTalentsRaiseThePoisonAndTheZoneGivesThemBack) {
    // Registered on the zone's first frame, so a zone of its own with the tags set first.
    auto& item = Attach(stinger, ItemTemplate("Sting"), 1);
    auto data = Poison(4.0f, 3.0f);
    data->value.tags = {"Poison"};
    data->time.tags = {"PoisonTime"};
    MicrobeInfluenceZone& tagged = Zone(item, data);
    tagged.chance.tags = {"PoisonChance"};
    Step(1, kDt);
    auto* owner = stinger.GetComponent<TAPOwner>();
    // Multipliers add to 1: the poison becomes 4 x 1.5 = 6 and its time 3 x 2 = 6. The chance
    // reaches 1.5 and is not capped at 1.
    owner->AddMultiplier(0.5f, {"Poison"});
    owner->AddMultiplier(1.0f, {"PoisonTime"});
    EXPECT_FLOAT_EQ(data->value.Value(), 6.0f);
    EXPECT_FLOAT_EQ(data->time.Value(), 6.0f);
    owner->AddMultiplier(0.5f, {"PoisonChance"});
    EXPECT_FLOAT_EQ(tagged.chance.Value(), 1.5f);
    engine::Destroy(&item.gameObject());
    Step(1, kDt);
    // The test's own shared pointer keeps the data alive, so its value can be read after the zone
    // is gone.
    EXPECT_FLOAT_EQ(data->value.Value(), 4.0f) << "a destroyed zone gives its parameters back";
}

TEST_F(Stings, OnlyTargetTagsAndMicrobesAreStung) {
    // The body does not carry this tag, so the touch must be ignored.
    zone->targetTags = {"Food"};
    Touch(*zone, body);
    Step(1, kDt);
    EXPECT_EQ(Effects(body), 0u);
}

TEST_F(Stings, TheStingsHitsCountAsTheItemsHitsWhileTheItemLasts) {
    int relayed = 0;
    dealer()->OnDamaged.AddListener([&relayed](Injurable*, float, float) { ++relayed; });
    Touch(*zone, body);
    Run(0.5f);
    // Half a second holds about 25 frames with one hit each, so 20 leaves room for the start.
    EXPECT_GT(relayed, 20);
    stingItem->Clear();
    Step(2, kDt);
    Run(0.5f);  // the dealer is gone; the poison goes on without it
    // About 1 s of the poison's 3 s has passed, so it must still be running without its dealer.
    EXPECT_EQ(Effects(body), 1u);
}

TEST_F(Stings, AFriendIsNeverStung) {
    {
        engine::BuildScope scope;
        auto& team = Make("Team").AddComponent<Team>();
        // Both microbes are put on the team inside the build scope, before the skin event below is
        // raised.
        team.microbes = {&stinger, &body};
    }
    stinger.OnSkinInitialized.Invoke(&stinger, nullptr);
    Step(1, kDt);
    // Repeated touches, so that a sting that got through just some of the time would be likely to
    // show.
    for (int i = 0; i < 20; ++i) Touch(*zone, body);
    Step(1, kDt);
    EXPECT_EQ(Effects(body), 0u);
}

TEST_F(Stings, AChanceStingsAboutThatShareOfTouches) {
    zone->baseChance = 0.3f;
    // baseChance is taken over when a zone is created, and this one already exists, so the
    // multiplier has to be set by hand as well.
    zone->chance.SetMultiplier(0.3f);
    int stung = 0;
    for (int i = 0; i < 200; ++i) {
        Touch(*zone, body);
        if (auto* effect = body.GetComponent<MicrobeInfluence>()) {
            ++stung;
            // Ends the effect so that the next touch starts from none. Left running, it would be
            // found again and counted for touches that did not sting.
            engine::Destroy(effect);
        }
        Step(1, kDt);
    }
    // 200 touches at 0.3 average 60 stings with a standard deviation of about 6.5, so the limits
    // lie some three deviations out.
    EXPECT_GT(stung, 40);
    EXPECT_LT(stung, 80);
}

TEST_F(Stings, TheChanceTakesItsBaseChanceAsMultiplierAtCreation) {
    auto& item = Attach(stinger, ItemTemplate("Sting"), 1);
    engine::GameObject& holder = item.gameObject();
    // Holds back the new zone's start until baseChance is set. On an active object the zone would
    // start with the default chance instead.
    holder.SetActive(false);
    auto& made = holder.AddComponent<MicrobeInfluenceZone>();
    made.baseChance = 0.25f;
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(made.chance.Value(), 0.25f);
}

TEST_F(Stings, AnInfluenceChanceRegistersWithItsBaseChance) {
    MicrobeInfluenceChance chance;
    chance.SetBaseValue(1.0f);
    chance.tags = {"Sting"};
    chance.baseChance = 0.3f;
    chance.Init(&stinger.gameObject());
    EXPECT_FLOAT_EQ(chance.Value(), 0.3f);
    stinger.GetComponent<TAPOwner>()->AddMultiplier(0.2f, {"Sting"});
    // The talent's 0.2 is added to the base chance, 0.3 + 0.2 = 0.5, and does not scale it to
    // 0.36.
    EXPECT_FLOAT_EQ(chance.Value(), 0.5f);
    // The chance is a local variable and the owner outlives it, so it has to be unregistered
    // before it goes out of scope.
    stinger.GetComponent<TAPOwner>()->UnRegister(chance);
}

}  // namespace
