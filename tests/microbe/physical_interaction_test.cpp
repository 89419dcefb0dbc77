/*
 * Checks a bond that pulls two bodies together, and a controller that sets or pushes a single
 * body, by stepping the physics in fixed steps. A bond is an object of its own: it puts a joint on
 * each body, keeps that joint aimed at the other body, and listens on both bodies so that losing
 * either one ends it. The tests follow this from creation through pulling to release, counting
 * joints and listeners to see that nothing stays behind. The controller tests compare its ways of
 * applying one stored velocity: directly, turned by the object or toward a point, as an impulse
 * and as a force.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/target_joint2d.h"
#include "engine/time/time.h"
#include "foundation/on_destroy_event.h"
#include "microbe/attraction.h"
#include "microbe/rigidbody_controller.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector2;
using Extensions::Events::OnDestroyEvent;
using Zorv::Mechanics::Physics::RigidbodyController;
using Zorv::Mechanics::Physics::Interactions::Attraction;
using Zorv::Mechanics::Physics::Interactions::AttractionPoint;
using Zorv::Mechanics::Physics::Interactions::PhysicsBodyPoint;

constexpr float kStep = 0.02f;  // one frame is one fixed step

// Two free bodies of mass 1 on the x axis, ten units apart.
class Bond : public testsupport::HeadlessTest {
protected:
    // The bodies already exist by now, as they are built with the fixture's members. The step
    // length has to be set before any frame runs, so that a frame of kStep holds exactly one
    // physics step.
    void SetUp() override { engine::Time::SetFixedDeltaTime(kStep); }

    // With mass 1, a force changes the speed by force times time, so the expected velocities can
    // be worked out by hand.
    engine::Rigidbody2D& MakeBody(const std::string& name, Vector2 at) {
        engine::GameObject& object = Make(name);
        object.transform().SetPosition(at);
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        body.SetMass(1.0f);
        body.SetAngularDrag(0.0f);
        return body;
    }
    // Returns null when no bond could be made. The two limits differ by default, so swapped sides
    // show up in the checks.
    Attraction* Bind(float force1 = 50.0f, float force2 = 25.0f) {
        Attraction* bond =
            Attraction::CreateInteraction(std::make_shared<AttractionPoint>(&left, Vector2{}),
                                          std::make_shared<AttractionPoint>(&right, Vector2{}));
        if (!bond) return nullptr;
        bond->SetMaxForce1(force1);
        bond->SetMaxForce2(force2);
        return bond;
    }
    void Frames(int count) { Step(count, kStep); }
    // Adds the destroy and the disable listeners together. A body without the event component
    // counts as 0, the same as one whose lists are empty.
    static size_t Reactions(const engine::Rigidbody2D& body) {
        auto* events = body.gameObject().GetComponent<OnDestroyEvent>();
        return events
                   ? events->OnDestroyActions.GetListenerCount() + events->OnDisableActions.GetListenerCount()
                   : 0u;
    }
    // Joints already marked for destruction are left out, so the count gives those that will
    // remain and not those still waiting to be removed.
    static size_t Joints(const engine::Rigidbody2D& body) {
        size_t live = 0;
        for (auto* joint : body.gameObject().GetComponents<engine::TargetJoint2D>())
            live += joint->IsDestroying() ? 0u : 1u;
        return live;
    }

    engine::Rigidbody2D& left = MakeBody("Left", {0.0f, 0.0f});
    engine::Rigidbody2D& right = MakeBody("Right", {10.0f, 0.0f});
};

TEST_F(Bond, IsAnObjectNamedAfterBothBodiesWithAJointOnEachAndItsPointsReadBack) {
    Attraction* bond = Bind();
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->gameObject().name, "Left<=(A)=>Right");
    EXPECT_EQ(Joints(left), 1u);
    EXPECT_EQ(Joints(right), 1u);
    ASSERT_NE(bond->Point1(), nullptr);
    EXPECT_EQ(bond->Point1()->Rigidbody(), &left);
    EXPECT_EQ(bond->Point2()->Rigidbody(), &right);
    EXPECT_FLOAT_EQ(bond->MaxForce1(), 50.0f);
    EXPECT_FLOAT_EQ(bond->MaxForce2(), 25.0f);
    EXPECT_FLOAT_EQ(bond->Distance2D(), 10.0f);

    // The anchor is set on the point but read from the joint, which shows that the point passes it
    // on.
    bond->Point2()->SetAnchor({0.5f, 0.0f});
    EXPECT_EQ(bond->Point2()->joint->anchor(), (Vector2{0.5f, 0.0f})) << "the anchor moves the joint's";

    engine::GameObject& plain = Make("Plain");
    auto& other = plain.AddComponent<Attraction>();
    // Create is called by hand here with points of the more general type. They do carry bodies,
    // yet Point1 gives null, so callers must be ready for that.
    other.Create(std::make_shared<PhysicsBodyPoint>(&left, Vector2{}),
                 std::make_shared<PhysicsBodyPoint>(&right, Vector2{}));
    EXPECT_EQ(other.Point1(), nullptr) << "a plain body point is no attraction point";
}

TEST_F(Bond, NeedsABodyOnEachSide) {
    EXPECT_EQ(Attraction::CreateInteraction(std::make_shared<AttractionPoint>(&left, Vector2{}),
                                            std::make_shared<AttractionPoint>(nullptr, Vector2{})),
              nullptr);
    // A refused bond must not leave the valid body with a live joint that pulls it toward nothing.
    EXPECT_EQ(Joints(left), 0u);
}

TEST_F(Bond, EachSidePullsWithAtMostItsOwnMaximumForce) {
    ASSERT_NE(Bind(50.0f, 25.0f), nullptr);
    // At mass 1 the first body gains 50 * 0.02 = 1 per step, so 5 after five steps, and the second
    // reaches -2.5. They close less than half a unit in that time, so both springs stay at their
    // limits.
    Frames(5);
    // Ten units apart the springs ask far more than either limit: each side gets its limit.
    EXPECT_NEAR(left.velocity().x, 5 * 50.0f * kStep, 0.05f) << "50 pulls the first toward the second";
    EXPECT_NEAR(right.velocity().x, -5 * 25.0f * kStep, 0.05f) << "25 pulls the second toward the first";
    EXPECT_NEAR(left.velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(right.velocity().y, 0.0f, 1e-4f);
}

TEST_F(Bond, TheJointsFollowTheOtherPointAsTheBodiesMove) {
    Attraction* bond = Bind();
    ASSERT_NE(bond, nullptr);
    // Moved through the transform between frames, so the bond has to read the position afresh
    // instead of keeping the one from its creation.
    right.transform().SetPosition({0.0f, 10.0f, 0.0f});
    Frames(1);
    const Vector2 target = bond->Point1()->joint->target();
    EXPECT_NEAR(target.x, 0.0f, 0.05f);
    EXPECT_NEAR(target.y, 10.0f, 0.05f) << "the first joint aims at where the second body is now";
    Frames(4);
    // The limit of 50 allows a gain of 1 per step, so 0.5 is a low bar that tests the direction of
    // the pull and not its exact size.
    EXPECT_GT(left.velocity().y, 0.5f) << "the first body is pulled up toward the moved second";
}

// One way for a bond to end. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct Ending {
    const char* name;
    bool first;    // the first body goes, else the second
    bool destroy;  // destroyed, else switched off
};

class BondEnding : public Bond, public ::testing::WithParamInterface<Ending> {};

TEST_P(BondEnding, TakesTheBondItsJointsAndItsReactionsInTheSameFrame) {
    const Ending ending = GetParam();
    Attraction* made = Bind();
    ASSERT_NE(made, nullptr);
    // The bond is destroyed during the test, so it is held through a Ref that can still be asked
    // whether it is alive; the raw pointer must not be used after that.
    engine::Ref<Attraction> bond = made;
    Frames(2);
    engine::Rigidbody2D& gone = ending.first ? left : right;
    engine::Rigidbody2D& kept = ending.first ? right : left;
    EXPECT_EQ(Reactions(kept), 2u) << "a destroy and a disable reaction on each body";
    if (ending.destroy) {
        engine::Destroy(&gone.gameObject());
    } else {
        gone.gameObject().SetActive(false);
    }
    // One frame is all the clean-up may take: bond, joints and listeners are all checked right
    // after it.
    Frames(1);
    EXPECT_FALSE(bond.IsAlive()) << "the bond object went with the body";
    EXPECT_EQ(Joints(kept), 0u) << "the remaining body is free";
    EXPECT_EQ(Reactions(kept), 0u) << "no reaction is left for a bond that is gone";
    // A body that was switched off still exists and can be inspected. A destroyed one cannot, so
    // its counts are skipped.
    if (!ending.destroy) {
        EXPECT_EQ(Joints(gone), 0u);
        EXPECT_EQ(Reactions(gone), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(EitherBody, BondEnding,
                         ::testing::Values(Ending{"FirstSwitchedOff", true, false},
                                           Ending{"SecondSwitchedOff", false, false},
                                           Ending{"FirstDestroyed", true, true},
                                           Ending{"SecondDestroyed", false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Bond, ABondReleasedByItsOwnerLeavesNothingThatReachesTheNextBond) {
    Attraction* first = Bind();
    ASSERT_NE(first, nullptr);
    Frames(1);
    // Ends the bond while both bodies stay active, so the listeners have to be removed by the bond
    // itself and not along with a body.
    first->ForceDestroy(nullptr);
    Frames(1);
    EXPECT_EQ(Reactions(left), 0u);
    EXPECT_EQ(Reactions(right), 0u);
    EXPECT_EQ(Joints(left), 0u);

    engine::Ref<Attraction> second = Bind();
    ASSERT_TRUE(second.IsAlive());
    Frames(1);
    // Listeners left over from the first bond would raise this count above 2.
    EXPECT_EQ(Reactions(left), 2u) << "only the new bond's reactions";
    right.gameObject().SetActive(false);
    Frames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(Reactions(left), 0u);
}

// A body of mass 1 at the origin with a controller on it.
class Controller : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Time::SetFixedDeltaTime(kStep);
        body.SetMass(1.0f);
    }
    engine::GameObject& object = Make("Pushed");
    engine::Rigidbody2D& body = object.AddComponent<engine::Rigidbody2D>();
    RigidbodyController& control = object.AddComponent<RigidbodyController>();
};

// The body stands at the origin, so the point's world position is also its offset from the body.
struct RelativeToPoint {
    const char* name;
    Vector2 velocity;
    Vector2 point;  // where the point stands, from the body
    Vector2 expected;
};

class VelocityRelativeToPoint : public Controller, public ::testing::WithParamInterface<RelativeToPoint> {};

// The turn that takes up onto the direction of the point is applied to the velocity. With the
// point to the right that is a quarter turn clockwise, (x, y) to (y, -x), so (2, 0) becomes (0,
// -2). With the point above nothing turns. The speed is kept, and the distance to the point has no
// effect.
TEST_P(VelocityRelativeToPoint, TurnsTheVelocityFromUpOntoTheDirectionToThePoint) {
    const RelativeToPoint c = GetParam();
    engine::GameObject& point = Make("Point");
    point.transform().SetPosition(c.point);
    control.velocity = c.velocity;
    control.ApplyVelocityRelativeToPoint(&point.transform());
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, VelocityRelativeToPoint,
                         ::testing::Values(RelativeToPoint{"UpWithThePointRight", {0, 3}, {5, 0}, {3, 0}},
                                           RelativeToPoint{"LeftWithThePointAbove", {-3, 0}, {0, 4}, {-3, 0}},
                                           RelativeToPoint{"RightWithThePointRight", {2, 0}, {5, 0}, {0, -2}},
                                           RelativeToPoint{"DownWithThePointLeft", {0, -1}, {-2, 0}, {1, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Controller, SetsAndPushesTheBodyFromItsStoredValues) {
    // A quarter turn makes the body's own x axis point along world y, so the relative and the
    // world calls give results on different axes.
    object.transform().SetRotation(90.0f);
    control.velocity = {2.0f, 0.0f};
    control.ApplyVelocity();
    EXPECT_EQ(body.velocity(), (Vector2{2.0f, 0.0f}));

    control.ApplyRelativeVelocity();
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-5f) << "the object's x axis points up";

    // The velocity is cleared before each push, so that what is read afterwards comes from that
    // push alone.
    body.SetVelocity({});
    control.ApplyRelativeForceByVelocity();
    // Impulses and forces are read after a step, unlike the direct setters above. At mass 1 the
    // impulse of 2 gives the full speed of 2, while the force of 2 further down acts for 0.02 and
    // gives only 0.04.
    Step(1, kStep);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f) << "an impulse along the body's own x axis";

    body.SetVelocity({});
    control.ApplyForceByVelocity();
    Step(1, kStep);
    EXPECT_NEAR(body.velocity().x, 2.0f * kStep, 1e-4f) << "a force for one step in world axes";

    control.angularVelocity = 45.0f;
    control.ApplyAngularVelocity();
    EXPECT_FLOAT_EQ(body.angularVelocity(), 45.0f);
    // A value passed in is used in place of the stored 45.
    control.ApplyAngularVelocity(-30.0f);
    EXPECT_FLOAT_EQ(body.angularVelocity(), -30.0f);
}

}  // namespace
