/*
 * Checks how an attacker picks one of its item points and a target on the victim, when that point
 * may fire, and how the attacker should steer to bring it to bear. Choose fills in the point,
 * target and factor; Check and GetTargetInput then work from that stored choice, so the tests call
 * Choose first and afterwards move the victim, lock the point or replace the target. Plain points
 * are judged by distance, directional ones by angle.
 */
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
using Zorv::Microbes::Items::ItemPointType;

// An attacker at the origin facing +x, and a victim with a ring of 8 bones of radius 1.
class Aiming : public aitest::AiTest {
protected:
    Microbe& self = MakeMicrobe("Self");
    // The nearest bone starts at (4, 0), which is 3 away from a point at (1, 0). Moving the
    // victim's transform carries the whole ring along.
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
    // The centre is now 0.2 from the point, while the nearest bone, at (0.2, 0), is 0.8 away.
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
    // The two equal points score 3 x 1 / 3 = 1, and this one scores 3.5 x 1 / 3, about 1.17, so it
    // wins although it was added last.
    ItemPoint& stronger = AddPoint(self, {1, 0}, 1.0f, 3.5f);
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.point.Get(), &stronger);
    stronger.Lock();
    first.Lock();
    active.Choose(self, victim, 1.0f);
    EXPECT_EQ(active.point.Get(), &equal) << "a locked point is skipped";
}

// The plain point scores 0 for its lack of power. The directional one is 1 out from the item while
// the victim is 5 away, beyond its reach. The factor is stored even though nothing is chosen.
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
    // The chosen bone moves with the victim to (1.4, 0), inside the radius of 0.5, so no new
    // Choose is needed.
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
    // The centre replaces the chosen bone so that the distances below are exact.
    active.target = &victim.transform();
    // The target is 4 from the attacker's centre and the point only 1, so the input heads straight
    // for the target. At 0.2 the comparison turns round and so does the input.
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
    // Target and point are both 1 from the centre, so moving closer or away would not help and
    // only a turn remains. Going from the point at 0 degrees to the target at 90 turns the +x
    // facing into +y.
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
    // The point lies at 180 degrees and the target at 270, so the facing +x turns by +90 into +y.
    // The drag runs from 0 for a point at the front to 1 for one at the back.
    victim.transform().SetPosition({0.0f, -1.0f, 0.0f});
    float drag = 0.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 1.0f);
    EXPECT_NEAR(input.x, 0.0f, 1e-6f);
    EXPECT_NEAR(input.y, 1.0f, 1e-6f) << "from the back to below is +90 degrees";
}

TEST_F(Aiming, WithoutAPointOrTargetTheInputIsStraightOn) {
    // Facing +x turned by 90 degrees is +y, which tells the attacker's own facing apart from a
    // fixed +x default.
    self.transform().SetRotation(90.0f);
    float drag = -1.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f);
    EXPECT_NEAR(input.x, 0.0f, 1e-6f);
    EXPECT_NEAR(input.y, 1.0f, 1e-6f);
}

// A spike on the attacker's item (centred on the attacker) that points along +x, 1.5 out.
class DirectionalAiming : public Aiming {
protected:
    ItemPoint& Spike(float power = 1.0f, float angle = 30.0f, float upDegrees = 0.0f) {
        ItemPoint& spike = AddPoint(self, {1.5f, 0}, 0.5f, power);
        spike.type = ItemPointType::Directional;
        spike.angle = angle;
        spike.transform().SetRotation(upDegrees - 90.0f);  // up is +x turned by upDegrees
        return spike;
    }
};

// The angle is taken at the item's centre, between the spike's up and the direction to the victim.
// In the last case the angle is 0, but a victim 2 away lies beyond the spike's 1.5, so the rival
// wins.
TEST_F(DirectionalAiming, AVictimWithinTheSpikesReachIsScoredByItsAngleToTheSpike) {
    struct Case {
        Vector2 victimAt;
        float upDegrees;
        bool chosen;
    };
    // Scores 1 within 45 degrees, 0.5 at 90: with a rival Point point of score 0.6 the spike
    // wins only within about 75 degrees.
    const Case cases[] = {
        {{1, 0}, 0, true}, {{1, 0}, 40, true}, {{1, 0}, 90, false}, {{0, 1}, 90, true}, {{2, 0}, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "victim at " << c.victimAt.x << "," << c.victimAt.y << ", up " << c.upDegrees);
        // Drops the points of the previous case, so that only this case's rival and spike compete.
        self.attachedItems.clear();
        victim.transform().SetPosition(c.victimAt);
        AddPoint(self, {-1, 0}, 100.0f, 0.6f);  // within its radius: scores its power
        ItemPoint& spike = Spike(1.0f, 30.0f, c.upDegrees);
        active.Choose(self, victim, 1.0f);
        EXPECT_EQ(active.point.Get() == &spike, c.chosen);
        if (c.chosen) {
            EXPECT_EQ(active.target.Get(), &victim.transform());
        }
    }
}

TEST_F(DirectionalAiming, AVictimFartherFromTheItemThanTheSpikeIsNeverChosen) {
    victim.transform().SetPosition({1.6f, 0.0f, 0.0f});
    // Even a power of 100 does not help, because 1.6 is beyond the spike's 1.5.
    Spike(100.0f);
    active.Choose(self, victim, 1.0f);
    EXPECT_FALSE(active.point);
}

TEST_F(DirectionalAiming, TheSpikeFiresWithinItsAngleWhileAvailable) {
    victim.transform().SetPosition({1.0f, 0.0f, 0.0f});
    ItemPoint& spike = Spike(1.0f, 30.0f);
    active.Choose(self, victim, 1.0f);
    ASSERT_EQ(active.point.Get(), &spike);
    EXPECT_TRUE(active.Check());
    // Reach matters when the spike is chosen but not when it fires: at (2, 1) the victim is about
    // 2.24 away, yet atan(1/2) is within the 30 degrees allowed.
    victim.transform().SetPosition({2.0f, 1.0f, 0.0f});
    EXPECT_TRUE(active.Check()) << "26.6 degrees off, however far";
    victim.transform().SetPosition({1.0f, 1.0f, 0.0f});
    EXPECT_FALSE(active.Check()) << "45 degrees off";
    victim.transform().SetPosition({1.0f, 0.0f, 0.0f});
    spike.Lock();
    EXPECT_FALSE(active.Check());
}

TEST_F(DirectionalAiming, ASpikeFacingForwardWithItsTargetAheadKeepsTheFacing) {
    victim.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Spike();
    active.Choose(self, victim, 1.0f);
    float drag = -1.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f);
    EXPECT_NEAR(input.x, 1.0f, 1e-6f);
    EXPECT_NEAR(input.y, 0.0f, 1e-6f);
}

TEST_F(DirectionalAiming, ASpikeOffTheFrontTurnsOntoTheTargetWithLessThrust) {
    victim.transform().SetPosition({1.0f, 0.0f, 0.0f});
    Spike(1.0f, 30.0f, 90.0f);  // up is +y
    active.Choose(self, victim, 1.0f);
    active.target = &victim.transform();
    float drag = -1.0f;
    const Vector2 input = active.GetTargetInput(self, drag);
    // A spike 90 degrees off the front is halfway between front and back, hence half the drag.
    EXPECT_FLOAT_EQ(drag, 0.5f);
    EXPECT_NEAR(input.x, 0.0f, 1e-6f) << "from the spike to the target is -90 degrees";
    EXPECT_NEAR(input.y, -1.0f, 1e-6f);
}

TEST_F(Aiming, AVictimOrPointGoneCannotBeFiredAtAndLeavesTheFacing) {
    victim.transform().SetPosition({2.4f, 0.0f, 0.0f});
    ItemPoint& jaws = AddPoint(self, {1, 0}, 0.5f, 1);
    active.Choose(self, victim, 1.0f);
    ASSERT_TRUE(active.Check());
    engine::Destroy(victim.gameObject());
    Step();
    EXPECT_FALSE(active.Check());
    float drag = -1.0f;
    Vector2 input = active.GetTargetInput(self, drag);
    EXPECT_FLOAT_EQ(drag, 0.0f);
    EXPECT_NEAR(input.x, 1.0f, 1e-6f);

    // A living target is put in place of the lost one, so that this half tests the missing point
    // alone.
    active.target = &self.transform();
    engine::Destroy(jaws.gameObject());
    Step();
    EXPECT_FALSE(active.Check());
    input = active.GetTargetInput(self, drag);
    EXPECT_NEAR(input.x, 1.0f, 1e-6f);
}

}  // namespace
