#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "foundation/color_setting.h"
#include "foundation/progress_bar.h"
#include "microbe/get_microbe_rigidbody.h"
#include "microbe/item_point.h"
#include "microbe/microbe_detector.h"
#include "microbe/skill.h"
#include "microbe/skill_item_point.h"
#include "tests/microbe/microbe_fixture.h"
#include "world/microbe_hp_showing.h"

namespace {

using microbetest::MicrobeTest;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using Zorv::Microbes::Items::ItemPoint;
using Zorv::Microbes::Items::ItemPointMode;
using Zorv::Microbes::Items::ItemPointPurpose;

// Every one of the ten parameters as the body shows it, to compare before and after.
struct Snapshot {
    float speed, understeer, stabilization, defence, vision, damage, maxHealth, health, visibility,
        regeneration, hpVision;
    static Snapshot Of(Microbe& m) {
        return {m.SpeedMultiplier(),
                m.UndersteerMultiplier(),
                m.StabilizationMultiplier(),
                m.mainInjuring->damageResistance,
                m.VisionMultiplier(),
                m.DamageMultiplier(),
                m.mainInjuring->MaxHealth(),
                m.mainInjuring->Health(),
                m.StoredVisibilityMultiplier(),
                m.mainInjuring->RegenerationPercent(),
                m.StoredHPVisibilityMultiplier()};
    }
};

void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& when) {
    EXPECT_NEAR(a.speed, b.speed, 1e-5f) << when << ": speed";
    EXPECT_NEAR(a.understeer, b.understeer, 1e-5f) << when << ": understeer";
    EXPECT_NEAR(a.stabilization, b.stabilization, 1e-5f) << when << ": stabilization";
    EXPECT_NEAR(a.defence, b.defence, 1e-5f) << when << ": defence";
    EXPECT_NEAR(a.vision, b.vision, 1e-5f) << when << ": vision";
    EXPECT_NEAR(a.damage, b.damage, 1e-5f) << when << ": damage";
    EXPECT_NEAR(a.maxHealth, b.maxHealth, 1e-3f) << when << ": maximum HP";
    EXPECT_NEAR(a.health, b.health, 1e-3f) << when << ": HP";
    EXPECT_NEAR(a.visibility, b.visibility, 1e-5f) << when << ": visibility";
    EXPECT_NEAR(a.regeneration, b.regeneration, 1e-5f) << when << ": regeneration";
    EXPECT_NEAR(a.hpVision, b.hpVision, 1e-5f) << when << ": HP vision";
}

std::vector<MicrobeParameterChanger> EveryParameter(float v) {
    std::vector<MicrobeParameterChanger> all;
    for (int p = 0; p <= static_cast<int>(MicrobeParameter::HPVision); ++p) {
        MicrobeParameterChanger changer;
        changer.parameter = static_cast<MicrobeParameter>(p);
        changer.valueMultiplier = v;
        all.push_back(changer);
    }
    return all;
}

class Items : public MicrobeTest {
protected:
    void SetUp() override {
        // Visibility floors are lifted on the first change; start above them.
        microbe.SetHPVisibilityMultiplier(1.0f);
        Step();
    }
    Microbe& microbe = MakeMicrobe("Microbe", {.physics = true});
};

TEST_F(Items, AttachingPlacesTheItemOnItsSlotFacingOutward) {
    Item& item = Attach(microbe, ItemTemplate("Jaws"), 1);
    EXPECT_EQ(microbe.places[1].item.Get(), &item);
    EXPECT_EQ(item.transform().parent(), microbe.places[1].place.Get());
    EXPECT_NEAR(item.transform().position().x, -1.0f, 1e-5f) << "place 1 is at the back";
    EXPECT_NEAR(item.transform().up().x, -1.0f, 1e-5f) << "its up axis is the slot's right axis reversed";
    EXPECT_EQ(item.transform().localScale(), engine::Vector3::one());
    EXPECT_EQ(item.microbe.Get(), &microbe);
    ASSERT_EQ(microbe.attachedItems.size(), 1u);
    EXPECT_EQ(microbe.attachedItems[0].Get(), &item);
}

TEST_F(Items, AttachingArmsTheDealersWithTheOwnersBodyAndDamage) {
    microbe.SetDamageMultiplier(1.5f);
    Item& item = Attach(microbe, ItemTemplate("Spikes", 2), 0);
    for (const auto& dealer : item.damagables) {
        EXPECT_FLOAT_EQ(dealer->damage.Value(), 15.0f);
        ASSERT_EQ(dealer->ignoredColliders.size(), 1u);
        EXPECT_EQ(dealer->ignoredColliders[0].Get(), microbe.collider.Get());
    }
}

TEST_F(Items, TheAttachmentColourPaintsTheItemAndTheMicrobeRecolorsItsItems) {
    engine::Template painted("Painted", [](engine::GameObject& root) {
        auto& item = root.AddComponent<Item>();
        item.colorSetting = &root.AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
    });
    Item& item = *engine::Instantiate(painted).GetComponent<Item>();
    auto attachment = std::make_shared<Zorv::Microbes::Skins::ItemAttachment>();
    attachment->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    item.Initialize(microbe, microbe.places[0], attachment);
    EXPECT_EQ(item.colorSetting->GetColor(), attachment->color);
    item.SetAlpha(0.5f);
    EXPECT_EQ(item.colorSetting->GetColor(), engine::Color(0.2f, 0.4f, 0.6f, 0.5f)) << "alpha alone changes";
    EXPECT_FLOAT_EQ(item.Alpha(), 0.5f);
    microbe.SetAttachmentColor(engine::Color::green(), 1);
    EXPECT_EQ(item.colorSetting->GetColor().g, 0.4f) << "place 1 holds no item";
    microbe.SetAttachmentColorAll(engine::Color::green());
    EXPECT_EQ(item.colorSetting->GetColor(), engine::Color::green());
}

TEST_F(Items, AttachedItemsAreFoundByTheirObjectName) {
    Attach(microbe, ItemTemplate("Trunk", 0), 0);
    Attach(microbe, ItemTemplate("Jaws", 0), 1);
    auto trunks = microbe.GetAllAttachedItems("Trunk");
    ASSERT_EQ(trunks.size(), 1u);
    EXPECT_EQ(trunks[0], microbe.places[0].item.Get());
    EXPECT_TRUE(microbe.GetAllAttachedItems("Tail").empty());
}

TEST_F(Items, AnItemsCollidersIgnoreItsOwnBodyAndTheOtherItems) {
    Item& front = Attach(microbe, ItemTemplate("Jaws"), 0);
    Item& back = Attach(microbe, ItemTemplate("Spikes", 2), 1);
    const auto& bodyCollider = *microbe.collider;
    EXPECT_TRUE(engine::Physics2D::GetIgnoreCollision(*back.registeredColliders[0], bodyCollider));
    EXPECT_TRUE(
        engine::Physics2D::GetIgnoreCollision(*back.registeredColliders[0], *front.registeredColliders[0]));
    EXPECT_TRUE(
        engine::Physics2D::GetIgnoreCollision(*back.registeredColliders[0], *back.registeredColliders[1]));
}

TEST_F(Items, DamageReachesEveryDealerOfEveryAttachedItem) {
    auto jaws = ItemTemplate("Jaws", 2);
    auto& front = Attach(microbe, jaws, 0);
    auto& back = Attach(microbe, jaws, 1);
    MicrobeParameterChanger changer = Changer(MicrobeParameter::Damage, 0.5f);
    changer.Do(microbe);
    for (auto* item : {&front, &back}) {
        for (const auto& dealer : item->damagables) EXPECT_FLOAT_EQ(dealer->damage.Value(), 15.0f);
    }
    changer.UnDo(microbe);
    EXPECT_FLOAT_EQ(front.damagables[1]->damage.Value(), 10.0f);
}

struct ItemRoundTrip {
    const char* name;
    float v;
    bool replaceInstead;  // take the item off by attaching another in its place
};

class AttachAndClear : public Items, public ::testing::WithParamInterface<ItemRoundTrip> {};

TEST_P(AttachAndClear, TakingTheItemOffRestoresEveryParameter) {
    const ItemRoundTrip& row = GetParam();
    Health(microbe).Health(80.0f);
    const Snapshot before = Snapshot::Of(microbe);
    Item& item = Attach(microbe, ItemTemplate("Charm", 1, EveryParameter(row.v)), 0);
    EXPECT_NE(Snapshot::Of(microbe).damage, before.damage) << row.name << ": the item changed nothing";
    if (row.replaceInstead) {
        Attach(microbe, ItemTemplate("Plain", 0), 0);
    } else {
        item.Clear();
    }
    ExpectSame(Snapshot::Of(microbe), before, row.name);
    Step();
    ExpectSame(Snapshot::Of(microbe), before, std::string(row.name) + " after the item was destroyed");
}

INSTANTIATE_TEST_SUITE_P(Table, AttachAndClear,
                         ::testing::Values(ItemRoundTrip{"Raise", 0.5f, false},
                                           ItemRoundTrip{"Lower", -0.3f, false},
                                           ItemRoundTrip{"RaiseThenReplace", 0.5f, true},
                                           ItemRoundTrip{"LowerThenReplace", -0.3f, true}),
                         [](const ::testing::TestParamInfo<ItemRoundTrip>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(Items, ReplacingAnItemUndoesTheOldOneBeforeTheNewOneApplies) {
    Item& old = Attach(microbe, ItemTemplate("Old", 1, {Changer(MicrobeParameter::Damage, 0.5f)}), 0);
    Item& fresh = Attach(microbe, ItemTemplate("New", 1, {Changer(MicrobeParameter::Damage, 0.25f)}), 0);
    EXPECT_FLOAT_EQ(microbe.DamageMultiplier(), 1.25f);
    EXPECT_EQ(microbe.places[0].item.Get(), &fresh);
    EXPECT_FALSE(old.attached());
    EXPECT_EQ(microbe.attachedItems.size(), 1u);
    Step();
    EXPECT_EQ(engine::GameObject::Find("Old"), nullptr) << "the old item is destroyed";
}

TEST_F(Items, AClearedPlaceCountsAsEmptyAtOnce) {
    Item& item = Attach(microbe, ItemTemplate("Jaws"), 0);
    item.Clear();
    EXPECT_EQ(microbe.places[0].item.Get(), nullptr);
    int dealers = 0;
    microbe.ForeachDamagable([&](Zorv::Mechanics::Damagable&) { ++dealers; });
    EXPECT_EQ(dealers, 0);
}

TEST_F(Items, AnItemDestroyedWithoutClearStillTakesBackItsChanges) {
    Item& item = Attach(microbe, ItemTemplate("Charm", 1, {Changer(MicrobeParameter::Speed, 0.5f)}), 0);
    engine::Destroy(item.gameObject());
    Step();
    EXPECT_FLOAT_EQ(microbe.SpeedMultiplier(), 1.0f);
    EXPECT_TRUE(microbe.attachedItems.empty());
}

TEST_F(Items, AMicrobeDestroyedWithItsItemsTearsDownCleanly) {
    Attach(microbe, ItemTemplate("Charm", 1, {Changer(MicrobeParameter::Speed, 0.5f)}), 0);
    engine::Destroy(microbe.gameObject());
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Charm"), nullptr);
}

TEST_F(Items, SymmetryCorrectionMirrorsAnItemFacingTheWrongSide) {
    Microbe& four = MakeMicrobe("Four", {.places = 4});
    engine::Template lefty(
        "Lefty", [](engine::GameObject& root) { root.AddComponent<Item>().symmetryCorrection = 1; });
    Item& top = Attach(four, lefty, 1);     // faces up: the body's right axis is clockwise from it
    Item& bottom = Attach(four, lefty, 3);  // faces down
    EXPECT_FLOAT_EQ(top.transform().localScale().x, -1.0f) << "a negative signed angle is mirrored";
    EXPECT_FLOAT_EQ(bottom.transform().localScale().x, 1.0f);
}

TEST_F(Items, TheItemRelaysItsOwnersHitsAndMotionModes) {
    Item& item = Attach(microbe, ItemTemplate("Tail", 0), 0);
    std::vector<std::string> heard;
    item.OnInjured.AddListener([&] { heard.push_back("Injured"); });
    item.OnMove.AddListener([&] { heard.push_back("Move"); });
    item.OnBreak.AddListener([&] { heard.push_back("Break"); });
    item.OnIdle.AddListener([&] { heard.push_back("Idle"); });
    Health(microbe).Damage(5.0f);
    microbe.motion->SetMotionMode(MotionMode::Move);
    microbe.motion->SetMotionMode(MotionMode::Break);
    microbe.motion->SetMotionMode(MotionMode::Idle);
    EXPECT_EQ(heard, (std::vector<std::string>{"Injured", "Move", "Break", "Idle"}));
    item.Clear();
    EXPECT_EQ(microbe.motion->OnMove.GetListenerCount(), 0u);
    EXPECT_EQ(Health(microbe).OnDamaged.GetListenerCount(), 0u);
}

// The relay of the owner's hits keeps its place among the hit's listeners whether or not
// anyone listens to the item, and is heard from the next hit by whoever listens then.
TEST_F(Items, TheHitRelayKeepsItsPlaceAndIsHeardByWhoeverListensToTheItem) {
    using Zorv::Mechanics::Injurable;
    std::vector<std::string> heard;
    Injurable& health = Health(microbe);
    health.OnDamaged.AddListener([&](Injurable*, float, float) { heard.push_back("before"); });
    Item& item = Attach(microbe, ItemTemplate("Tail", 0), 0);
    health.OnDamaged.AddListener([&](Injurable*, float, float) { heard.push_back("after"); });
    health.Damage(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "after"}));

    heard.clear();
    const engine::ListenerId id = item.OnInjured.AddListener([&] { heard.push_back("item"); });
    health.Damage(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"before", "item", "after"}));

    heard.clear();
    item.OnInjured.RemoveListener(id);
    health.Damage(1.0f);
    item.OnInjured.AddListener([&] { heard.push_back("again"); });
    health.Damage(1.0f);
    item.OnInjured.RemoveAllListeners();
    health.Damage(1.0f);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"before", "after", "before", "again", "after", "before", "after"}));
    EXPECT_EQ(health.OnDamaged.GetListenerCount(), 3u);
}

TEST_F(Items, CombatPowerAveragesTheAttackPowerOverAllPoints) {
    engine::Template pointed("Pointed", [](engine::GameObject& root) {
        auto& item = root.AddComponent<Item>();
        const std::vector<std::pair<float, ItemPointPurpose>> points = {{10.0f, ItemPointPurpose::Attack},
                                                                        {6.0f, ItemPointPurpose::Defence},
                                                                        {8.0f, ItemPointPurpose::Attack}};
        for (const auto& [power, purpose] : points) {
            auto& point = engine::GameObject::Create("Point", &root.transform()).AddComponent<ItemPoint>();
            point.power = power;
            point.purpose = purpose;
            point.item = &item;
            item.points.emplace_back(&point);
        }
    });
    Item& item = Attach(microbe, pointed, 0);
    Attach(microbe, ItemTemplate("Pointless", 0), 1);
    EXPECT_FLOAT_EQ(item.CombatPower(), 6.0f);
    EXPECT_FLOAT_EQ(microbe.CombatPower(), 7.0f) << "1 plus the items' powers";
}

class ItemPoints : public Items {
protected:
    ItemPoint& MakePoint(ItemPointMode mode) {
        auto& point = Make("Point").AddComponent<ItemPoint>();
        point.mode = mode;
        point.power = 10.0f;
        point.lockedPower = 2.0f;
        point.SetCountDown(4.0f);
        return point;
    }
};

TEST_F(ItemPoints, AOncePointLocksForItsCountdownAndReadsItsLockedPower) {
    ItemPoint& point = MakePoint(ItemPointMode::Once);
    point.Activate();
    EXPECT_FALSE(point.IsAvailable());
    EXPECT_FLOAT_EQ(point.Power(), 2.0f);
    StepSeconds(3.9f);
    EXPECT_FALSE(point.IsAvailable());
    StepSeconds(0.2f);
    EXPECT_TRUE(point.IsAvailable());
    EXPECT_FLOAT_EQ(point.Power(), 10.0f);
}

TEST_F(ItemPoints, APermanentPointNeverLocksOnUse) {
    ItemPoint& point = MakePoint(ItemPointMode::Permanent);
    point.Activate();
    EXPECT_TRUE(point.IsAvailable());
}

TEST_F(ItemPoints, EnablingAPointClearsItsLock) {
    ItemPoint& point = MakePoint(ItemPointMode::Once);
    point.Activate();
    point.SetEnabled(false);
    point.SetEnabled(true);
    EXPECT_TRUE(point.IsAvailable());
}

TEST_F(ItemPoints, ALockAfterEnablingLastsItsWholeCountdown) {
    ItemPoint& point = MakePoint(ItemPointMode::Once);
    point.Activate();
    StepSeconds(1.0f);
    point.SetEnabled(false);
    point.SetEnabled(true);
    StepSeconds(1.0f);
    point.Activate();
    StepSeconds(3.0f);
    EXPECT_FALSE(point.IsAvailable()) << "the lock from before enabling must not end the new one early";
    StepSeconds(1.1f);
    EXPECT_TRUE(point.IsAvailable());
}

// A skill item point on an item that provides the point's skill.
class SkillPoints : public Items {
protected:
    void SetUp() override {
        Items::SetUp();
        dash.rechargingTime = 3.0f;
        dash.activeTime = 1.0f;
        dash.requiredProviders = 1;
    }
    engine::Template Dasher(int providers) {
        return engine::Template("Dasher", [this, providers](engine::GameObject& root) {
            auto& item = root.AddComponent<Item>();
            for (int i = 0; i < providers; ++i) {
                auto provider = std::make_shared<SkillProvider>();
                provider->skillData = &dash;
                item.skillProviders.push_back(provider);
            }
            auto& point = engine::GameObject::Create("Point", &root.transform())
                              .AddComponent<Zorv::Microbes::Items::SkillItemPoint>();
            point.targetSkill = &dash;
            point.item = &item;
            item.points.emplace_back(&point);
        });
    }
    Zorv::Microbes::Items::SkillItemPoint& PointOf(Item& item) {
        return static_cast<Zorv::Microbes::Items::SkillItemPoint&>(*item.points[0]);
    }
    SkillData dash;
};

TEST_F(SkillPoints, APointWhoseSkillIsNotAvailableIsNeverAvailable) {
    dash.requiredProviders = 2;
    Item& item = Attach(microbe, Dasher(1), 0);
    Step();
    EXPECT_FALSE(PointOf(item).IsAvailable());
}

TEST_F(SkillPoints, ThePointFiresTheAppliedSkillAndLocksForItsRecharge) {
    Item& item = Attach(microbe, Dasher(1), 0);
    ASSERT_EQ(microbe.availableSkills.size(), 1u);
    microbe.ApplySkill(microbe.availableSkills[0], 0);
    Step();
    microbe.OnSkinInitialized.Invoke(&microbe,
                                     nullptr);  // the point looks the skill up once the skin is built
    auto& point = PointOf(item);
    EXPECT_FLOAT_EQ(point.CountDown(), 3.0f);
    EXPECT_TRUE(point.IsAvailable());
    point.Activate();
    EXPECT_EQ(microbe.activeSkills.size(), 1u) << "the point fired the skill";
    EXPECT_FALSE(point.IsAvailable());
    StepSeconds(3.1f);
    EXPECT_TRUE(point.IsAvailable());
}

TEST_F(SkillPoints, ThePointLocksWhoeverFiresTheSkill) {
    Item& item = Attach(microbe, Dasher(1), 0);
    microbe.ApplySkill(microbe.availableSkills[0], 2);
    Step();
    microbe.DoActionControl(2);
    EXPECT_FALSE(PointOf(item).IsAvailable()) << "fired from the slot, the point locked too";
}

TEST_F(SkillPoints, APointWaitsForTheSkinWhenTheOwnerHasNone) {
    Item& item = Attach(microbe, Dasher(1), 0);
    microbe.ApplySkill(microbe.availableSkills[0], 0);
    Step();
    EXPECT_EQ(PointOf(item).MicrobeSkill(), nullptr);
    EXPECT_EQ(microbe.OnSkinInitialized.GetListenerCount(), 1u) << "no skin yet: it waits for one";
    microbe.OnSkinInitialized.Invoke(&microbe, nullptr);
    EXPECT_EQ(PointOf(item).MicrobeSkill(), microbe.appliedSkills[0]);
    item.Clear();
    Step();
    EXPECT_EQ(microbe.OnSkinInitialized.GetListenerCount(), 0u) << "a destroyed point stops waiting";
}

TEST_F(Items, TheDetectorReportsOtherMicrobesButNeverItsOwn) {
    auto& bars = microbe.gameObject().AddComponent<UI::MicrobeHPShowing>();
    bars.original =
        engine::Template("HP Bar", [](engine::GameObject& root) { root.AddComponent<ProgressBar>(); });
    engine::Template eye("Eye", [](engine::GameObject& root) {
        auto& item = root.AddComponent<Item>();
        auto& zone = engine::GameObject::Create("Zone", &root.transform());
        auto& trigger = zone.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(3.0f);
        trigger.SetIsTrigger(true);
        zone.AddComponent<Zorv::Microbes::Items::MicrobeDetector>().item = &item;
    });
    Attach(microbe, eye, 0);
    Microbe& stranger = MakeMicrobe("Stranger", {.physics = true, .position = {20.0f, 0.0f}});
    Step(2);
    EXPECT_TRUE(bars.hPBars.empty()) << "the detector overlaps its own body";
    stranger.transform().SetPosition({4.0f, 0.0f, 0.0f});
    Step(2);
    ASSERT_EQ(bars.hPBars.size(), 1u);
    EXPECT_EQ(bars.hPBars[0]->Microbe(), &stranger);
    stranger.transform().SetPosition({20.0f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(bars.hPBars.empty()) << "a microbe leaving the zone loses its HP bar";
}

TEST_F(Items, TheOwnersRigidBodyIsHandedToTheItemOnItsFirstFrame) {
    engine::Rigidbody2D* handed = nullptr;
    engine::Template hook("Hook", [&handed](engine::GameObject& root) {
        auto& item = root.AddComponent<Item>();
        auto& getter = root.AddComponent<Zorv::Microbes::Items::GetMicrobeRigidbody>();
        getter.item = &item;
        getter.OnRigidbody2D.AddListener([&handed](engine::Rigidbody2D* body) { handed = body; });
    });
    Attach(microbe, hook, 0);
    Step();
    EXPECT_EQ(handed, microbe.GetComponent<engine::Rigidbody2D>());
}

}  // namespace
