/*
 * Checks how a Rigidbody2D answers to forces, velocities, direct moves, changes of its colliders
 * and writes to its transform. Data flows both ways: a step writes the simulated pose to the
 * transform, and a transform written by the caller moves the body before the next step or query.
 * An impulse changes the velocity at once, so many tests read it without stepping, while a force
 * needs a step to act. Fifty steps make one second, so kStep is 0.02, and a new ball has mass 1
 * and feels no gravity. The parameterized suites run one scenario over a table of cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/physics2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::ForceMode2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using physicstest::kStep;

class Rigidbody2DTest : public physicstest::PhysicsTest {};

TEST_F(Rigidbody2DTest, WithoutGravityABodyAtRestStaysPut) {
    Rigidbody2D& body = Ball("Ball", {1.0f, 2.0f});
    Steps(50);
    // The comparison is nearly exact, so copying the pose between transform and body fifty times
    // must not let it drift.
    EXPECT_FLOAT_EQ(body.transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(body.transform().position().y, 2.0f);
}

TEST_F(Rigidbody2DTest, VelocityMovesTheBodyAndThePoseIsWrittenBack) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetVelocity({3.0f, -1.0f});
    Steps(50);
    EXPECT_NEAR(body.transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body.transform().position().y, -1.0f, 1e-3f);
    // The body's own position and the transform are read separately; they must agree after the
    // step.
    EXPECT_NEAR(body.position().x, 3.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, AngularVelocityIsInDegreesPerSecond) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    // Without this, damping could eat into the spin and the body would fall short of 90 degrees
    // after one second.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(90.0f);
    Steps(50);
    EXPECT_NEAR(body.transform().rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-3f);
}

// One row of the push table. An expected speed is push / mass for an impulse, and push / mass *
// kStep per step for a force.
struct PushCase {
    std::string name;
    ForceMode2D mode;
    int steps;            // steps the push is repeated for
    float expectedSpeed;  // for a push of 4 on a mass of 2
};

class Pushes : public physicstest::PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, ChangeVelocityByPushOverMass) {
    const PushCase& c = GetParam();
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetMass(2.0f);
    // The push is repeated before each step because a force acts during one step only. Fifty steps
    // of 4 / 2 * 0.02 add up to 2, while two impulses of 4 / 2 give 4 whatever the step length.
    for (int i = 0; i < c.steps; ++i) {
        body.AddForce({4.0f, 0.0f}, c.mode);
        Steps(1);
    }
    EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << c.name;
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
}

// The last argument turns the row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, Pushes,
                         ::testing::Values(PushCase{"ForceForOneSecond", ForceMode2D::Force, 50, 2.0f},
                                           PushCase{"ForceForOneStep", ForceMode2D::Force, 1, 2.0f * kStep},
                                           PushCase{"OneImpulse", ForceMode2D::Impulse, 1, 2.0f},
                                           PushCase{"TwoImpulses", ForceMode2D::Impulse, 2, 4.0f}),
                         [](const auto& p) { return p.param.name; });

TEST_F(Rigidbody2DTest, AForceLastsOneStepOnly) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    // Called without a mode, the push acts as a force: 50 * 0.02 gives a speed of 1. Were it kept
    // for the ten steps, the speed would be 10.
    body.AddForce({50.0f, 0.0f});
    Steps(10);
    EXPECT_NEAR(body.velocity().x, 50.0f * kStep, 1e-4f)
        << "a force must not be applied again on later steps";
}

TEST_F(Rigidbody2DTest, RelativeForceActsAlongTheBodysOwnAxes) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.transform().SetRotation(90.0f);
    // No step lies between writing the rotation and this push, so the body must take up the new
    // angle before it turns the force. (1, 0) then becomes (0, 1).
    body.AddRelativeForce({1.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f) << "the body's x axis points up after a quarter turn";
}

TEST_F(Rigidbody2DTest, TorqueTurnsByTheInertiaOfTheColliders) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f}, 1.0f);
    body.SetMass(2.0f);
    body.SetAngularDrag(0.0f);
    // A disc of mass 2 and radius 1 has I = m r^2 / 2 = 1.
    EXPECT_NEAR(body.inertia(), 1.0f, 1e-4f);
    // 3 / 1 gives 3 radians per second. Torque and inertia work in radians but angularVelocity
    // reports degrees, about 171.9 here.
    body.AddTorque(3.0f, ForceMode2D::Impulse);
    EXPECT_NEAR(body.angularVelocity(), 3.0f * engine::Mathf::Rad2Deg, 1e-3f);
}

TEST_F(Rigidbody2DTest, AForceOffTheCentreAlsoTurnsTheBody) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f}, 1.0f);
    // The lever arm (1, 0) crossed with the push (0, 1) gives a torque of +1, which is
    // counter-clockwise. The linear part is the same as for a push through the centre.
    body.AddForceAtPosition({0.0f, 1.0f}, {1.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-5f);
    EXPECT_GT(body.angularVelocity(), 0.0f) << "a push up on the right side turns counter-clockwise";
}

TEST_F(Rigidbody2DTest, PointVelocityAddsTheSpin) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    body.SetAngularVelocity(engine::Mathf::Rad2Deg * 2.0f);  // 2 radians per second
    // The spin w adds (-w * y, w * x) at an offset (x, y) from the centre. Here that is (0, 2),
    // and with the body's own (1, 0) it makes (1, 2).
    Vector2 atRight = body.GetPointVelocity({1.0f, 0.0f});
    EXPECT_NEAR(atRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(atRight.y, 2.0f, 1e-5f);
    // At (0, 0.5) the spin adds (-1, 0), which just cancels the forward motion.
    Vector2 atTop = body.GetPointVelocity({0.0f, 0.5f});
    EXPECT_NEAR(atTop.x, 0.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, DragDampsLinearAndAngularVelocity) {
    Rigidbody2D& free = Ball("Free", {-5.0f, 0.0f});
    Rigidbody2D& damped = Ball("Damped", {5.0f, 0.0f});
    free.SetAngularDrag(0.0f);
    damped.SetDrag(2.0f);
    damped.SetAngularDrag(2.0f);
    // Both bodies move right at the same first speed from ten units apart, and the damped one is
    // in front. Free only gets to about x = -1, so the two never touch.
    for (Rigidbody2D* b : {&free, &damped}) {
        b->SetVelocity({4.0f, 0.0f});
        b->SetAngularVelocity(100.0f);
    }
    Steps(50);
    EXPECT_NEAR(free.velocity().x, 4.0f, 1e-4f);
    EXPECT_NEAR(free.angularVelocity(), 100.0f, 1e-3f);
    // dv/dt = -drag v: after 1 s about e^-2 of it is left.
    EXPECT_NEAR(damped.velocity().x, 4.0f * std::exp(-2.0f), 0.05f);
    // That leaves about 13.5 of 100. The tolerances are wide because damping applied step by step
    // only approximates the exponential.
    EXPECT_NEAR(damped.angularVelocity(), 100.0f * std::exp(-2.0f), 1.5f);
}

TEST_F(Rigidbody2DTest, MassIsKeptWhileCollidersComeAndChange) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f}, 0.5f);
    body.SetMass(3.0f);
    // Kept for comparison: with the mass fixed at 3, m r^2 / 2 goes from 0.375 at radius 0.5 to
    // 1.5 at radius 1.
    float small = body.inertia();
    body.GetComponent<engine::CircleCollider2D>()->SetRadius(1.0f);
    // Brings the body up to date with the changed collider without stepping, so that mass and
    // inertia can be read right away.
    engine::Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
    EXPECT_NEAR(body.inertia(), 4.0f * small, 1e-4f) << "a disc twice as wide turns four times as hard";

    // The arm has no body of its own, so its disc counts towards the parent's. Equal discs at x =
    // 0 and x = 2 balance at x = 1.
    auto& arm = At("Arm", {2.0f, 0.0f}, &body.transform());
    arm.AddComponent<engine::CircleCollider2D>().SetRadius(1.0f);
    engine::Physics2D::SyncTransforms();
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
    EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-4f) << "two equal discs put the centre half-way";

    // 3 / 3 gives 1. A mass worked out afresh from the two discs would give another speed.
    body.AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << "the explicit mass of 3 must still hold";
    Destroy(arm);
    // After this step the destroyed arm no longer counts, and the centre of mass is back on the
    // remaining disc.
    Steps(1);
    EXPECT_NEAR(body.centerOfMass().x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body.mass(), 3.0f);
}

// One way of taking a piece's solid shape away from the body it belongs to, with the name that
// labels the case.
struct PieceChange {
    std::string name;
    std::function<void(engine::Collider2D& piece)> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// PieceChange. Without it a failure would show the raw bytes of the struct in place of its name.
void PrintTo(const PieceChange& c, std::ostream* out) {
    *out << c.name;
}

class PieceChanges : public physicstest::PhysicsTest, public ::testing::WithParamInterface<PieceChange> {};

TEST_P(PieceChanges, AnImpulseRightAfterwardsStillPushesTheSetMass) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetMass(3.0f);
    auto& piece = At("Piece", {1.0f, 0.0f}, &body.transform()).AddComponent<engine::CircleCollider2D>();
    // The step makes the piece a settled part of the body, so the change below really takes
    // something away.
    Steps(1);
    // Nothing steps or syncs between this change and the impulse. Whatever the body recalculates
    // when it loses a piece, the mass of 3 must be in force by the time of the push.
    GetParam().change(piece);
    body.AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f) << GetParam().name << ": the impulse must see the mass of 3";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PieceChanges,
    ::testing::Values(PieceChange{"DisableThePiece", [](engine::Collider2D& p) { p.SetEnabled(false); }},
                      PieceChange{"DeactivateItsObject",
                                  [](engine::Collider2D& p) { p.gameObject().SetActive(false); }},
                      PieceChange{"MakeItATrigger", [](engine::Collider2D& p) { p.SetIsTrigger(true); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(Rigidbody2DTest, ScalingTheMassScalesWhatAPushDoes) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    // Reads the mass, scales it and writes it back: 1 * 1.5, so an impulse of 3 gives a speed of
    // 2.
    body.SetMass(body.mass() * 1.5f);
    body.AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, WritingTheTransformTeleportsTheBody) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    // The body has moved and written its own pose by now, so the writes below must be told apart
    // from those made by physics.
    Steps(1);
    body.transform().SetPosition({10.0f, 5.0f});
    body.transform().SetRotation(45.0f);
    Steps(1);
    // The teleport comes first and the step then moves on from there: 10 + 1 * 0.02.
    EXPECT_NEAR(body.position().x, 10.0f + kStep, 1e-4f);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
    // The query point is 0.02 behind the centre, well inside the disc, which shows that the
    // collider moved along with the body.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10.0f, 5.0f}), body.GetComponent<engine::Collider2D>());
}

TEST_F(Rigidbody2DTest, MovingAParentMovesTheBodiesUnderIt) {
    auto& group = At("Group", {0.0f, 0.0f});
    auto& child = At("Child", {1.0f, 0.0f}, &group.transform());
    auto& body = child.AddComponent<Rigidbody2D>();
    child.AddComponent<engine::CircleCollider2D>();
    Steps(1);
    // Only the parent is written. The child's local offset (1, 0) turns to (0, 1) and the shift by
    // (0, 3) takes it to (0, 4), so the body must notice a change further up the hierarchy.
    group.transform().SetPosition({0.0f, 3.0f});
    group.transform().SetRotation(90.0f);
    Steps(1);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(body.rotation(), 90.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, ABodyUnderAMovingBodyKeepsItsOwnPose) {
    Rigidbody2D& outer = Ball("Outer", {0.0f, 0.0f});
    auto& innerObject = At("Inner", {5.0f, 0.0f}, &outer.transform());
    auto& inner = innerObject.AddComponent<Rigidbody2D>();
    innerObject.AddComponent<engine::CircleCollider2D>();
    outer.SetVelocity({2.0f, 0.0f});
    // Half a second at speed 2 moves the outer body by 1. If the parent's motion carried the inner
    // one along, it would end at x = 6.
    Steps(25);
    EXPECT_NEAR(outer.transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(inner.transform().position().x, 5.0f, 1e-3f)
        << "physics, not the parent, places the inner body";
    EXPECT_NEAR(inner.position().x, 5.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, KinematicBodiesIgnoreForcesAndPushDynamicOnes) {
    Rigidbody2D& paddle = Ball("Paddle", {0.0f, 0.0f});
    paddle.SetBodyType(RigidbodyType2D::Kinematic);
    paddle.AddForce({100.0f, 0.0f}, ForceMode2D::Impulse);
    // An impulse on a dynamic body would show here at once, so no step is needed to see that it
    // was ignored.
    EXPECT_FLOAT_EQ(paddle.velocity().x, 0.0f);
    paddle.SetVelocity({2.0f, 0.0f});
    Rigidbody2D& ball = Ball("Ball", {1.5f, 0.0f});
    // In one second the paddle travels from x = 0 to 2, past the ball's start at 1.5, so it has to
    // shove the ball ahead of it.
    Steps(50);
    EXPECT_NEAR(paddle.position().x, 2.0f, 1e-3f) << "nothing slows a kinematic body";
    EXPECT_GT(ball.position().x, 2.5f) << "the kinematic body should have pushed the ball along";
}

TEST_F(Rigidbody2DTest, SwitchingKinematicAndDynamicKeepsTheMass) {
    Rigidbody2D& body = Ball("Link", {0.0f, 0.0f});
    body.SetMass(4.0f);
    body.SetIsKinematic(true);
    EXPECT_TRUE(body.isKinematic());
    // Switched back with no step in between. 4 / 4 gives a speed of 1; with the mass reset to 1 it
    // would be 4.
    body.SetIsKinematic(false);
    body.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(Rigidbody2DTest, StaticBodiesStayWhereTheTransformPutsThem) {
    Rigidbody2D& body = Ball("Rock", {0.0f, 0.0f});
    body.SetBodyType(RigidbodyType2D::Static);
    // A static body must not move at this speed, however it treats the call itself.
    body.SetVelocity({5.0f, 0.0f});
    Steps(10);
    EXPECT_FLOAT_EQ(body.position().x, 0.0f);
    body.transform().SetPosition({3.0f, 0.0f});
    // There is no step after the write: the query alone has to move the static body's collider to
    // its new place.
    EXPECT_NE(engine::Physics2D::OverlapPoint({3.0f, 0.0f}), nullptr);
}

TEST_F(Rigidbody2DTest, ABodyThatIsNotSimulatedIsOutOfContactsAndQueries) {
    Rigidbody2D& body = Ball("Ghost", {0.0f, 0.0f});
    Rigidbody2D& other = Ball("Other", {0.8f, 0.0f});
    // The two discs overlap at a distance of 0.8, so they would push each other apart if this body
    // took part.
    body.SetSimulated(false);
    Steps(20);
    EXPECT_NEAR(other.position().x, 0.8f, 1e-5f) << "a body out of the simulation pushes nothing";
    // The point is on the side away from Other, so only Ghost's collider could be found there.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({-0.2f, 0.0f}), nullptr);
    body.SetSimulated(true);
    Steps(20);
    // Back in the simulation, the overlap is resolved and drives Other to the right.
    EXPECT_GT(other.position().x, 0.85f);
}

TEST_F(Rigidbody2DTest, MovePositionArrivesWithinOneStepAndLeavesTheVelocity) {
    // Each type gets its own body, ten units apart in y so that the two cannot meet.
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
        Rigidbody2D& body = Ball(type == RigidbodyType2D::Kinematic ? "Kinematic" : "Dynamic",
                                 {0.0f, type == RigidbodyType2D::Kinematic ? 0.0f : 10.0f});
        body.SetBodyType(type);
        // Drag must not shorten the move: covering 0.5 in one step means 25 units per second, and
        // the body still has to arrive within 1e-4.
        body.SetDrag(1.0f);
        Vector2 start = body.position();
        body.MovePosition(start + Vector2{0.5f, 0.25f});
        body.MoveRotation(30.0f);
        Steps(1);
        EXPECT_NEAR(body.position().x, start.x + 0.5f, 1e-4f);
        EXPECT_NEAR(body.position().y, start.y + 0.25f, 1e-4f);
        EXPECT_NEAR(body.rotation(), 30.0f, 1e-3f);
        EXPECT_NEAR(body.velocity().magnitude(), 0.0f, 1e-4f) << "the move must not keep the body going";
        // Further steps would show any leftover speed as drift from the target.
        Steps(5);
        EXPECT_NEAR(body.position().x, start.x + 0.5f, 1e-4f);
    }
}

// One row of the turn table. The defaults describe a dynamic, simulated body with a single disc,
// so a row names only what differs.
struct TurnCase {
    std::string name;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool offCentre = false;  // a second disc beside the first moves the centre of mass off the origin
    float degrees = 7.0f;    // turned every step
    // When false, the steps do not simulate the twins, yet a turn must still reach both the
    // transform and the body.
    bool simulated = true;
};

// Twins far apart: one turned by writing its transform (the body teleports), one by Turn.
class Turns : public physicstest::PhysicsTest, public ::testing::WithParamInterface<TurnCase> {
protected:
    // Builds both twins the same way apart from name and place, so any difference later comes from
    // how they were turned. They start with speed, spin and drag, since a turn must leave those
    // alone.
    Rigidbody2D& Twin(const std::string& name, Vector2 at) {
        const TurnCase& c = GetParam();
        Rigidbody2D& body = Ball(name, at);
        if (c.offCentre) {
            // The side disc is placed in world space, one unit right of the body, and moves with
            // it as a child.
            engine::GameObject& side = At(name + " side", at + Vector2{1.0f, 0.0f}, &body.transform());
            side.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        }
        body.SetBodyType(c.type);
        body.SetDrag(0.3f);
        body.SetAngularDrag(0.5f);
        body.SetVelocity({1.0f, 0.5f});
        body.SetAngularVelocity(40.0f);
        body.SetSimulated(c.simulated);
        return body;
    }
};

TEST_P(Turns, LandTheBodyOnThePoseThatWritingTheRotationGives) {
    const Vector2 apart{20.0f, 0.0f};
    Rigidbody2D& written = Twin("Written", {0.0f, 0.0f});
    Rigidbody2D& turned = Twin("Turned", apart);
    // Lets both twins get moving before the first turn.
    Steps(1);
    for (int i = 0; i < 5; ++i) {
        written.transform().Rotate(GetParam().degrees);
        // Turn must pivot on the transform's origin, as writing the rotation does. Pivoting on an
        // off-centre centre of mass would shift the body's position away from its twin's.
        turned.Turn(GetParam().degrees);
        EXPECT_NEAR(turned.transform().rotation(), written.transform().rotation(), 1e-3f)
            << "the transform turns at once";
        EXPECT_NEAR(turned.rotation(), written.rotation(), 1e-3f)
            << "the body reads as turned before the step";
        Steps(1);
    }
    EXPECT_NEAR(turned.rotation(), written.rotation(), 1e-3f);
    EXPECT_NEAR(turned.position().x - apart.x, written.position().x, 1e-4f);
    EXPECT_NEAR(turned.position().y, written.position().y, 1e-4f);
    // Seven degrees in one step equals 350 degrees per second, so even a small part of the turn
    // kept as spin would show.
    EXPECT_NEAR(turned.angularVelocity(), written.angularVelocity(), 1e-3f) << "the turn must leave no spin";
    // The centre of mass is off the origin in most cases, so a turn done through motion could
    // leave linear speed behind as well.
    EXPECT_NEAR(turned.velocity().x, written.velocity().x, 1e-4f);
    EXPECT_NEAR(turned.velocity().y, written.velocity().y, 1e-4f);
}

// Centred relies on the defaults alone; the other rows add the side disc and vary one more thing.
// The 120 degree row asks for 6000 degrees per second if the turn were made within one step.
INSTANTIATE_TEST_SUITE_P(
    Bodies, Turns,
    ::testing::Values(TurnCase{"Centred"}, TurnCase{"OffCentre", RigidbodyType2D::Dynamic, true},
                      TurnCase{"Kinematic", RigidbodyType2D::Kinematic, true},
                      TurnCase{"BeyondOneStepsReach", RigidbodyType2D::Dynamic, true, 120.0f},
                      TurnCase{"NotSimulated", RigidbodyType2D::Dynamic, true, 7.0f, false}),
    [](const auto& p) { return p.param.name; });

TEST_F(Rigidbody2DTest, AWriteToTheTransformAfterATurnTakesOver) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.Turn(30.0f);
    // Replaces the pending turn. If the 30 degrees were still applied at the step, the body would
    // end at 35.
    body.transform().SetRotation(5.0f);
    Steps(1);
    EXPECT_NEAR(body.rotation(), 5.0f, 1e-4f) << "the write replaced the turn; it must not be added again";
    EXPECT_NEAR(body.transform().rotation(), 5.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity(), 0.0f, 1e-4f);
}

TEST_F(Rigidbody2DTest, TurnsWithinAStepAddUp) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.Turn(10.0f);
    // The second call must add to the first, 10 + 15 = 25, and not replace it.
    body.Turn(15.0f);
    Steps(1);
    EXPECT_NEAR(body.rotation(), 25.0f, 1e-4f);
    Steps(5);
    EXPECT_NEAR(body.rotation(), 25.0f, 1e-4f) << "the body keeps no spin from the turn";
}

TEST_F(Rigidbody2DTest, DeactivatingTheObjectTakesTheBodyOutAndBringsItBackMoving) {
    Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    Steps(1);
    // Deactivating removes the body from the world at once, as the count and the query show before
    // any step.
    body.gameObject().SetActive(false);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({kStep, 0.0f}), nullptr);
    Steps(10);
    body.gameObject().SetActive(true);
    EXPECT_EQ(world().bodyCount(), 1u);
    Steps(1);
    // Only the two active steps count: 2 * 0.02 = 0.04. Had the ten steps in between moved the
    // body, it would be at 0.24.
    EXPECT_NEAR(body.position().x, 2.0f * kStep, 1e-4f)
        << "the body paused while inactive and kept its velocity";
    EXPECT_NE(engine::Physics2D::OverlapPoint({2.0f * kStep, 0.0f}), nullptr);
}

// One call with an argument the body must turn down, and the name that labels it.
struct RefusedCall {
    std::string name;
    std::function<void(Rigidbody2D&)> call;
};

class RefusedCalls : public physicstest::PhysicsTest, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(RefusedCalls, LeaveTheBodyAsItWasAndSaySo) {
    Rigidbody2D& body = Ball("Ball", {1.0f, 1.0f});
    // Mass and velocity differ from those of a new ball, so a refused call that reset them would
    // be noticed.
    body.SetMass(2.0f);
    body.SetVelocity({1.0f, 0.0f});
    GetParam().call(body);
    EXPECT_TRUE(log().Contains("refused")) << "no log line for " << GetParam().name;
    EXPECT_FLOAT_EQ(body.mass(), 2.0f);
    EXPECT_FLOAT_EQ(body.drag(), 0.0f);
    // Steps show damage that the getters might hide: a force or move that slipped through would
    // change the speed or miss x = 1 + 5 * 0.02 = 1.1.
    Steps(5);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(body.position().x, 1.0f + 5.0f * kStep, 1e-4f);
    EXPECT_TRUE(std::isfinite(body.rotation()));
}

// The rows cover zero, negative, NaN, infinite and very large arguments. A new setter that takes a
// float or vector belongs here too.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCalls,
    ::testing::Values(RefusedCall{"MassZero", [](Rigidbody2D& b) { b.SetMass(0.0f); }},
                      RefusedCall{"MassNegative", [](Rigidbody2D& b) { b.SetMass(-1.0f); }},
                      RefusedCall{"MassNaN", [](Rigidbody2D& b) { b.SetMass(NAN); }},
                      RefusedCall{"DragNegative", [](Rigidbody2D& b) { b.SetDrag(-0.5f); }},
                      RefusedCall{"AngularDragInfinite", [](Rigidbody2D& b) { b.SetAngularDrag(INFINITY); }},
                      RefusedCall{"VelocityNaN",
                                  [](Rigidbody2D& b) {
                                      b.SetVelocity({NAN, 0.0f});
                                  }},
                      RefusedCall{"AngularVelocityInfinite",
                                  [](Rigidbody2D& b) { b.SetAngularVelocity(INFINITY); }},
                      RefusedCall{"ForceNaN",
                                  [](Rigidbody2D& b) {
                                      b.AddForce({0.0f, NAN});
                                  }},
                      RefusedCall{"ForceHuge",
                                  [](Rigidbody2D& b) {
                                      // 3e38 is still a finite float, below the limit of about
                                      // 3.4e38, so a check for finite values alone would let it
                                      // through. It has to be refused for its size.
                                      b.AddForce({3e38f, 0.0f}, ForceMode2D::Impulse);
                                  }},
                      RefusedCall{"ForceAtNaNPoint",
                                  [](Rigidbody2D& b) {
                                      // The force itself is fine and only the point is bad, so
                                      // both arguments have to be checked.
                                      b.AddForceAtPosition({1, 0}, {NAN, 0});
                                  }},
                      RefusedCall{"RelativeForceInfinite",
                                  [](Rigidbody2D& b) {
                                      b.AddRelativeForce({INFINITY, 0});
                                  }},
                      RefusedCall{"TorqueNaN", [](Rigidbody2D& b) { b.AddTorque(NAN); }},
                      RefusedCall{"MoveToNaN",
                                  [](Rigidbody2D& b) {
                                      b.MovePosition({NAN, NAN});
                                  }},
                      RefusedCall{"TurnToInfinity", [](Rigidbody2D& b) { b.MoveRotation(-INFINITY); }},
                      RefusedCall{"TurnByNaN", [](Rigidbody2D& b) { b.Turn(NAN); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(Rigidbody2DTest, ATransformAtANonFinitePoseNeverReachesTheWorld) {
    Rigidbody2D& body = Ball("Ball", {1.0f, 0.0f});
    // Gives the body a good pose at x = 1 to fall back on.
    Steps(1);
    body.transform().SetPosition({NAN, 0.0f});
    Steps(3);
    EXPECT_TRUE(log().Contains("not at a finite pose"));
    // Reads the body and not the transform, which still holds the NaN. The body stays at its last
    // finite pose through the three steps.
    EXPECT_FLOAT_EQ(body.position().x, 1.0f);
    body.transform().SetPosition({2.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-5f) << "a finite pose afterwards is taken again";
}

}  // namespace
