/*
 * Runs the 2D joint components in small simulated scenes and checks what they do to the bodies. A
 * test places circle bodies, adds joints, advances the world in fixed steps, then compares
 * positions, angles, the world's joint count or the log with what is expected. A step lasts 0.02
 * seconds, so 50 steps are one simulated second. Settings are changed between steps, and whether a
 * joint is acting is read after a further step has run. Two parameterised suites reuse one scene
 * for several ways of releasing a joint and for several bad settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/physics/distance_joint2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/relative_joint2d.h"
#include "engine/physics/spring_joint2d.h"
#include "engine/physics/target_joint2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Rigidbody2D;
using engine::Vector2;

class Joints : public physicstest::PhysicsTest {
protected:
    // Auto-configuring is turned off so that the target passed in stays in charge. The returned
    // reference lets a test move the target or the anchor later.
    engine::TargetJoint2D& Pull(Rigidbody2D& body, Vector2 target, float maxForce) {
        auto& joint = body.gameObject().AddComponent<engine::TargetJoint2D>();
        joint.SetAutoConfigureTarget(false);
        joint.SetTarget(target);
        joint.SetMaxForce(maxForce);
        return joint;
    }
};

TEST_F(Joints, ATargetJointPullsTowardItsTargetWithAtMostItsMaxForce) {
    Rigidbody2D& weak = Ball("Weak", {0.0f, 0.0f});
    Rigidbody2D& strong = Ball("Strong", {0.0f, 5.0f});
    Pull(weak, {10.0f, 0.0f}, 2.0f);
    Pull(strong, {10.0f, 5.0f}, 200.0f);
    for (int i = 0; i < 50; ++i) {
        // The gain is measured step by step because a cap broken in a single step could be hidden
        // in the total. With kStep at 0.02 the limit is 0.04 per step, plus a little for rounding.
        float before = weak.velocity().x;
        Steps(1);
        // Capped at 2 on a mass of 1: at most 2 units per second gained each second.
        ASSERT_LE(weak.velocity().x - before, 2.0f * physicstest::kStep + 1e-4f) << "step " << i;
    }
    EXPECT_GT(weak.velocity().x, 1.5f) << "far from its target the pull should work at its full force";
    EXPECT_NEAR(weak.velocity().y, 0.0f, 1e-4f);
    EXPECT_GT(strong.position().x, weak.position().x * 2.0f);
    Steps(500);
    EXPECT_NEAR(strong.position().x, 10.0f, 0.05f);
    EXPECT_NEAR(strong.position().y, 5.0f, 0.05f);
}

TEST_F(Joints, ATargetJointFollowsAMovingTargetAndItsAnchor) {
    Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    // The pull acts on a point away from the centre and so also turns the body. Angular drag takes
    // that spin out, which helps the anchor settle on the target within the 4 seconds below.
    body.SetAngularDrag(5.0f);
    auto& joint = Pull(body, {0.0f, 0.0f}, 1000.0f);
    joint.SetAnchor({0.5f, 0.0f});
    Steps(1);
    for (int i = 0; i < 200; ++i) {
        joint.SetTarget({3.0f, 2.0f});
        Steps(1);
    }
    Vector2 anchorWorld = body.transform().TransformPoint(engine::Vector3{0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(anchorWorld.x, 3.0f, 0.05f) << "the anchor point, not the centre, reaches the target";
    EXPECT_NEAR(anchorWorld.y, 2.0f, 0.05f);
}

TEST_F(Joints, ATargetJointsSpringKeepsItsPaceWhateverTheMass) {
    Rigidbody2D& light = Ball("Light", {0.0f, 0.0f});
    Rigidbody2D& heavy = Ball("Heavy", {0.0f, 5.0f});
    heavy.SetMass(20.0f);
    // A cap of 1e6 is far above what either body needs, so the spring alone sets the pace. With a
    // low cap the heavy body would fall behind the light one.
    Pull(light, {1.0f, 0.0f}, 1e6f);
    Pull(heavy, {1.0f, 5.0f}, 1e6f);
    // Ten steps, 0.2 seconds, catch both bodies still under way. Once both had arrived, their
    // positions would agree whatever the mass did.
    Steps(10);
    EXPECT_GT(light.position().x, 0.1f);
    EXPECT_NEAR(heavy.position().x, light.position().x, 1e-3f);
}

TEST_F(Joints, ARelativeJointHoldsItsLinearOffsetInTheConnectedBodysAxes) {
    Rigidbody2D& root = Ball("Root", {0.0f, 0.0f});
    Rigidbody2D& arm = Ball("Arm", {1.0f, 0.0f}, 0.2f);
    auto& joint = arm.gameObject().AddComponent<engine::RelativeJoint2D>();
    joint.SetConnectedBody(&root);
    joint.SetAutoConfigureOffset(false);
    joint.SetLinearOffset({2.0f, 1.0f});
    // The offset is held in the root's own axes, however the pull has turned the root.
    auto heldOffset = [&] {
        engine::Vector3 local = root.transform().InverseTransformPoint(arm.transform().position());
        return Vector2{local.x, local.y};
    };
    Steps(150);
    EXPECT_NEAR(heldOffset().x, 2.0f, 0.02f);
    EXPECT_NEAR(heldOffset().y, 1.0f, 0.02f);

    joint.SetLinearOffset({2.0f, 3.0f});  // a punch moves the offset in place
    // Turning the root tells its axes from the world's: for a root that started unturned, an
    // offset of (2, 3) held in world axes would now read as (3, -2) in its own.
    root.transform().SetRotation(root.rotation() + 90.0f);
    Steps(150);
    EXPECT_NEAR(heldOffset().x, 2.0f, 0.05f);
    EXPECT_NEAR(heldOffset().y, 3.0f, 0.05f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(root.rotation(), arm.rotation()), 0.0f, 0.5f);
    EXPECT_TRUE(joint.isActing());
}

TEST_F(Joints, ARelativeJointTakesItsOffsetsFromThePoseWhenAutoConfigured) {
    Rigidbody2D& root = Ball("Root", {0.0f, 0.0f});
    Rigidbody2D& arm = Ball("Arm", {0.0f, 2.0f}, 0.2f);
    arm.transform().SetRotation(30.0f);
    auto& joint = arm.gameObject().AddComponent<engine::RelativeJoint2D>();
    joint.SetConnectedBody(&root);
    // The offsets are taken from the pose by the time one step has run, so the root must not be
    // moved before it. The arm stands 2 above the root, turned by 30 degrees.
    Steps(1);
    EXPECT_NEAR(joint.linearOffset().y, 2.0f, 1e-4f);
    EXPECT_NEAR(joint.angularOffset(), 30.0f, 1e-3f);
    root.SetVelocity({1.0f, 0.0f});
    Steps(100);
    engine::Vector3 held = root.transform().InverseTransformPoint(arm.transform().position());
    EXPECT_NEAR(held.x, 0.0f, 0.05f);
    EXPECT_NEAR(held.y, 2.0f, 0.05f);
    EXPECT_GT(root.position().x, 0.5f);
}

TEST_F(Joints, ADistanceJointKeepsItsLength) {
    Rigidbody2D& a = Ball("A", {0.0f, 0.0f});
    Rigidbody2D& b = Ball("B", {3.0f, 0.0f});
    auto& joint = b.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&a);
    // The speed is across the joint, so the body swings and the length needs correcting all the
    // time. Checking inside the loop catches a stretch that has closed again by the end.
    b.SetVelocity({0.0f, 4.0f});
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        ASSERT_NEAR(Vector2::Distance(a.position(), b.position()), 3.0f, 0.02f) << "step " << i;
    }
    EXPECT_FLOAT_EQ(joint.distance(), 3.0f) << "the distance was measured when the joint was made";
    EXPECT_GT(a.position().y, 0.5f) << "the pull reaches the connected body";
}

TEST_F(Joints, AMaxDistanceOnlyJointLetsTheBodiesComeCloserButNotFarther) {
    Rigidbody2D& a = Ball("A", {0.0f, 0.0f}, 0.1f);
    Rigidbody2D& b = Ball("B", {2.0f, 0.0f}, 0.1f);
    auto& joint = b.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&a);
    joint.SetMaxDistanceOnly(true);
    b.SetVelocity({-1.0f, 0.0f});
    Steps(25);
    EXPECT_NEAR(b.position().x, 1.5f, 0.01f) << "nothing holds them apart";
    // Free flight at 3 units per second would take B from 1.5 to 4.5, so a final distance of 2
    // shows the joint going taut. Both positions are used because A is dynamic and gets pulled
    // along.
    b.SetVelocity({3.0f, 0.0f});
    Steps(50);
    EXPECT_NEAR(Vector2::Distance(a.position(), b.position()), 2.0f, 0.02f);
}

TEST_F(Joints, ChangingAnchorsOrDistanceRemakesOrRetunesTheJoint) {
    Rigidbody2D& a = Ball("A", {0.0f, 0.0f});
    a.SetBodyType(engine::RigidbodyType2D::Static);
    Rigidbody2D& b = Ball("B", {2.0f, 0.0f});
    auto& joint = b.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&a);
    joint.SetAutoConfigureDistance(false);
    joint.SetDistance(2.0f);
    Steps(10);
    joint.SetDistance(3.0f);
    Steps(50);
    EXPECT_NEAR(b.position().x, 3.0f, 0.02f);
    // B is at about (3, 0), which is 3.16 from the new anchor, so it has to move before the length
    // of 3 holds again.
    joint.SetConnectedAnchor({0.0f, 1.0f});
    Steps(50);
    EXPECT_NEAR(Vector2::Distance(b.position(), {0.0f, 1.0f}), 3.0f, 0.02f);
}

TEST_F(Joints, AJointCanBeConnectedElsewhereAtRunTime) {
    Rigidbody2D& first = Ball("First", {0.0f, 0.0f});
    Rigidbody2D& second = Ball("Second", {0.0f, 10.0f});
    Rigidbody2D& follower = Ball("Follower", {2.0f, 0.0f});
    auto& joint = follower.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&first);
    Steps(2);
    ASSERT_TRUE(joint.isActing());
    EXPECT_EQ(world().jointCount(), 1u);
    // The joint is already acting, so this has to drop the constraint to the first body and make
    // one to the second. Automatic measuring was not switched off, so the length is taken anew:
    // from (2, 0) to (0, 10) is about 10.2.
    joint.SetConnectedBody(&second);
    Steps(2);
    EXPECT_EQ(world().jointCount(), 1u) << "the old connection is replaced, not kept";
    EXPECT_NEAR(joint.distance(), Vector2::Distance({2.0f, 0.0f}, {0.0f, 10.0f}), 0.01f);
    second.SetVelocity({0.0f, 2.0f});
    first.SetVelocity({0.0f, -2.0f});
    Steps(50);
    EXPECT_NEAR(Vector2::Distance(follower.position(), second.position()), joint.distance(), 0.02f);
    EXPECT_GT(Vector2::Distance(follower.position(), first.position()), 3.0f)
        << "no longer tied to the first";
}

// With no connected body the connected anchor is a world point, here the origin. The starting
// speed is across the radius, so the ball circles the origin and its distance should stay at 3.
TEST_F(Joints, AJointWithoutAConnectedBodyHoldsToTheWorld) {
    Rigidbody2D& body = Ball("Body", {3.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedAnchor({0.0f, 0.0f});
    body.SetVelocity({0.0f, 3.0f});
    Steps(100);
    EXPECT_NEAR(body.position().magnitude(), 3.0f, 0.02f);
}

TEST_F(Joints, AJointWhoseConnectedBodyDiesIsRemovedAndWaitsForANewOne) {
    Rigidbody2D& anchor = Ball("Anchor", {0.0f, 0.0f});
    Rigidbody2D& body = Ball("Body", {2.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&anchor);
    Steps(2);
    ASSERT_TRUE(joint.isActing());
    // From here on the anchor reference must not be used. Losing the body differs from never
    // having had one: the joint lets go instead of holding to the world.
    Destroy(anchor.gameObject());
    Steps(2);
    EXPECT_FALSE(joint.isActing());
    EXPECT_EQ(joint.connectedBody(), nullptr);
    EXPECT_EQ(world().jointCount(), 0u);
    body.SetVelocity({5.0f, 0.0f});
    Steps(20);
    EXPECT_GT(body.position().x, 3.5f) << "a removed joint holds nothing";

    Rigidbody2D& next = Ball("Next", {body.position().x + 2.0f, 0.0f});
    joint.SetConnectedBody(&next);
    Steps(2);
    EXPECT_TRUE(joint.isActing());
}

struct Release {
    std::string name;
    std::function<void(engine::Joint2D&)> release;
};

// GoogleTest finds this by argument-dependent lookup and prints the name, where it would otherwise
// show the raw bytes of the struct.
void PrintTo(const Release& r, std::ostream* out) {
    *out << r.name;
}

class Releases : public Joints, public ::testing::WithParamInterface<Release> {};

TEST_P(Releases, LetTheBodiesGoFree) {
    Rigidbody2D& anchor = Ball("Anchor", {0.0f, 0.0f});
    anchor.SetBodyType(engine::RigidbodyType2D::Static);
    Rigidbody2D& body = Ball("Body", {2.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&anchor);
    Steps(2);
    ASSERT_EQ(world().jointCount(), 1u);
    // The joint may be gone after this call, so the rest of the test uses only the world and the
    // body. One step is allowed for the constraint to leave the world.
    GetParam().release(joint);
    Steps(1);
    EXPECT_EQ(world().jointCount(), 0u) << GetParam().name;
    body.SetVelocity({5.0f, 0.0f});
    Steps(20);
    EXPECT_GT(body.position().x, 3.5f) << GetParam().name << ": nothing should hold the body back";
}

// Destroy is given only the component, so the ball is still there for the rest of the test. The
// last lambda supplies the test names, which must be unique.
INSTANTIATE_TEST_SUITE_P(
    Ways, Releases,
    ::testing::Values(Release{"DestroyTheJoint", [](engine::Joint2D& j) { engine::Destroy(j); }},
                      Release{"DisableTheJoint", [](engine::Joint2D& j) { j.SetEnabled(false); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(Joints, ADisabledJointActsAgainOnceEnabled) {
    Rigidbody2D& anchor = Ball("Anchor", {0.0f, 0.0f});
    Rigidbody2D& body = Ball("Body", {2.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&anchor);
    Steps(2);
    joint.SetEnabled(false);
    Steps(2);
    EXPECT_FALSE(joint.isActing());
    // The connected body is not set again, so the joint must have kept it while it was off. The
    // sideways speed then shows that it really holds, beyond isActing saying so.
    joint.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(joint.isActing());
    body.SetVelocity({0.0f, 3.0f});
    Steps(50);
    EXPECT_NEAR(Vector2::Distance(body.position(), anchor.position()), 2.0f, 0.02f);
}

TEST_F(Joints, AJointPausesWhileItsConnectedBodyIsSwitchedOff) {
    Rigidbody2D& anchor = Ball("Anchor", {0.0f, 0.0f});
    Rigidbody2D& body = Ball("Body", {2.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&anchor);
    Steps(2);
    // The object is switched off, not destroyed. The joint has to let go for now but remember its
    // partner, because nothing connects it again once the object is back on.
    anchor.gameObject().SetActive(false);
    Steps(2);
    EXPECT_FALSE(joint.isActing());
    anchor.gameObject().SetActive(true);
    Steps(2);
    EXPECT_TRUE(joint.isActing());
    body.SetVelocity({0.0f, 3.0f});
    Steps(50);
    EXPECT_NEAR(Vector2::Distance(body.position(), anchor.position()), 2.0f, 0.02f);
}

TEST_F(Joints, AHingePinsTheBodiesAndItsMotorAndLimitsTurnThem) {
    Rigidbody2D& base = Ball("Base", {0.0f, 0.0f});
    base.SetBodyType(engine::RigidbodyType2D::Static);
    Rigidbody2D& door = Ball("Door", {1.0f, 0.0f}, 0.3f);
    auto& hinge = door.gameObject().AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&base);
    hinge.SetAnchor({-1.0f, 0.0f});  // the pin sits at the base's centre
    hinge.SetEnableCollision(false);
    hinge.SetMotor({90.0f, 1000.0f});
    hinge.SetUseMotor(true);
    // 51 steps are 1.02 seconds, so a motor at 90 degrees per second turns the door by about 91.8
    // degrees, within the 3 allowed.
    Steps(51);
    EXPECT_NEAR(door.position().magnitude(), 1.0f, 0.01f) << "the pin holds";
    EXPECT_NEAR(hinge.jointAngle(), 90.0f, 3.0f);
    // The door stands near 90 degrees, outside the new range, and the reversed motor drives it
    // down. Without limits it would reach about -88 in 2 seconds, so stopping near -10 shows the
    // lower limit at work.
    hinge.SetLimits({-10.0f, 45.0f});
    hinge.SetUseLimits(true);
    hinge.SetMotor({-90.0f, 1000.0f});
    Steps(100);
    EXPECT_NEAR(hinge.jointAngle(), -10.0f, 2.0f) << "the motor presses against the lower limit";
}

TEST_F(Joints, AFixedJointCarriesTheBodyInTheSamePose) {
    Rigidbody2D& carrier = Ball("Carrier", {0.0f, 0.0f});
    Rigidbody2D& load = Ball("Load", {1.5f, 0.0f}, 0.3f);
    auto& joint = load.gameObject().AddComponent<engine::FixedJoint2D>();
    joint.SetConnectedBody(&carrier);
    Steps(1);
    carrier.SetAngularDrag(0.0f);
    load.SetAngularDrag(0.0f);
    carrier.SetAngularVelocity(45.0f);
    Steps(100);
    Vector2 offset = load.position() - carrier.position();
    // atan2 returns angles from -180 to 180 degrees, in radians. Even the full 45 degrees per
    // second gives only 90 in 2 seconds, so the two angles can be compared without wrapping.
    float turned = carrier.rotation() * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(offset.magnitude(), 1.5f, 0.02f);
    EXPECT_NEAR(std::atan2(offset.y, offset.x), turned, 0.02f);
    EXPECT_NEAR(load.rotation(), carrier.rotation(), 1.0f);
}

TEST_F(Joints, ASpringSwingsAroundItsRestLength) {
    Rigidbody2D& wall = Ball("Wall", {0.0f, 0.0f}, 0.1f);
    wall.SetBodyType(engine::RigidbodyType2D::Static);
    Rigidbody2D& bob = Ball("Bob", {3.0f, 0.0f}, 0.1f);
    auto& spring = bob.gameObject().AddComponent<engine::SpringJoint2D>();
    spring.SetConnectedBody(&wall);
    spring.SetAutoConfigureDistance(false);
    spring.SetDistance(2.0f);
    spring.SetFrequency(1.0f);
    float nearest = 10.0f, farthest = 0.0f;
    // At a frequency of 1 these 50 steps cover one full swing. Starting 1 unit beyond the rest
    // length of 2, the bob should come in to about 1, hence the bound of 1.2.
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        nearest = std::min(nearest, bob.position().x);
        farthest = std::max(farthest, bob.position().x);
    }
    EXPECT_LT(nearest, 1.2f) << "an undamped spring swings past its rest length";
    spring.SetDampingRatio(1.0f);
    Steps(400);
    EXPECT_NEAR(bob.position().x, 2.0f, 0.05f);
}

TEST_F(Joints, AJointOnAnObjectWithoutABodySaysSoOnceAndDoesNothing) {
    auto& loose = At("Loose", {0.0f, 0.0f});
    auto& joint = loose.AddComponent<engine::TargetJoint2D>();
    Steps(5);
    EXPECT_FALSE(joint.isActing());
    // Five steps without a body must give one log line, not five.
    EXPECT_EQ(log().Count("has no Rigidbody2D"), 1u);
    loose.AddComponent<Rigidbody2D>();
    Steps(1);
    EXPECT_TRUE(joint.isActing()) << "the joint starts once its body is there";
}

TEST_F(Joints, AJointConnectedToItsOwnBodyIsRefused) {
    Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& joint = body.gameObject().AddComponent<engine::DistanceJoint2D>();
    joint.SetConnectedBody(&body);
    Steps(3);
    EXPECT_FALSE(joint.isActing());
    EXPECT_TRUE(log().Contains("connected to its own body"));
}

struct BadSetting {
    std::string name;
    std::function<void(Rigidbody2D&)> apply;
};

void PrintTo(const BadSetting& s, std::ostream* out) {
    *out << s.name;
}

class BadSettings : public Joints, public ::testing::WithParamInterface<BadSetting> {};

// One joint of each tested kind sits on the same body, so an entry can fetch the one it needs by
// type. A step runs first, so the bad values reach joints that are already set up.
TEST_P(BadSettings, AreRefusedWithALogLineAndTheJointKeepsWorking) {
    Rigidbody2D& anchor = Ball("Anchor", {0.0f, 0.0f});
    Rigidbody2D& body = Ball("Body", {2.0f, 0.0f});
    body.gameObject().AddComponent<engine::TargetJoint2D>();
    body.gameObject().AddComponent<engine::RelativeJoint2D>().SetConnectedBody(&anchor);
    body.gameObject().AddComponent<engine::HingeJoint2D>().SetConnectedBody(&anchor);
    body.gameObject().AddComponent<engine::SpringJoint2D>().SetConnectedBody(&anchor);
    Steps(1);
    GetParam().apply(body);
    // No step runs between the call and this check, so the setter itself has to log the refusal.
    EXPECT_TRUE(log().Contains("refused")) << GetParam().name;
    Steps(20);
    EXPECT_TRUE(std::isfinite(body.position().x));
    EXPECT_TRUE(body.GetComponent<engine::TargetJoint2D>()->isActing());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettings,
    ::testing::Values(
        BadSetting{"TargetNaN",
                   [](Rigidbody2D& b) {
                       b.GetComponent<engine::TargetJoint2D>()->SetTarget({NAN, 0});
                   }},
        BadSetting{"MaxForceNegative",
                   [](Rigidbody2D& b) { b.GetComponent<engine::TargetJoint2D>()->SetMaxForce(-1.0f); }},
        BadSetting{"FrequencyZero",
                   [](Rigidbody2D& b) { b.GetComponent<engine::TargetJoint2D>()->SetFrequency(0.0f); }},
        BadSetting{"AnchorInfinite",
                   [](Rigidbody2D& b) {
                       b.GetComponent<engine::HingeJoint2D>()->SetAnchor({INFINITY, 0});
                   }},
        BadSetting{"LimitsReversed",
                   [](Rigidbody2D& b) {
                       // The lower limit, 30, is above the upper one, -30, which leaves no angle
                       // that satisfies both.
                       b.GetComponent<engine::HingeJoint2D>()->SetLimits({30.0f, -30.0f});
                   }},
        BadSetting{
            "CorrectionAboveOne",
            [](Rigidbody2D& b) { b.GetComponent<engine::RelativeJoint2D>()->SetCorrectionScale(1.5f); }},
        BadSetting{"OffsetNaN",
                   [](Rigidbody2D& b) {
                       b.GetComponent<engine::RelativeJoint2D>()->SetLinearOffset({0, NAN});
                   }},
        BadSetting{"SpringDampingNegative",
                   [](Rigidbody2D& b) { b.GetComponent<engine::SpringJoint2D>()->SetDampingRatio(-1.0f); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(Joints, ARingOfDistanceJointsLinksEveryBodyToTheNext) {
    std::vector<Rigidbody2D*> ring;
    for (int i = 0; i < 4; ++i) {
        float a = engine::Mathf::PI * 0.5f * static_cast<float>(i);
        // Quarter turns on a circle of radius 2 put the links at (2, 0), (0, 2), (-2, 0) and (0,
        // -2), so neighbours are 2 * sqrt(2), about 2.83, apart.
        ring.push_back(&Ball("Link" + std::to_string(i), {2.0f * std::cos(a), 2.0f * std::sin(a)}, 0.3f));
    }
    for (size_t i = 0; i < ring.size(); ++i) {
        auto& joint = ring[i]->gameObject().AddComponent<engine::DistanceJoint2D>();
        joint.SetConnectedBody(ring[(i + 1) % ring.size()]);
    }
    Steps(1);
    EXPECT_EQ(world().jointCount(), 4u);
    std::vector<engine::DebugShape> picture;
    world().CollectDebugDraw(picture);
    int jointLines = 0;
    for (const auto& shape : picture) {
        float length = Vector2::Distance(shape.a, shape.b);
        // The picture may hold other shapes too, so joint lines are picked out as segments whose
        // length is the distance between neighbours.
        if (shape.kind == engine::DebugShape::Kind::Segment &&
            std::fabs(length - 2.0f * std::sqrt(2.0f)) < 1e-3f) {
            ++jointLines;
        }
    }
    EXPECT_EQ(jointLines, 4) << "each joint is drawn from anchor to anchor";
}

}  // namespace
