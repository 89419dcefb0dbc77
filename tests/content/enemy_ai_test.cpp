/*
 * Runs the Play scene headless and watches how spawned enemies perceive, decide, chase, flee,
 * bite, die and revive. The fixture stores a player level, loads the scene, lets skins and brains
 * be built, and only then places one enemy and schedules its next decision. Tests shape that
 * decision through health and combat power, then step frames and read the brain's state or count
 * damage events. A second fixture changes nothing but the stored level, which changes how often
 * enemies decide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/enemy_ai.h"
#include "content/play_data.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/display.h"
#include "engine/store/preference_store.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/item.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/microbe_detector.h"
#include "tests/support/headless.h"
#include "world/ai_controller.h"
#include "world/scene_controller.h"

namespace {

using engine::Vector2;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::AIController;

// The Play scene loaded headless, with the first enemy the world spawned 4 units from the
// player, who stands still, and about to decide.
class ThinkingEnemies : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        // The level has to be stored before the scene loads. The call is virtual and is made from
        // SetUp, not from a constructor, so a derived fixture's override is the one that runs.
        BeforeLoading();
        engine::Display::UseNull({1280, 720});
        content::RegisterAll();
        engine::SceneManager::LoadScene("Play");
        Step(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
        player = MicrobeNamed("Player");
        ASSERT_NE(player, nullptr);
        ASSERT_FALSE(Enemies().empty());
        enemy = Enemies().front();
        enemy->gameObject().SetActive(true);  // it may have been spawned beyond the active area
        brain = enemy->GetComponent<AIController>();
        ASSERT_NE(brain, nullptr);
        StepSeconds(0.5f);  // the skins are built one item at a time, then the brains
        ASSERT_TRUE(brain->IsInitialized());
        // The enemy is placed only after the half second above, because a brain that was already
        // running could have moved it in the meantime.
        enemy->transform().SetPosition({4.0f, 0.0f, 0.0f});
        // The next decision sees it there, before its wander takes it elsewhere.
        brain->ReScheduleDeciding(0.0f);
    }
    // The flag is static and so outlives the scene; clearing it keeps one test's state from
    // reaching the next.
    void TearDown() override { UI::MainMenu::SceneController::sceneIsAlive = false; }
    // The stored level 10 or above: the enemies decide at the pace of the data.
    virtual void BeforeLoading() { engine::PlayerPrefs::SetInt("PlayerLevel", 10); }

    static Microbe* MicrobeNamed(const std::string& name) {
        // Null covers both a missing object and an object without a Microbe.
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<Microbe>() : nullptr;
    }
    // The enemies the world spawned, awake or asleep, in the order it spawned them.
    static std::vector<Microbe*> Enemies() {
        std::vector<Microbe*> found;
        // The argument true brings in inactive objects too, which is needed because enemies
        // outside the active area may be asleep.
        for (Microbe* microbe : engine::FindObjectsOfType<Microbe>(true)) {
            if (!microbe->isPlayer) found.push_back(microbe);
        }
        return found;
    }
    float Distance() const {
        return Vector2::Distance(enemy->transform().position(), player->transform().position());
    }
    bool Knows(const Microbe* microbe) const {
        const auto& known = brain->detectedMicrobes;
        return std::find(known.begin(), known.end(), microbe) != known.end();
    }
    bool AimsAtPlayer() const {
        const engine::Transform* target = brain->activePoint.target.Get();
        // A target may be the player's own transform or one below it in the hierarchy, such as a
        // part of its body, and both count as aiming at the player. A missing target counts as not
        // aiming.
        return target && (target == &player->transform() || target->IsChildOf(player->transform()));
    }
    void SetHealth(Microbe& microbe, float hp) {
        // Maximum and current health get the same value, so the microbe ends up at full health
        // whatever it had before.
        microbe.mainInjuring->SetMaxHealth(hp);
        microbe.mainInjuring->Health(hp);
    }
    // The combat power of the player becomes 1 + power, all of it on its first item point.
    void SetPlayerPower(float power) {
        // The flag is shared by both loops, so just the first point of the first item that has
        // points gets the power and the others are zeroed. Both fields are written on each point,
        // so neither keeps an old value.
        bool first = true;
        for (const auto& attached : player->attachedItems) {
            for (const auto& point : attached->points) {
                point->power = point->lockedPower = first ? power : 0.0f;
                first = false;
            }
        }
    }

    Microbe* player = nullptr;
    Microbe* enemy = nullptr;
    AIController* brain = nullptr;
};

TEST_F(ThinkingEnemies, EveryEnemyThinksWithTheNumbersOfTheData) {
    std::vector<std::string> errors;
    const content::PlaySpec spec = content::LoadPlay(errors);
    ASSERT_TRUE(errors.empty());
    for (Microbe* thinking : Enemies()) {
        auto* mind = thinking->GetComponent<AIController>();
        ASSERT_NE(mind, nullptr) << thinking->gameObject().name;
        // The expected values are read from the data again, not written here as numbers, so
        // retuning the data does not break the test.
        EXPECT_FLOAT_EQ(mind->decidePeriod, spec.enemyAI.decidePeriod);
        EXPECT_FLOAT_EQ(mind->maxProvocativeDistance, spec.enemyAI.maxProvocativeDistance);
        EXPECT_EQ(mind->externalFactors.size(), 2u);
        ASSERT_NE(mind->detector.Get(), nullptr);
        EXPECT_TRUE(mind->detector->activeSelf()) << "the brain exists, so the zone is on";
    }
    EXPECT_EQ(player->GetComponent<AIController>(), nullptr);
    for (const auto& attached : enemy->attachedItems) {
        for (const auto& point : attached->points) {
            ASSERT_NE(point.Get(), nullptr);
            // The point's type decides which measure has to be positive: an angle for a
            // directional point, a radius for a plain one.
            if (point->Type() == Zorv::Microbes::Items::ItemPointType::Directional) {
                EXPECT_GT(point->Angle(), 0.0f);
            } else {
                EXPECT_EQ(point->Type(), Zorv::Microbes::Items::ItemPointType::Point);
                EXPECT_GT(point->Radius(), 0.0f);
            }
        }
    }
}

TEST_F(ThinkingEnemies, TheDetectorZoneGoesWhereItsMicrobeGoes) {
    engine::GameObject* zone = brain->detector.Get();
    ASSERT_NE(zone, nullptr);
    StepSeconds(2.0f);
    const Vector2 at = enemy->transform().position();
    // The distance check comes first: had the enemy stayed where it was put, a zone left behind at
    // the start would pass the next check as well.
    EXPECT_GT(Vector2::Distance(at, {4.0f, 0.0f}), 0.5f) << "the enemy swam";
    EXPECT_LT(Vector2::Distance(zone->transform().position(), at), 1e-3f);
    // The zone's trigger is a part of the enemy's body: it is where the body is.
    const std::vector<engine::Collider2D*> seen = engine::Physics2D::OverlapPointAll(at);
    // Other colliders may overlap this spot, so the test asks whether the zone's is among them and
    // not whether it is the only one.
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [zone](engine::Collider2D* c) {
        return &c->gameObject() == zone;
    })) << "the zone's trigger covers the enemy's centre";
}

TEST_F(ThinkingEnemies, NearAWeakerPlayerAnEnemyDetectsChoosesClosesInAndBites) {
    // Half the enemy's HP and no attack power; a bite does not kill it.
    SetHealth(*player, 0.5f * enemy->mainInjuring->Health());
    // An argument of zero leaves the player with a combat power of 1.
    SetPlayerPower(0.0f);
    // The listeners hold the counter by shared pointer, so it stays valid if one of them is called
    // after this function's locals are gone.
    auto bites = std::make_shared<int>(0);
    for (const auto& attached : enemy->attachedItems) {
        for (const auto& dealer : attached->damagables) {
            // A dealer may hurt others as well, so a hit counts as a bite only if the health
            // component it reports is the player's.
            dealer->OnDamaged.AddListener([bites, victim = player->mainInjuring](auto* hurt, float, float) {
                if (hurt == victim.Get()) ++*bites;
            });
        }
    }
    auto hurt = std::make_shared<int>(0);
    player->mainInjuring->OnDamaged.AddListener([hurt](auto*, float, float) { ++*hurt; });

    const float start = Distance();
    bool detected = false, chosen = false;
    float closest = start;
    // At most 450 frames, ending early at the first bite. Detection and aiming are gathered with
    // "or" because each may hold for a few frames only and be over by the end.
    for (int frame = 0; frame < 10 * 45 && *bites == 0; ++frame) {
        Step();
        detected = detected || Knows(player);
        chosen = chosen || AimsAtPlayer();
        closest = std::min(closest, Distance());
    }
    EXPECT_TRUE(detected) << "the player came into the detector's zone";
    EXPECT_TRUE(chosen) << "the player was the victim";
    EXPECT_LT(closest, start - 1.0f) << "the enemy closed in";
    EXPECT_GT(*bites, 0) << "an item of the enemy bit the player";
    EXPECT_GT(*hurt, 0) << "the player's health component was hit";
}

TEST_F(ThinkingEnemies, NearAPlayerTwiceAsStrongAnEnemyRecordsADangerAndGetsAway) {
    const float enemyHP = enemy->mainInjuring->Health();
    const float enemyPower = enemy->CombatPower();
    SetHealth(*player, 2.0f * enemyHP);
    // SetPlayerPower yields 1 plus its argument, hence the minus one. With an enemy power of 3 the
    // argument is 5 and the player ends at 6, twice the enemy's.
    SetPlayerPower(2.0f * enemyPower - 1.0f);
    ASSERT_FLOAT_EQ(player->CombatPower(), 2.0f * enemyPower);

    bool feared = false;
    float atDecision = 0.0f;
    // The search stops in the frame that first lists the player as a danger, so atDecision is the
    // distance at which the enemy began to fear it. The flight is measured from there and not from
    // the starting place.
    for (int frame = 0; frame < 2 * 45 && !feared; ++frame) {
        Step();
        for (const auto& danger : brain->DefenceFactors()) {
            if (danger->obj.Get() != player) continue;
            feared = true;
            atDecision = Distance();
            EXPECT_LT(danger->factor, -1.0f) << "twice the power and HP, close by";
        }
    }
    ASSERT_TRUE(feared) << "the player was recorded as a danger";
    EXPECT_FALSE(AimsAtPlayer());
    StepSeconds(1.5f);
    EXPECT_GT(Distance(), atDecision + 1.0f) << "the enemy got away";
}

TEST_F(ThinkingEnemies, ADeadEnemyStopsDecidingUntilItsBodyIsRemoved) {
    // These references turn false once their object is destroyed, which the last check needs; a
    // raw pointer could not be tested after the removal.
    engine::Ref<Microbe> dead = enemy;
    engine::Ref<AIController> mind = brain;
    enemy->mainInjuring->Damage(1e6f);
    ASSERT_FALSE(enemy->IsAlive());
    EXPECT_FALSE(brain->enabled());
    EXPECT_FALSE(brain->IsInvoking("Decide"));
    StepSeconds(1.0f);
    ASSERT_TRUE(dead) << "the body lies a while";
    EXPECT_FALSE(mind->IsInvoking("Decide"));
    // Together with the second above this makes four seconds after death: the body must still
    // exist after one and be gone by four.
    StepSeconds(3.0f);
    EXPECT_FALSE(dead) << "and is removed; the world replaces it";
}

TEST_F(ThinkingEnemies, AHitLeavesAMindSwitchedOffAloneAndARevivalBringsItBack) {
    // Twice: what listens for the revival must be back for the second death.
    for (int life = 1; life <= 2; ++life) {
        SCOPED_TRACE(life);
        // Switching the mind off first shows that the reaction to a health change tells a hit on a
        // living microbe from a return to life.
        brain->SetEnabled(false);  // as the AI manager rests it
        enemy->mainInjuring->Damage(1.0f);
        ASSERT_TRUE(enemy->IsAlive());
        EXPECT_FALSE(brain->enabled()) << "a hit is no revival";
        enemy->mainInjuring->Damage(1e6f);
        ASSERT_FALSE(enemy->IsAlive());
        enemy->Revive();
        // Revive is followed by giving health back, and the mind is expected on after both. Ten
        // points also let the second round begin with a one-point hit that does not kill.
        enemy->mainInjuring->SetHealth(10.0f);
        ASSERT_TRUE(enemy->IsAlive());
        EXPECT_TRUE(brain->enabled()) << "its HP came back";
    }
}

// The same, for a player at level index 1, whom the enemies meet as slower deciders.
class ThinkingEnemiesOfABeginner : public ThinkingEnemies {
protected:
    void BeforeLoading() override { engine::PlayerPrefs::SetInt("PlayerLevel", 1); }
};

TEST_F(ThinkingEnemiesOfABeginner, EnemiesDecideEveryOnePointNineSeconds) {
    for (Microbe* thinking : Enemies()) {
        const auto* mind = thinking->GetComponent<AIController>();
        EXPECT_NEAR(mind->decidePeriod, 1.9f, 1e-5f) << thinking->gameObject().name;
    }
    // SetUp scheduled a decision for now. Letting it happen first means that the wait measured
    // below is one full period.
    Step();  // the decision rescheduled for now
    // Every decision drops the target it had, and aims at a victim, if any, never at this.
    engine::Transform& untouched = engine::GameObject::Create("Untouched").transform();
    brain->activePoint.target = &untouched;
    float elapsed = 0.0f;
    while (brain->activePoint.target.Get() == &untouched && elapsed < 5.0f) {
        Step();
        elapsed += testsupport::kFrame;
    }
    // Time is counted in whole frames and the period need not be a multiple of one, so the result
    // may be off by up to one and a half frames.
    EXPECT_NEAR(elapsed, 1.9f, 1.5f * testsupport::kFrame);
}

TEST_F(ThinkingEnemiesOfABeginner, AnEnemyChoosesAPointTurnsItOntoThePlayerAndFiresInReach) {
    SetHealth(*player, 0.25f * enemy->mainInjuring->Health());
    SetPlayerPower(0.0f);
    // Beside the enemy rather than ahead of it, so that it has to turn to bring a point on.
    enemy->transform().SetPosition({0.0f, -3.0f, 0.0f});
    // The decision is scheduled again after the move, so that it is made from the new position.
    brain->ReScheduleDeciding(0.0f);
    // Each listener records which item did the damage, so the item that hurt the player can be
    // matched with the point that fired.
    auto hitsBy = std::make_shared<std::vector<const Zorv::Microbes::Items::Item*>>();
    for (const auto& attached : enemy->attachedItems) {
        for (const auto& dealer : attached->damagables) {
            dealer->OnDamaged.AddListener(
                [hitsBy, item = attached.Get(), victim = player->mainInjuring](auto* hurt, float, float) {
                    if (hurt == victim.Get()) hitsBy->push_back(item);
                });
        }
    }
    const float facingAtStart = enemy->transform().rotation();
    float turned = 0.0f;
    const Zorv::Microbes::Items::ItemPoint* fired = nullptr;
    for (int frame = 0; frame < 15 * 45 && !fired; ++frame) {
        const Zorv::Microbes::Items::ItemPoint* chosen = brain->activePoint.point.Get();
        // Readiness is read before the step, since firing makes the point unavailable. A point
        // that was available, aimed and in reach before the step and is unavailable after it
        // counts as fired.
        const bool ready = chosen && chosen->IsAvailable() && AimsAtPlayer() && brain->activePoint.Check();
        Step();
        // The largest turn is kept because the enemy may swing back later. DeltaAngle takes the
        // short way round, so going from 350 to 10 degrees counts as 20 and not 340.
        turned = std::max(turned,
                          std::abs(engine::Mathf::DeltaAngle(facingAtStart, enemy->transform().rotation())));
        if (ready && !chosen->IsAvailable()) fired = chosen;
    }
    ASSERT_NE(fired, nullptr) << "a point of the enemy's, aimed at the player, fired in reach";
    EXPECT_GT(turned, 20.0f) << "the enemy turned to bring it on";
    // Gives the hit time to arrive, as the damage may be reported later than the frame in which
    // the point fired.
    StepSeconds(0.5f);
    EXPECT_TRUE(std::find(hitsBy->begin(), hitsBy->end(), fired->Item()) != hitsBy->end())
        << "the player was hurt by the item of the point that fired";
}

}  // namespace
