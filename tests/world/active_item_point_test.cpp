#include "world/active_item_point.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"
#include "tests/world/ai_fixture.h"

namespace {

using engine::Vector2;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Control::AI::ActiveItemPoint;
using Zorv::Microbes::Items::ItemPoint;

// An attacker at the origin facing +x, and a victim with a ring of 8 bones of radius 1.
class Aiming : public aitest::AiTest {
protected:
    Microbe& self = MakeMicrobe("Self");
    Microbe& victim = MakeMicrobe("Victim", {.position = {5, 0}, .bones = 8});
    ActiveItemPoint active;
};

TEST_F(Aiming, APointFarFromTheVictimAimsAtItsNearestBone) {
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 2);
    active.Choose(self, victim, 1.5f);
    EXPECT_EQ(active.point.Get(), &jaws);
    ASSERT_NE(active.target.Get(), nullptr);
    EXPECT_LT(Vector2::Distance(active.target->position(), {4, 0}), 1e-5f) << "the bone facing the point";
    EXPECT_FLOAT_EQ(active.factor, 1.5f);
}

TEST_F(Aiming, APointNearerToTheVictimsCentreThanToItsBonesAimsAtTheCentre) {
    victim.transform().SetPosition({1.2f, 0.0f, 0.0f});
    AddPoint(self, {1, 0}, 0.5f, 2);
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.target.Get(), &victim.transform());
}

TEST_F(Aiming, TheBetterScoreWinsAndTheFirstKeepsATie) {
    // Score = power x radius / max(distance, radius): distances 3 and 3.
    ItemPoint& first = AddPoint(self, {1, 0}, 1.0f, 3);
    ItemPoint& equal = AddPoint(self, {1, 0}, 1.0f, 3);
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.point.Get(), &first);
    ItemPoint& stronger = AddPoint(self, {1, 0}, 1.0f, 3.5f);
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.point.Get(), &stronger);
    stronger.Lock();
    first.Lock();
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.point.Get(), &equal) << "a locked point is skipped";
}

TEST_F(Aiming, NoPointScoringAboveZeroLeavesNoChoice) {
    AddPoint(self, {1, 0}, 0.5f, 0);
    ItemPoint& directional = AddPoint(self, {1, 0}, 0.5f, 5);
    directional.type = Zorv::Microbes::Items::ItemPointType::Directional;
    active.Choose(self, victim, 2.0f);
    EXPECT_FALSE(active.point);
    EXPECT_FALSE(active.target);
    EXPECT_FLOAT_EQ(active.factor, 2.0f);
}

TEST_F(Aiming, ThePointFiresOnlyWithinItsRadiusAndWhileAvailable) {
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 1);
    active.Choose(self, victim, 1.0f);
    EXPECT_FALSE(active.Check()) << "3 away";
    victim.transform().SetPosition({2.4f, 0.0f, 0.0f});
    EXPECT_TRUE(active.Check()) << "its bone is 0.4 from the point";
    jaws.Lock();
    EXPECT_FALSE(active.Check());
    active.Clear();
    EXPECT_FALSE(active.Check());
}

TEST_F(Aiming, ATargetFartherOutThanThePointIsSteeredTowardANearerOneAway) {
    AddPoint(self, {1, 0}, 0.5f, 1);
    active.Choose(self, victim, 1.0f);
    active.target = &victim.transform();
    victim.transform().SetPosition({0.0f, 4.0f, 0.0f});
    float drag = -1.0f;
    Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f);
    EXPECT_FLOAT_EQ(input.x, 0.0f);
    EXPECT_FLOAT_EQ(input.y, 1.0f) << "toward the target";

    victim.transform().SetPosition({0.0f, 0.2f, 0.0f});
    input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(input.y, -1.0f) << "away from a target inside the point's reach from the centre";
}

TEST_F(Aiming, ATargetAtThePointsDistanceTurnsThePointsSideOntoIt) {
    AddPoint(self, {1, 0}, 0.5f, 1);
    active.Choose(self, victim, 1.0f);
    active.target = &victim.transform();
    victim.transform().SetPosition({0.0f, 1.0f, 0.0f});
    float drag = -1.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f) << "the point is at the front";
    EXPECT_NEAR(input.x, 0.0f, 1e-6f);
    EXPECT_NEAR(input.y, 1.0f, 1e-6f) << "the facing turned by +90 degrees";
}

TEST_F(Aiming, APointAtTheBackTakesAllTheThrust) {
    AddPoint(self, {-1, 0}, 0.5f, 1);
    active.Choose(self, victim, 1.0f);
    active.target = &victim.transform();
    victim.transform().SetPosition({0.0f, -1.0f, 0.0f});
    float drag = 0.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 1.0f);
    EXPECT_NEAR(input.x, 0.0f, 1e-6f);
    EXPECT_NEAR(input.y, 1.0f, 1e-6f) << "from the back to below is +90 degrees";
}

TEST_F(Aiming, WithoutAPointOrTargetTheInputIsStraightOn) {
    self.transform().SetRotation(90.0f);
    float drag = -1.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f);
    EXPECT_NEAR(input.x, 0.0f, 1e-6f);
    EXPECT_NEAR(input.y, 1.0f, 1e-6f);
}

}  // namespace
