#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/physics/target_joint2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "foundation/physical_events.h"
#include "microbe/attraction.h"
#include "microbe/cutouted.h"
#include "microbe/damage_by_hp.h"
#include "microbe/jaws.h"
#include "microbe/needle.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using engine::Vector2;
using microbetest::MicrobeTest;
using Zorv::Mechanics::Damagable;
using Zorv::Mechanics::Injurable;
using Zorv::Mechanics::Physics::Interactions::Attraction;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using Zorv::Microbes::Items::Mechanics::DamageByHP;
using Zorv::Microbes::Items::Mechanics::Jaws;

constexpr float kStep = 0.02f;  // one frame is one fixed step

// A biter at the origin with jaws on its front place (the trigger reaches x = 1.3), their
// contact signal wired to the grab as the item templates wire it. Victims of radius 1
// stand at x = 2.2, inside the jaws and clear of the biter's body.
class JawsTest : public MicrobeTest {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        Item& item = Attach(biter, JawsItem(), 0);
        jaws = item.GetComponent<Jaws>();
        ASSERT_NE(jaws, nullptr);
        Step(1, kStep);
    }
    static engine::Template JawsItem() {
        const engine::Template plain = ItemTemplate("Jaws");
        return engine::Template("Jaws", [plain](engine::GameObject& root) {
            plain.Build(root);
            auto& item = *root.GetComponent<Item>();
            auto& jaws = root.AddComponent<Jaws>();
            jaws.item = &item;
            jaws.regeneratingDamagable = item.damagables[0];
            jaws.feedDamageMultiplier = 0.3f;
            jaws.feedDamageMultiplier.tags = {"Feed"};
            auto& contact = root.AddComponent<Extensions::Events::PhysicalEvents>();
            contact.targetTags = {"Injurable"};
            contact.OnTriggerEnterEvent.AddListener(&jaws, &Jaws::OnCatched);
        });
    }
    Microbe& Victim(const std::string& name, Vector2 at = {2.2f, 0.0f}) {
        return MakeMicrobe(name, {.physics = true, .position = at, .places = 0});
    }
    static engine::Rigidbody2D* BodyOf(Microbe& m) { return m.GetComponent<engine::Rigidbody2D>(); }
    Damagable& dealer() { return *jaws->regeneratingDamagable; }
    void Seconds(float seconds) { StepSeconds(seconds, kStep); }

    Microbe& biter = MakeMicrobe("Biter", {.physics = true, .places = 1});
    Jaws* jaws = nullptr;
};

struct Feeding {
    const char* name;
    float biterHP;
    float resistance;  // the victim's
    bool biterAlive;
    float expected;
};

class JawsFeeding : public JawsTest, public ::testing::WithParamInterface<Feeding> {};

TEST_P(JawsFeeding, ABiteHealsTheBiterByItsShareOfTheDamageDealt) {
    const Feeding c = GetParam();
    Microbe& victim = Victim("Victim", {6.0f, 0.0f});
    Health(victim).damageResistance = c.resistance;
    Health(biter).SetHealth(c.biterHP);
    if (!c.biterAlive) Health(biter).SetEnabled(false);
    dealer().Damage(&Health(victim), 20.0f);
    EXPECT_FLOAT_EQ(Health(biter).Health(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bites, JawsFeeding,
                         ::testing::Values(Feeding{"TwentyHealsSix", 50.0f, 1.0f, true, 56.0f},
                                           Feeding{"NeverAboveTheMaximum", 97.0f, 1.0f, true, 100.0f},
                                           Feeding{"OnlyWhatTheResistanceLetThrough", 50.0f, 1.5f, true,
                                                   53.0f},
                                           Feeding{"ADeadBiterIsNotHealed", 40.0f, 1.0f, false, 40.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(JawsTest, TheFeedingShareIsATaggedParameterOfTheOwner) {
    biter.GetComponent<TAPOwner>()->AddMultiplier(0.5f, {"Feed"});
    EXPECT_FLOAT_EQ(jaws->feedDamageMultiplier.Value(), 0.45f);
}

TEST_F(JawsTest, AContactGrabsTheBittenBodyForTheCatchTimeWithEachSidesOwnForce) {
    Microbe& victim = Victim("Victim");
    Step(2, kStep);
    Attraction* grab = jaws->Grab();
    ASSERT_NE(grab, nullptr) << "the contact grabbed";
    EXPECT_EQ(grab->gameObject().name, "Biter<=(A)=>Victim");
    EXPECT_EQ(grab->Point1()->Rigidbody(), BodyOf(biter));
    EXPECT_EQ(grab->Point2()->Rigidbody(), BodyOf(victim));
    EXPECT_FLOAT_EQ(grab->MaxForce1(), 50.0f);
    EXPECT_FLOAT_EQ(grab->MaxForce2(), 25.0f);
    engine::Ref<Attraction> first = grab;

    jaws->OnCatched(victim.collider.Get());
    EXPECT_EQ(jaws->Grab(), first.Get()) << "a contact during a grab starts no other";
    Seconds(0.45f);
    EXPECT_TRUE(first.IsAlive());
    Seconds(0.1f);
    EXPECT_FALSE(first.IsAlive()) << "the grab ends after 0.5 s";
    EXPECT_TRUE(BodyOf(victim)->GetComponents<engine::TargetJoint2D>().empty());

    jaws->OnCatched(victim.collider.Get());
    ASSERT_NE(jaws->Grab(), nullptr) << "after it, a contact grabs again";
    EXPECT_NE(jaws->Grab(), first.Get());
}

TEST_F(JawsTest, AGrabCutShortByItsVictimLeavesTheNextOneItsFullTime) {
    Microbe& first = Victim("First");
    Step(2, kStep);
    ASSERT_NE(jaws->Grab(), nullptr);
    Seconds(0.2f);
    first.gameObject().SetActive(false);
    Step(1, kStep);
    ASSERT_EQ(jaws->Grab(), nullptr) << "the grab went with its victim";
    Microbe& second = Victim("Second", {2.1f, 0.5f});
    Step(2, kStep);
    engine::Ref<Attraction> grab = jaws->Grab();
    ASSERT_TRUE(grab.IsAlive());
    EXPECT_EQ(grab->Point2()->Rigidbody(), BodyOf(second));
    Seconds(0.4f);  // past where the first grab's timer would have ended it
    EXPECT_TRUE(grab.IsAlive());
    Seconds(0.15f);
    EXPECT_FALSE(grab.IsAlive());
}

TEST_F(JawsTest, TheBittenAnchorIsTheJawsPlaceInTheTouchedCollidersSpace) {
    engine::GameObject& victim = Make("Victim");
    victim.tag = "Injurable";
    victim.transform().SetPosition({1.0f, 0.0f, 0.0f});
    victim.AddComponent<engine::Rigidbody2D>();
    engine::GameObject& lobe = Make("Lobe", &victim.transform());
    lobe.tag = "Injurable";
    lobe.transform().SetLocalPosition({0.5f, 1.0f, 0.0f});
    auto& collider = lobe.AddComponent<engine::CircleCollider2D>();
    jaws->OnCatched(&collider);
    ASSERT_NE(jaws->Grab(), nullptr);
    const Vector2 anchor = jaws->Grab()->Point2()->Anchor();
    EXPECT_NEAR(anchor.x, 1.0f - 1.5f, 1e-5f);
    EXPECT_NEAR(anchor.y, -1.0f, 1e-5f);
}

TEST_F(JawsTest, AColliderWithoutABodyIsNotGrabbed) {
    engine::GameObject& wall = Make("Wall");
    auto& collider = wall.AddComponent<engine::CircleCollider2D>();
    jaws->OnCatched(&collider);
    EXPECT_EQ(jaws->Grab(), nullptr);
}

TEST_F(JawsTest, SwitchingTheJawsOffLetsGo) {
    Victim("Victim");
    Step(2, kStep);
    engine::Ref<Attraction> grab = jaws->Grab();
    ASSERT_TRUE(grab.IsAlive());
    jaws->SetEnabled(false);
    Step(1, kStep);
    EXPECT_FALSE(grab.IsAlive());
}

// A needle item on a microbe at half health, its blood picture hidden beside it.
class NeedleTest : public MicrobeTest {
protected:
    void SetUp() override {
        Item& item = Attach(owner, ItemTemplate("Needle"), 0);
        Build(item);
        Step();
        Health(owner).SetHealth(50.0f);
    }
    void Build(Item& item) {
        engine::BuildScope scope;
        engine::GameObject& picture = Make("Blood", &item.transform());
        picture.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
        auto& sprite = picture.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite("roundedbox");
        sprite.SetSize({0.2f, 0.6f});
        sprite.SetColor({0.8f, 0.1f, 0.1f, 1.0f});
        origin = &picture.AddComponent<Cutouted>();
        origin->renderer = &sprite;
        picture.SetActive(false);
        needle = &item.gameObject().AddComponent<Needle>();
        needle->item = &item;
        needle->damagable = item.damagables[0];
        needle->bloodOrigin = origin;
        needle->fillTime = 0.5f;
        needle->feedPercent = 0.5f;
        needle->feedPercent.tags = {"Suck"};
    }

    Microbe& owner = MakeMicrobe("Owner", {.places = 1});
    Cutouted* origin = nullptr;
    Needle* needle = nullptr;
};

TEST_F(NeedleTest, FeedingEveryFrameHealsTheShareOfTheDamagePerSecond) {
    needle->damagable->damage = 4.0f;
    for (int frame = 0; frame < 45; ++frame) {
        Step();
        needle->Feed();
    }
    EXPECT_NEAR(Health(owner).Health(), 52.0f, 1e-3f) << "0.5 x 4 HP a second";
    Health(owner).SetEnabled(false);
    Step();
    needle->Feed();
    EXPECT_NEAR(Health(owner).Health(), 52.0f, 1e-3f) << "nothing while the health is off";
}

TEST_F(NeedleTest, FillShowsACopyOfTheBloodThatFillsAndClearDrainsItAndRemovesIt) {
    origin->SetTop(0.3f);
    needle->Fill();
    engine::Ref<Cutouted> blood = needle->currentBlood;
    ASSERT_TRUE(blood.IsAlive());
    EXPECT_NE(blood.Get(), origin);
    EXPECT_TRUE(blood->gameObject().activeSelf());
    EXPECT_EQ(blood->transform().parent(), origin->transform().parent());
    EXPECT_EQ(blood->transform().localPosition(), origin->transform().localPosition());
    EXPECT_FLOAT_EQ(blood->Bottom(), 1.0f) << "empty at first";
    EXPECT_FLOAT_EQ(blood->Top(), 0.3f) << "the copy starts from the picture's material";
    StepSeconds(0.25f);
    EXPECT_GT(blood->Bottom(), 0.0f);
    EXPECT_LT(blood->Bottom(), 1.0f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(blood->Bottom(), 0.0f) << "full after the fill time";
    EXPECT_FALSE(origin->gameObject().activeSelf()) << "the picture itself stays hidden";
    EXPECT_FLOAT_EQ(origin->Bottom(), 0.0f) << "and untouched";

    needle->Clear();
    EXPECT_FALSE(needle->currentBlood.IsAlive()) << "forgotten at once";
    ASSERT_TRUE(blood.IsAlive()) << "but still draining";
    StepSeconds(0.25f);
    EXPECT_GT(blood->Top(), 0.0f);
    EXPECT_LT(blood->Top(), 0.3f);
    StepSeconds(0.3f);
    EXPECT_FALSE(blood.IsAlive()) << "removed after the fill time";
}

TEST_F(NeedleTest, AFillWhileBloodShowsClearsItFirst) {
    needle->Fill();
    engine::Ref<Cutouted> first = needle->currentBlood;
    needle->Fill();
    ASSERT_TRUE(needle->currentBlood.IsAlive());
    EXPECT_NE(needle->currentBlood.Get(), first.Get());
    StepSeconds(0.55f);
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(needle->currentBlood.IsAlive());
    needle->Clear();
    needle->Clear();
    StepSeconds(0.55f);
    EXPECT_EQ(origin->transform().parent()->childCount(), 1) << "only the hidden picture is left";
}

TEST_F(NeedleTest, TheFeedingShareIsATaggedParameterOfTheOwner) {
    owner.GetComponent<TAPOwner>()->AddMultiplier(1.0f, {"Suck"});
    EXPECT_FLOAT_EQ(needle->feedPercent.Value(), 1.0f);
}

class DamageByHPTest : public MicrobeTest {
protected:
    void SetUp() override {
        Health(owner).Init();
        Health(owner).SetMaxHealth(200.0f);
        item = &Attach(owner, ItemTemplate("Club", 2), 0);
        growth = &item->gameObject().AddComponent<DamageByHP>();
        growth->item = item;
        growth->damagables = item->damagables;
        growth->multiplier = 0.1f;
    }
    float Base(size_t i) const { return item->damagables[i]->damage.BaseValue(); }

    Microbe& owner = MakeMicrobe("Owner", {.places = 1});
    Item* item = nullptr;
    DamageByHP* growth = nullptr;
};

TEST_F(DamageByHPTest, OnTheFirstFrameEachListedDealerGainsTheShareOfTheMaximumHP) {
    Step();
    EXPECT_FLOAT_EQ(Base(0), 30.0f) << "10 + 0.1 x 200";
    EXPECT_FLOAT_EQ(Base(1), 30.0f);
}

TEST_F(DamageByHPTest, EachApplyAddsAgain) {
    Step();
    growth->Apply();
    EXPECT_FLOAT_EQ(Base(0), 50.0f);
}

TEST_F(DamageByHPTest, AnItemWithoutAnOwnerChangesNothing) {
    growth->item = nullptr;
    Step();
    EXPECT_FLOAT_EQ(Base(0), 10.0f);
}

}  // namespace
