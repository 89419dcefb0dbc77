#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "microbe/injurable.h"
#include "tests/support/headless.h"

namespace {

using Zorv::Mechanics::Injurable;

// A body with a health component, initialised, and a record of its signals.
class InjurableTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        body.SetInitialHealth(100.0f);
        body.OnDamaged.AddListener([this](Injurable*, float received, float hp) {
            events.push_back("Damaged " + Num(received) + " " + Num(hp));
        });
        body.OnCriticalDamaged.AddListener([this](Injurable*, float received, float hp) {
            events.push_back("Critical " + Num(received) + " " + Num(hp));
        });
        body.OnDeath.AddListener(
            [this](Injurable*, float total) { events.push_back("Death " + Num(total)); });
        Step();
    }

    static std::string Num(float v) { return engine::Format("{0}", v); }
    static TaggedAdvancedParameter Resistance(float value, std::vector<std::string> tags) {
        TaggedAdvancedParameter resistance(value);
        resistance.tags = std::move(tags);
        return resistance;
    }

    engine::GameObject& object = Make("Body");
    Injurable& body = object.AddComponent<Injurable>();
    std::vector<std::string> events;
};

TEST_F(InjurableTest, StartsFullAtItsEditorSetHealth) {
    EXPECT_FLOAT_EQ(body.Health(), 100.0f);
    EXPECT_FLOAT_EQ(body.MaxHealth(), 100.0f);
}

TEST_F(InjurableTest, AHitLowersHPAndTheKillingHitReportsTheWholeDamage) {
    body.Damage(30.0f);
    EXPECT_FLOAT_EQ(body.Health(), 70.0f);
    body.Damage(100.0f);
    EXPECT_FLOAT_EQ(body.Health(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Damaged 30 70", "Death 100"}))
        << "death carries the damage received plus the HP left, not the 70 actually lost";
}

TEST_F(InjurableTest, ADeadBodyTakesNothingAndRaisesNothingButTheStrike) {
    body.Damage(100.0f);
    events.clear();
    int strikes = 0;
    float struck = -1.0f;
    body.OnStrike.AddListener([&](Injurable*, float received, float, engine::Transform*) {
        ++strikes;
        struck = received;
    });
    Injurable* target = nullptr;
    float received = -1.0f, hp = -1.0f;
    body.Damage(10.0f, target, received, hp, {}, &object.transform());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(target, &body);
    EXPECT_FLOAT_EQ(received, 0.0f);
    EXPECT_EQ(strikes, 1);
    EXPECT_FLOAT_EQ(struck, 0.0f);
}

struct ResistanceCase {
    const char* name;
    float damageResistance;
    std::vector<float> specialValues;  // each on the tags {"Bite", "Sharp"}
    std::vector<std::string> hitTags;
    float expectedHP;  // after a hit of 50 on 100
};

class DamageThroughResistances : public InjurableTest,
                                 public ::testing::WithParamInterface<ResistanceCase> {};

TEST_P(DamageThroughResistances, HitIsScaledByTheResistanceFactor) {
    const ResistanceCase& row = GetParam();
    body.damageResistance = row.damageResistance;
    for (float v : row.specialValues) body.specialResistances.push_back(Resistance(v, {"Bite", "Sharp"}));
    Injurable* target = nullptr;
    float received = 0.0f, hp = 0.0f;
    body.Damage(50.0f, target, received, hp, row.hitTags, nullptr);
    EXPECT_NEAR(body.Health(), row.expectedHP, 1e-4f) << row.name;
    EXPECT_NEAR(received, 100.0f - row.expectedHP, 1e-4f) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamageThroughResistances,
    ::testing::Values(ResistanceCase{"Neutral", 1.0f, {}, {}, 50.0f},
                      ResistanceCase{"DefenceTakesEightyPercent", 1.2f, {}, {}, 60.0f},
                      ResistanceCase{"MatchingSpecialAddsFiftyPercent", 1.2f, {1.5f}, {"Bite"}, 85.0f},
                      ResistanceCase{"SpecialNeedsAllHitTags", 1.0f, {1.5f}, {"Bite", "Fire"}, 50.0f},
                      ResistanceCase{"UntaggedHitIgnoresSpecials", 1.0f, {1.5f}, {}, 50.0f},
                      ResistanceCase{"SpecialsAddUp", 1.0f, {1.25f, 1.25f}, {"Sharp"}, 75.0f},
                      ResistanceCase{"FullReductionIsImmune", 1.5f, {1.6f}, {"Bite"}, 100.0f},
                      ResistanceCase{"BelowOneTakesMore", 0.8f, {}, {}, 40.0f}),
    [](const ::testing::TestParamInfo<ResistanceCase>& row) { return std::string(row.param.name); });

TEST_F(InjurableTest, ACriticalHitIsAnnouncedBeforeTheDamage) {
    Injurable* target = nullptr;
    float received = 0.0f, hp = 0.0f;
    body.Damage(20.0f, target, received, hp, {"Critical"}, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Critical 20 80", "Damaged 20 80"}));
    events.clear();
    body.Damage(500.0f, target, received, hp, {"Critical"}, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Critical 500 0", "Death 500"}));
}

TEST_F(InjurableTest, ADisabledBodyEvaluatesHitsWithoutLosingHP) {
    body.SetEnabled(false);
    body.Damage(150.0f);
    EXPECT_FLOAT_EQ(body.Health(), 100.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Damaged 150 100"})) << "no death while the HP stays";
    body.Health(10.0f);
    EXPECT_FLOAT_EQ(body.Health(), 100.0f) << "the property does nothing while disabled";
    body.SetHealth(10.0f);
    EXPECT_FLOAT_EQ(body.Health(), 10.0f) << "SetHealth skips the enabled test";
}

TEST_F(InjurableTest, AutoDieEnablesTheBodyAndDealsItsHPThroughTheResistances) {
    body.SetEnabled(false);
    body.AutoDie();
    EXPECT_TRUE(body.enabled());
    EXPECT_FLOAT_EQ(body.Health(), 0.0f);
    EXPECT_EQ(events.back(), "Death 100");

    body.ResetInjurable();
    body.damageResistance = 1.5f;
    body.AutoDie();
    EXPECT_FLOAT_EQ(body.Health(), 50.0f) << "a resistant body survives its own HP as damage";
}

TEST_F(InjurableTest, HealthIsClampedAndAnnounced) {
    std::vector<float> announced;
    body.OnHPChanged.AddListener([&](float hp) { announced.push_back(hp); });
    body.Health(150.0f);
    body.Health(-5.0f);
    EXPECT_EQ(announced, (std::vector<float>{100.0f, 0.0f}));
}

TEST_F(InjurableTest, ALowerMaximumLeavesHPAboveItUntilTheNextChange) {
    body.SetMaxHealth(60.0f);
    EXPECT_FLOAT_EQ(body.Health(), 100.0f);
    body.Damage(10.0f);
    EXPECT_FLOAT_EQ(body.Health(), 60.0f) << "90 clamped to the new maximum";
}

TEST_F(InjurableTest, LowHPIsBelowAQuarter) {
    body.Health(24.0f);
    EXPECT_TRUE(body.LowHP());
    body.Health(25.0f);
    EXPECT_FALSE(body.LowHP());
}

TEST_F(InjurableTest, RegenerationAddsItsShareOfTheMaximumPerSecondAndStopsAtIt) {
    body.SetMaxHealth(200.0f);
    body.Health(100.0f);
    body.AddRegenerationPercent(0.02f);
    StepSeconds(2.0f, 0.02f);
    EXPECT_NEAR(body.Health(), 108.0f, 0.1f) << "4 HP a second";
    StepSeconds(40.0f, 0.02f);
    EXPECT_FLOAT_EQ(body.Health(), 200.0f);
}

TEST_F(InjurableTest, ADeadBodyDoesNotRegenerateBackToLife) {
    body.AddRegenerationPercent(0.5f);
    body.Damage(100.0f);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(body.Health(), 0.0f);
    body.Damage(10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Death 100"})) << "one death only";
}

TEST_F(InjurableTest, ADisabledBodyDoesNotRegenerate) {
    body.Health(50.0f);
    body.AddRegenerationPercent(0.5f);
    body.SetEnabled(false);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(body.Health(), 50.0f);
}

TEST_F(InjurableTest, ResetInjurableAfterADelayRevivesTheBody) {
    body.Damage(100.0f);
    body.SetEnabled(false);
    body.ResetInjurable(1.0f);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(body.Health(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_TRUE(body.enabled());
    EXPECT_FLOAT_EQ(body.Health(), 100.0f);
    body.Damage(100.0f);
    EXPECT_EQ(events.back(), "Death 100") << "the revived body can die again";
}

TEST_F(InjurableTest, MaximumBeforeInitialisationIsUnboundedAndInitKeepsTheRaisedHP) {
    engine::GameObject& other = Make("Fresh");
    Injurable* fresh = nullptr;
    {
        engine::BuildScope scope;
        fresh = &other.AddComponent<Injurable>();
    }
    fresh->SetInitialHealth(100.0f);
    fresh->SetMaxHealth(fresh->MaxHealth() + 20.0f);
    fresh->Health(fresh->Health() + 20.0f);
    fresh->Init();
    fresh->Init();
    EXPECT_FLOAT_EQ(fresh->MaxHealth(), 120.0f) << "raising before or after Init gives the same";
    EXPECT_FLOAT_EQ(fresh->Health(), 120.0f);
}

}  // namespace
