/*
 * Tests two kinds of influence on AI controllers: modifiers that change the decision period or the
 * aggression point as they wake, and the pull of a ring round a centre. The first group builds
 * each modifier before its controller and scripts the random draw where it matters; one test
 * follows the values into the brain and through timed decisions. The second group moves the
 * contestant by hand, calls StartPull and then FollowPull, and reads the weight written to the
 * controller's first external factor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "microbe/microbe.h"
#include "progression/level_manager.h"
#include "tests/world/ai_fixture.h"
#include "world/ai_battle_royal_modifier.h"
#include "world/ai_controller.h"
#include "world/downgrade_deciding.h"
#include "world/preset_agression_point.h"

namespace {

using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::AIBattleRoyalModifier;
using Zorv::Microbes::Control::AI::AIController;
using Zorv::Microbes::Control::AI::DowngradeDeciding;
using Zorv::Microbes::Control::AI::PresetAgressionPoint;
using Zorv::Player::Progress::LevelManager;

class Modifiers : public aitest::AiTest {
protected:
    // Built as a template is: the modifiers wake before the controller beside them.
    template <class Modifier>
    AIController& Build(Microbe& microbe, const std::function<void(Modifier&)>& set) {
        engine::BuildScope scope;
        set(microbe.gameObject().AddComponent<Modifier>());
        return AddAI(microbe);
    }

    void Draw(double unit) {
        auto scripted = std::make_unique<engine::ScriptedRandomSource>();
        scripted->Push(unit);
        engine::Random::SetSource(std::move(scripted));
    }

    LevelManager levels;
};

TEST_F(Modifiers, BeginnersMeetSlowerDeciders) {
    struct Case {
        int level;
        float maxLevel;
        float period;
    };
    // The period is 1 plus the share of levels still to go: level 1 of 10 gives 1 + 0.9 = 1.9. At
    // or past the maximum it stays 1, and a maximum of 0 or below gives 1 as well.
    const Case cases[] = {{0, 10, 2.0f},  {1, 10, 1.9f}, {9, 10, 1.1f}, {10, 10, 1.0f},
                          {25, 10, 1.0f}, {5, 0, 1.0f},  {5, -3, 1.0f}, {5, 4, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", max " << c.maxLevel);
        levels.SetLevelID(c.level);
        AIController& ai = Build<DowngradeDeciding>(MakeMicrobe("Enemy"), [&](DowngradeDeciding& slower) {
            slower.levelManager = &levels;
            slower.maxLevel = c.maxLevel;
        });
        EXPECT_NEAR(ai.decidePeriod, c.period, 1e-5f);
    }
}

TEST_F(Modifiers, TheSlowdownIsDrawnFromTheMultiplierRange) {
    levels.SetLevelID(5);
    Draw(0.5);
    AIController& ai = Build<DowngradeDeciding>(MakeMicrobe("Enemy"), [&](DowngradeDeciding& slower) {
        slower.levelManager = &levels;
        slower.multiplierRange = {1.0f, 3.0f};
    });
    // A draw of 0.5 from the range 1 to 3 gives 2, and at level 5 half the levels are still to go.
    EXPECT_NEAR(ai.decidePeriod, 1.0f + 0.5f * 2.0f, 1e-5f);
}

TEST_F(Modifiers, SomeEnemiesAttackReluctantly) {
    // The limit of 0.3 is inclusive: a draw of 0.3 gives 2, and 0.31 leaves 1.
    const std::pair<double, float> cases[] = {{0.3, 2.0f}, {0.31, 1.0f}, {0.0, 2.0f}, {1.0, 1.0f}};
    for (const auto& [draw, point] : cases) {
        SCOPED_TRACE(testing::Message() << "draw " << draw);
        Draw(draw);
        AIController& ai = Build<PresetAgressionPoint>(MakeMicrobe("Enemy"), [](PresetAgressionPoint&) {});
        EXPECT_FLOAT_EQ(ai.aggresionPoint, point);
    }
}

TEST_F(Modifiers, TheirValuesReachTheBrainBuiltOnTheSkin) {
    levels.SetLevelID(1);
    auto& us = MakeTeam("Us");
    auto& them = MakeTeam("Them");
    Microbe& enemy = MakeMicrobe("Enemy", {.team = &us});
    Microbe& prey = MakeMicrobe("Prey", {.position = {0.5f, 0}, .hp = 25, .team = &them});
    AIController* ai = nullptr;
    // Must go to PresetAgressionPoint, where 0.1 is under the 0.3 limit and gives 2; that is why
    // that modifier is added first below.
    Draw(0.1);
    {
        engine::BuildScope scope;
        enemy.gameObject().AddComponent<PresetAgressionPoint>();  // draws first
        enemy.gameObject().AddComponent<DowngradeDeciding>().levelManager = &levels;
        ai = &AddAI(enemy);
    }
    Step();
    Dress(enemy);
    ASSERT_TRUE(ai->IsInitialized());
    EXPECT_FLOAT_EQ(ai->selfBrainArea->aggresionPoint->Extract()->factor, 2.0f);
    ai->OnDetectedMicrobe(&prey);
    // Decisions 0.5 s after the brain, then every 1.9 s: each one chooses the prey again.
    StepSeconds(0.55f);
    ASSERT_GT(ai->activePoint.factor, 2.0f) << "a victim worth the higher aggression point";
    ai->activePoint = {};  // forgotten, so the next decision shows
    // Ends 2.35 s after the brain was built, just short of the second decision at 0.5 + 1.9 = 2.4
    // s; the next 0.1 s passes it. With a period of 1 s a decision would have come at 1.5 s.
    StepSeconds(1.8f);
    EXPECT_FLOAT_EQ(ai->activePoint.factor, 0.0f) << "no decision at 1 s";
    StepSeconds(0.1f);
    EXPECT_GT(ai->activePoint.factor, 2.0f);
}

// A contestant of a ring of death radius 10 round a centre at the origin.
class ZonePull : public aitest::AiTest {
protected:
    ZonePull() {
        modifier.controller = &ai;
        ai.transform().SetPosition({5, 0, 0});
    }
    // Reads the first entry, so StartPull has to come before it.
    float Weight() const { return ai.externalFactors[0]->factor; }

    engine::Transform& centre = Make("Centre").transform();
    Microbe& contestant = MakeMicrobe("Contestant");
    AIController& ai = AddAI(contestant);
    AIBattleRoyalModifier& modifier = contestant.gameObject().AddComponent<AIBattleRoyalModifier>();
};

TEST_F(ZonePull, PushesOutwardFromInsideThenPullsInFromNearTheEdgeAndNeverLowersInside) {
    modifier.StartPull(centre, 10.0f);
    ASSERT_EQ(ai.externalFactors[0]->obj.Get(), &centre);
    // The weights in these tests fit 100 * (distance / radius - 0.9): at 5 of 10 that is -40, at
    // 9.5 of 10 it is 5.
    EXPECT_NEAR(Weight(), -40.0f, 1e-4f);
    modifier.FollowPull(centre, 10.0f);
    EXPECT_NEAR(Weight(), -40.0f, 1e-4f) << "inside 0.9 R the first weight stays";
    ai.transform().SetPosition({0, 9.5f, 0});
    modifier.FollowPull(centre, 10.0f);
    EXPECT_NEAR(Weight(), 5.0f, 1e-4f);
    EXPECT_NEAR(modifier.Factor(), 5.0f, 1e-4f);
    // At 3 of 10 the formula gives -60, but FollowPull keeps the 5 it wrote before. With the
    // radius at 2 it gives 100 * (1.5 - 0.9) = 60, which is written.
    ai.transform().SetPosition({0, 3, 0});
    modifier.FollowPull(centre, 10.0f);
    EXPECT_NEAR(Weight(), 5.0f, 1e-4f) << "back inside";
    modifier.FollowPull(centre, 2.0f);
    EXPECT_NEAR(Weight(), 60.0f, 1e-4f) << "the ring closed in on it";
}

TEST_F(ZonePull, TheWeightPullsTowardTheCentre) {
    ai.transform().SetPosition({20, 0, 0});
    modifier.StartPull(centre, 10.0f);
    // The weight is 110, and the unit vector from (20, 0) to the centre is (-1, 0).
    const engine::Vector2 pull = ai.externalFactors[0]->GetDirection(&ai.transform());
    EXPECT_NEAR(pull.x, -110.0f, 1e-3f);
    EXPECT_NEAR(pull.y, 0.0f, 1e-4f);
}

TEST_F(ZonePull, AClosedRingWritesNoInfiniteOrNaNWeight) {
    ai.transform().SetPosition({9.5f, 0, 0});
    modifier.StartPull(centre, 10.0f);
    // 1e-45 is above zero, yet 9.5 divided by it overflows to infinity, so a check for a positive
    // radius alone would not be enough.
    for (float radius : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-45f}) {
        SCOPED_TRACE(radius);
        modifier.FollowPull(centre, radius);
        EXPECT_TRUE(std::isfinite(Weight()));
        EXPECT_TRUE(std::isfinite(modifier.Factor()));
    }
    EXPECT_NEAR(Weight(), 5.0f, 1e-4f);
    // Distance and radius are both 0 here, which would divide to NaN; the centre is still set as
    // the target.
    ai.transform().SetPosition({0, 0, 0});
    modifier.StartPull(centre, 0.0f);
    EXPECT_NEAR(Weight(), 5.0f, 1e-4f) << "a start on a closed ring keeps the last weight";
    EXPECT_EQ(ai.externalFactors[0]->obj.Get(), &centre);
}

}  // namespace
