/*
 * Exercises contact callbacks of the 2D physics world end to end: scenes are built from balls,
 * boxes and polygons, fixed steps are run, and what each side heard is counted. ContactLog
 * components record the callbacks an object receives, so most checks compare counts of enter, stay
 * and exit against the number of steps run. Timing matters throughout: the step that brings the
 * enter brings no stay, and a log added late hears nothing from before. The tests also cover
 * ignore rules, layer masks, listeners narrowed or moved at run time, the ways a contact can end,
 * and callbacks that change the scene while contacts are being delivered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/contact_callbacks.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/target_joint2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::Physics2D;
using engine::Rigidbody2D;
using engine::Vector2;
using physicstest::ContactLog;

// Shared scene builders for the tests below. They add to the world made by PhysicsTest and do not
// step it, so a test can still change layers, masks or logs before the first contact is found.
class Contacts : public physicstest::PhysicsTest {
protected:
    // A ball at rest on a wall's left face, touching from the first step.
    struct Touching {
        // These are plain pointers to components that belong to their game objects. A test that
        // destroys the ball or the wall must not read the matching members afterwards, logs
        // included.
        Rigidbody2D* ball;
        engine::BoxCollider2D* wall;
        ContactLog* ballLog;
        ContactLog* wallLog;
    };
    // A microbe's mouth: a trigger of radius 0.3 on a child of the body, at `at`.
    GameObject& Mouth(Rigidbody2D& body, Vector2 at) {
        // The position is a world position although the mouth is parented: for a body at (0, 10)
        // callers pass (0.8, 10). The child has no body of its own, so its trigger counts as part
        // of the parent's body.
        GameObject& mouth = At("Mouth", at, &body.transform());
        auto& trigger = mouth.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(0.3f);
        trigger.SetIsTrigger(true);
        return mouth;
    }
    // The wall is 1 wide and centred at x = 0.5, so its left face lies at x = 0 with the ball's
    // centre 0.49 away from it. Each object gets its own log, and no step has run yet when this
    // returns.
    Touching BallOnWall() {
        Rigidbody2D& ball = Ball("Ball", {-0.49f, 0.0f});
        auto& wall = Wall("Wall", {0.5f, 0.0f}, {1.0f, 4.0f});
        return {&ball, &wall, &ball.gameObject().AddComponent<ContactLog>(),
                &wall.gameObject().AddComponent<ContactLog>()};
    }
};

// Callbacks are counted per pair of colliders, not per pair of convex pieces. Three teeth landing
// together must therefore give one enter, and leaving together one exit.
TEST_F(Contacts, EnterAndExitComeOncePerColliderPairEvenWithSeveralShapesTouching) {
    // A comb whose three teeth are separate convex pieces, all pressed onto one floor.
    auto& comb = At("Comb", {0.0f, 0.0f});
    auto& body = comb.AddComponent<Rigidbody2D>();
    auto& polygon = comb.AddComponent<engine::PolygonCollider2D>();
    // The teeth stand on y = 0 at x = 0 to 1, 2 to 3 and 4 to 5, with notches 1 high between them.
    // The outline is concave, which forces the collider to split it into several convex shapes.
    ASSERT_TRUE(polygon.SetPath(
        0, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}, {3, 0}, {3, 1}, {4, 1}, {4, 0}, {5, 0}, {5, 2}, {0, 2}}));
    // Centred at y = -0.5 with height 1, the floor has its top at y = 0, right under the teeth. It
    // spans x = -1.5 to 6.5 and so reaches past both ends of the comb.
    auto& floor = Wall("Floor", {2.5f, -0.5f}, {8.0f, 1.0f});
    auto& combLog = comb.AddComponent<ContactLog>();
    auto& floorLog = floor.gameObject().AddComponent<ContactLog>();
    Steps(5);
    // Guards the premise: with fewer than three pieces, a single enter would prove nothing about
    // several shapes touching at once.
    ASSERT_GE(polygon.shapeCount(), 3);
    ASSERT_EQ(combLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(floorLog.Count("CollisionEnter"), 1);
    EXPECT_GE(combLog.collisions.back().contactCount(), 3) << "each tooth should touch the floor";

    // Lifting the comb by 5 parts all the teeth from the floor in one move, so an exit sent per
    // piece would show up as a count above 1.
    body.transform().SetPosition({0.0f, 5.0f});
    Steps(2);
    EXPECT_EQ(combLog.Count("CollisionExit"), 1);
    EXPECT_EQ(floorLog.Count("CollisionExit"), 1);
    EXPECT_EQ(combLog.Count("CollisionEnter"), 1);
}

// A polygon of `tips` points at radius outer with radius inner between them; no inner at all
// makes a regular polygon of `tips` sides. Either way a vertex lies on the positive x axis.
std::vector<Vector2> StarOutline(int tips, float outer, float inner = 0.0f) {
    std::vector<Vector2> points;
    // A star needs a tip and a notch per point, a regular polygon only its corners: StarOutline(5,
    // 2, 1) gives 10 points 36 degrees apart, StarOutline(4, 2) gives 4 points 90 degrees apart.
    const int count = inner > 0.0f ? 2 * tips : tips;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(count);
        // Even indices are tips and odd ones notches. Index 0 is at angle 0 with the outer radius,
        // which puts a tip on the positive x axis.
        const float r = inner > 0.0f && i % 2 == 1 ? inner : outer;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

// Setting a new path replaces the shapes behind the collider, yet the contact belongs to the
// collider pair. It must carry on as stays rather than end and begin again with each reshaping.
TEST_F(Contacts, APolygonReshapedEveryStepKeepsItsContactGoing) {
    // Each outline covers the zone; they differ in vertex and piece counts.
    const std::vector<std::vector<Vector2>> outlines{StarOutline(5, 2.0f, 1.0f), StarOutline(4, 2.0f),
                                                     StarOutline(12, 2.0f),      StarOutline(8, 2.2f, 1.2f),
                                                     StarOutline(6, 2.0f),       StarOutline(16, 2.0f)};
    auto& shape = At("Shape", {0.0f, 0.0f});
    shape.AddComponent<Rigidbody2D>();
    auto& polygon = shape.AddComponent<engine::PolygonCollider2D>();
    ASSERT_TRUE(polygon.SetPath(0, outlines[0]));
    Wall("Zone", {0.0f, 1.6f}, {0.3f, 0.3f}).SetIsTrigger(true);
    auto& log = shape.AddComponent<ContactLog>();
    Steps(1);
    ASSERT_EQ(log.Count("TriggerEnter"), 1);
    int pieces = polygon.shapeCount();
    int pieceChanges = 0;
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
        // Starting at i = 1 makes the first call bring a different outline from the one already
        // set. Thirty steps go through the six outlines five times, ending on outlines[0] again.
        ASSERT_TRUE(polygon.SetPath(0, outlines[static_cast<size_t>(i) % outlines.size()]));
        Steps(1);
        // Compares with the count of the step before, not with the first outline, so that each
        // switch between differing piece counts is noted.
        pieceChanges += polygon.shapeCount() != pieces ? 1 : 0;
        pieces = polygon.shapeCount();
    }
    // Without a change in the number of pieces the loop would miss the harder case, where old and
    // new shapes cannot be matched one to one.
    ASSERT_GT(pieceChanges, 0) << "some outlines take another number of pieces";
    EXPECT_EQ(log.Count("TriggerEnter"), 1) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.Count("TriggerExit"), 0);
    // The enter came in the step before the loop, so each of the 30 loop steps owes exactly one
    // stay. A contact dropped for even one step would lower this count.
    EXPECT_EQ(log.Count("TriggerStay"), kSteps) << "it touched through every step";

    // This square ends at x = -2 while the zone begins at x = -0.15, so the reshaping alone breaks
    // the touch without the body being moved.
    ASSERT_TRUE(polygon.SetPath(0, {{-3, -1}, {-2, -1}, {-2, 1}, {-3, 1}}));
    Steps(1);
    EXPECT_EQ(log.Count("TriggerExit"), 1) << "a new shape that no longer touches ends the contact";
}

// Stays follow fixed steps and not frames: one step for the enter, five for five stays, then a
// single frame of double length that adds two more and makes seven.
TEST_F(Contacts, StayComesEveryFixedStepAfterTheEnterStep) {
    Touching t = BallOnWall();
    Steps(1);
    EXPECT_EQ(t.ballLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(t.ballLog->Count("CollisionStay"), 0) << "the enter step brings no stay";
    Steps(5);
    EXPECT_EQ(t.ballLog->Count("CollisionStay"), 5);
    EXPECT_EQ(t.wallLog->Count("CollisionStay"), 5);
    Step(1, 2.0f * physicstest::kStep);  // a frame of two fixed steps
    EXPECT_EQ(t.ballLog->Count("CollisionStay"), 7);
    EXPECT_EQ(t.ballLog->Count("CollisionExit"), 0);
}

// Hears collision enters alone, through the class it derives from.
class EnterCounter : public engine::Component {
public:
    int enters = 0;
    // Leaves the other contact callbacks alone, so an object with just this component has no
    // listener for stays or exits.
    void OnCollisionEnter2D(const engine::Collision2D& /*collision*/) override { ++enters; }
};
// Overrides nothing itself. A search for overrides that looked at the most derived class alone
// would take it for a component that hears nothing.
class DerivedEnterCounter : public EnterCounter {};

// Which callbacks to make is settled for each side separately. Of the six steps the first brings
// the enter to both, and the other five bring stays that the wall's log alone listens for.
TEST_F(Contacts, EachSideHearsTheCallbacksItsComponentsClassesOrTheirBasesOverride) {
    Rigidbody2D& ball = Ball("Ball", {-0.49f, 0.0f});
    auto& wall = Wall("Wall", {0.5f, 0.0f}, {1.0f, 4.0f});
    auto& counter = ball.gameObject().AddComponent<DerivedEnterCounter>();
    auto& wallLog = wall.gameObject().AddComponent<ContactLog>();
    Steps(6);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(wallLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(wallLog.Count("CollisionStay"), 5) << "the wall hears its stays though the ball hears none";
}

// Both sides get a record of the same impact, each told from its own point of view. The normal and
// the relative velocity change sign between the two.
TEST_F(Contacts, TheCollisionRecordDescribesTheOtherSide) {
    Rigidbody2D& ball = Ball("Ball", {-2.0f, 0.0f});
    ball.SetVelocity({3.0f, 0.0f});
    auto& wall = Wall("Wall", {0.5f, 0.0f}, {1.0f, 4.0f});
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>();
    auto& wallLog = wall.gameObject().AddComponent<ContactLog>();
    Steps(50);
    ASSERT_EQ(ballLog.Count("CollisionEnter"), 1);
    const engine::Collision2D& seenByBall = ballLog.collisions.front();
    // In a record, collider(), gameObject() and rigidbody() name the opposite party, while the
    // accessors starting with "other" name the receiver's own side. It is easy to read them the
    // wrong way round.
    EXPECT_EQ(seenByBall.collider(), &wall);
    EXPECT_EQ(seenByBall.gameObject(), &wall.gameObject());
    EXPECT_EQ(seenByBall.rigidbody(), nullptr) << "the wall has no body";
    EXPECT_EQ(seenByBall.otherCollider(), ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByBall.otherRigidbody(), &ball);
    ASSERT_GE(seenByBall.contactCount(), 1);
    EXPECT_NEAR(seenByBall.contacts()[0].point.x, 0.0f, 0.02f);
    EXPECT_NEAR(seenByBall.contacts()[0].normal.x, -1.0f, 1e-3f)
        << "the normal points from the wall to the ball";
    // This is the receiver's velocity minus that of the opposite party: 3 - 0 = 3 for the ball,
    // and 0 - 3 = -3 in the wall's record below. It is taken before the solver stops the ball, or
    // it would be near zero.
    EXPECT_NEAR(seenByBall.relativeVelocity().x, 3.0f, 1e-3f) << "the closing speed before the impact";

    const engine::Collision2D& seenByWall = wallLog.collisions.front();
    EXPECT_EQ(seenByWall.collider(), ball.GetComponent<Collider2D>());
    EXPECT_EQ(seenByWall.rigidbody(), &ball);
    EXPECT_NEAR(seenByWall.contacts()[0].normal.x, 1.0f, 1e-3f);
    EXPECT_NEAR(seenByWall.relativeVelocity().x, -3.0f, 1e-3f);
}

// An ignore rule takes hold of a contact already under way: the next step sends each side an exit.
// Removing the rule gives a fresh enter, though neither object has moved.
TEST_F(Contacts, IgnoringAPairMidContactEndsItAndLettingGoBringsItBack) {
    Touching t = BallOnWall();
    Collider2D& ballCollider = *t.ball->GetComponent<Collider2D>();
    Steps(3);
    ASSERT_EQ(t.ballLog->Count("CollisionEnter"), 1);
    Physics2D::IgnoreCollision(ballCollider, *t.wall);
    // Asked with the colliders swapped, since a rule holds for the pair whichever is named first.
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*t.wall, ballCollider));
    Steps(1);
    EXPECT_EQ(t.ballLog->Count("CollisionExit"), 1);
    EXPECT_EQ(t.wallLog->Count("CollisionExit"), 1);
    // Read after the step that ended the contact, so that the check below covers only the steps in
    // which the pair is ignored.
    int stays = t.ballLog->Count("CollisionStay");
    Steps(5);
    EXPECT_EQ(t.ballLog->Count("CollisionStay"), stays) << "an ignored pair does not touch";

    Physics2D::IgnoreCollision(ballCollider, *t.wall, false);
    Steps(2);  // the pair is found again at the end of the first step and touches in the next
    EXPECT_EQ(t.ballLog->Count("CollisionEnter"), 2);
}

TEST_F(Contacts, AnIgnoredPairIsForgottenWhenEitherColliderDies) {
    Touching t = BallOnWall();
    Collider2D& ballCollider = *t.ball->GetComponent<Collider2D>();
    // Far from the ball and never touching it: a rule needs no contact in order to exist or to be
    // counted.
    auto& other = Wall("Other", {5.0f, 0.0f}, {1.0f, 1.0f});
    Physics2D::IgnoreCollision(ballCollider, *t.wall);
    // Here the ball's collider is the second argument, in the rule above the first. Clean-up has
    // to find its rules from either position.
    Physics2D::IgnoreCollision(other, ballCollider);
    EXPECT_EQ(world().ignoredPairCount(), 2u);
    // Switching off and destroying are kept apart: the count stays at 2 here, drops to 1 when the
    // wall dies, and to 0 when the ball's collider goes, which takes the rule with the living
    // Other along.
    t.wall->gameObject().SetActive(false);
    Steps(1);
    EXPECT_EQ(world().ignoredPairCount(), 2u) << "a switched-off collider keeps its rules";
    Destroy(t.wall->gameObject());
    Steps(1);
    EXPECT_EQ(world().ignoredPairCount(), 1u);
    Destroy(ballCollider);
    Steps(1);
    EXPECT_EQ(world().ignoredPairCount(), 0u);
}

// The ball outlives 21 partners. If their rules were dropped only when the ball itself died, its
// list would grow with each item made and destroyed.
TEST_F(Contacts, ALongLivedColliderForgetsEveryIgnoredPartnerThatDied) {
    Touching t = BallOnWall();
    Collider2D& ballCollider = *t.ball->GetComponent<Collider2D>();
    for (int i = 0; i < 20; ++i) {
        auto& item = Wall("Item", {5.0f, 0.0f}, {1.0f, 1.0f});
        Physics2D::IgnoreCollision(ballCollider, item);
        Destroy(item.gameObject());
        Steps(1);
    }
    // Never switched on: it dies without ever having been in the world.
    auto& hidden = Make("Hidden");
    // The parent is switched off before the child is made, so the collider added next never
    // becomes active. Its rule must still go when it dies, even though there was no removal from
    // the world to trigger the clean-up.
    hidden.SetActive(false);
    auto& unborn = At("Unborn", {5.0f, 0.0f}, &hidden.transform()).AddComponent<engine::CircleCollider2D>();
    Physics2D::IgnoreCollision(ballCollider, unborn);
    Destroy(hidden);
    Steps(1);
    EXPECT_EQ(world().ignoredPairCount(), 0u);
    // The rules are looked up in two places, the world's count and the collider's own list. A
    // count of zero alone would not show that the survivor has let go of its partners.
    EXPECT_TRUE(engine::detail::PhysicsAccess::State(ballCollider).ignoredWith.empty())
        << "the survivor must not keep its dead partners";
}

TEST_F(Contacts, LayersSetToIgnoreEachOtherNeverTouch) {
    Touching t = BallOnWall();
    // Layers and the rule are set before the first step, so no contact ever begins and the log
    // stays wholly empty, without even an exit.
    t.ball->gameObject().layer = 8;
    t.wall->gameObject().layer = 9;
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(5);
    EXPECT_TRUE(t.ballLog->lines.empty());
    Physics2D::IgnoreLayerCollision(8, 9, false);
    Steps(1);
    EXPECT_EQ(t.ballLog->Count("CollisionEnter"), 1);
    // Layer 40 lies outside the valid range, and the call answers with a logged message that names
    // the range.
    Physics2D::IgnoreLayerCollision(8, 40);
    EXPECT_TRUE(log().Contains("0 to 31"));
}

TEST_F(Contacts, ALayersCollisionMaskSetsItsRowAndColumnAndEndsThePairsItLeavesOut) {
    Touching t = BallOnWall();
    t.ball->gameObject().layer = 8;
    t.wall->gameObject().layer = 9;
    Steps(1);
    ASSERT_EQ(t.ballLog->Count("CollisionEnter"), 1);
    // Bits 0 and 8 give 1 + 256 = 257, so layer 8 keeps touching layers 0 and 8 alone. Bit 9 is
    // clear, which cuts off the wall's layer.
    Physics2D::SetLayerCollisionMask(8, 1 << 0 | 1 << 8);
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), 1 << 0 | 1 << 8);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8)) << "the column follows the row";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 9)) << "another layer's own pairs stay";
    Steps(1);
    EXPECT_EQ(t.ballLog->Count("CollisionExit"), 1) << "the touching pair it leaves out ends";
    Physics2D::SetLayerCollisionMask(8, Physics2D::AllLayers);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 8));
    Steps(2);  // the pair is found again in one step and touches in the next
    EXPECT_EQ(t.ballLog->Count("CollisionEnter"), 2);
    Physics2D::SetLayerCollisionMask(40, 0);
    EXPECT_TRUE(log().Contains("0 to 31"));
}

// With radius 0.3 at x = 0.8 the mouth reaches x = 1.1, while the food's left face is at 1.0, so
// they overlap by 0.1 from the start. Three objects are told: the mouth, the food and the object
// of the body that owns the mouth.
TEST_F(Contacts, ATriggerTellsBothObjectsOfTheOtherCollidersOwnTag) {
    Rigidbody2D& microbe = Ball("Microbe", {0.0f, 0.0f});
    microbe.gameObject().tag = "Player";
    auto& mouth = Mouth(microbe, {0.8f, 0.0f});
    mouth.tag = "Mouth";
    auto& food = Wall("Food", {1.2f, 0.0f}, {0.4f, 0.4f});
    food.gameObject().tag = "Food";
    auto& mouthLog = mouth.AddComponent<ContactLog>();
    auto& microbeLog = microbe.gameObject().AddComponent<ContactLog>();
    auto& foodLog = food.gameObject().AddComponent<ContactLog>();
    Steps(2);
    ASSERT_EQ(mouthLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(mouthLog.otherTags.front(), "Food");
    EXPECT_EQ(microbeLog.Count("TriggerEnter"), 1) << "the body's object hears of its compound trigger";
    ASSERT_EQ(foodLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(foodLog.otherTags.front(), "Mouth") << "the other side is the mouth, not the body";
    EXPECT_EQ(foodLog.lines.front(), "Food:TriggerEnter:Mouth");
    // Two steps ran: the first brought the enter and the second the one stay.
    EXPECT_EQ(mouthLog.Count("TriggerStay"), 1);
    EXPECT_NEAR(microbe.velocity().magnitude(), 0.0f, 1e-6f) << "a trigger pushes nothing";
}

// Objects whose components override no callback for a contact are passed over; one that gains
// such a component is told again.
TEST_F(Contacts, AListenerAddedToAnObjectThatHeardNothingHearsTheNextContact) {
    Rigidbody2D& microbe = Ball("Microbe", {0.0f, 0.0f});
    auto& mouth = Mouth(microbe, {0.8f, 0.0f});
    auto& foodLog = Wall("Food", {1.2f, 0.0f}, {0.4f, 0.4f}).gameObject().AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(foodLog.Count("TriggerStay"), 2) << "the food's side is told all along";

    // The contact is already three steps old and its body side has had no listener so far. That
    // earlier finding must not stick, or the new log would stay silent for as long as the contact
    // lasts.
    auto& microbeLog = microbe.gameObject().AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(microbeLog.Count("TriggerStay"), 1) << "the body's object listens from its next stay";
    auto& mouthLog = mouth.AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(mouthLog.Count("TriggerStay"), 1) << "the mouth's object listens from its next stay";
    EXPECT_EQ(microbeLog.Count("TriggerStay"), 2);

    // Told of a stay, the mouth gives the body's object a listener: that object is told next,
    // and its new component hears the same stay.
    ContactLog* added = nullptr;
    // Takes the body's object back to having no listener, so that the one added from within the
    // callback is the only one that can hear.
    Destroy(microbeLog);
    Steps(1);
    mouthLog.react = [&](const std::string& phase, Collider2D&) {
        // The check on added keeps this to one new log; without it each further stay would add
        // another.
        if (phase == "TriggerStay" && !added) added = &microbe.gameObject().AddComponent<ContactLog>();
    };
    Steps(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Count("TriggerStay"), 1);
}

// A component narrowed to some of its callbacks is passed over for the others; what it asks
// for later it hears from the next contact delivered, the same step's stays included.
TEST_F(Contacts, AComponentHearsExactlyTheContactCallbacksItAsksForFromTheNextContactOn) {
    namespace Heard = engine::ContactCallbacks;
    // Two trigger pairs far apart; the first pair's key sorts first (lower instance ids).
    auto trigger = [&](const std::string& name, Vector2 at) -> ContactLog& {
        auto& box = Wall(name, at, {1.0f, 1.0f});
        box.SetIsTrigger(true);
        // The ball of radius 0.2 sits at the centre of the 1 by 1 box. As the box is a trigger
        // nothing pushes the ball out, and the pair goes on touching.
        Ball(name + "Ball", at, 0.2f);
        return box.gameObject().AddComponent<ContactLog>();
    };
    std::vector<std::string> journal;
    ContactLog& first = trigger("First", {0.0f, 0.0f});
    ContactLog& second = trigger("Second", {10.0f, 0.0f});
    // One journal for both logs keeps the order of callbacks across objects, which two separate
    // logs could not show.
    first.journal = second.journal = &journal;
    // Set before the first step, so the very first contact is already filtered.
    engine::SetContactCallbacksHeard(second, Heard::TriggerEnter);
    EXPECT_EQ(engine::ContactCallbacksHeard(second), Heard::TriggerEnter);
    Steps(3);
    EXPECT_EQ(second.Count("TriggerEnter"), 1);
    EXPECT_EQ(second.Count("TriggerStay"), 0) << "a callback it does not hear is not made";
    EXPECT_EQ(first.Count("TriggerStay"), 2);

    engine::SetContactCallbacksHeard(second, Heard::TriggerEnter | Heard::TriggerStay);
    Steps(1);
    EXPECT_EQ(second.Count("TriggerStay"), 1) << "heard from the next step on";
    engine::SetContactCallbacksHeard(second, 0);
    Steps(1);
    EXPECT_EQ(second.Count("TriggerStay"), 1) << "narrowed again, it hears nothing";

    // Told of its stay, the first pair's listener makes the second hear stays: the second pair
    // comes later in the same pass, so it is heard there, after the first.
    first.react = [&](const std::string& phase, Collider2D&) {
        if (phase == "TriggerStay") engine::SetContactCallbacksHeard(second, Heard::All);
    };
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"First:TriggerStay:FirstBall", "Second:TriggerStay:SecondBall"}));
    // The first pair still touches, so a reaction left in place would run on its next stay and
    // overwrite the narrower mask set on the next line.
    first.react = nullptr;
    engine::SetContactCallbacksHeard(second, Heard::TriggerExit);
    second.transform().SetPosition({20.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(second.Count("TriggerExit"), 1);
    // One stay came after the mask was widened and one through the reaction. The move out of touch
    // adds an exit and no further stay.
    EXPECT_EQ(second.Count("TriggerStay"), 2);
}

TEST_F(Contacts, ABodysObjectHearsTheStaysItAsksForThroughItsChildsTrigger) {
    Rigidbody2D& microbe = Ball("Microbe", {0.0f, 0.0f});
    Mouth(microbe, {0.8f, 0.0f});
    Wall("Food", {1.2f, 0.0f}, {0.4f, 0.4f});
    auto& microbeLog = microbe.gameObject().AddComponent<ContactLog>();
    // The log hears nothing for three steps, the enter among them. Once stays are asked for, it
    // gets just the next stay and no late enter.
    engine::SetContactCallbacksHeard(microbeLog, 0);
    Steps(3);
    EXPECT_TRUE(microbeLog.lines.empty());
    engine::SetContactCallbacksHeard(microbeLog, engine::ContactCallbacks::TriggerStay);
    Steps(1);
    EXPECT_EQ(microbeLog.lines, std::vector<std::string>{"Microbe:TriggerStay:Food"});
}

// Whether anyone hears a trigger's contacts is asked of the body it belongs to now.
TEST_F(Contacts, AChildsTriggerIsHeardByTheObjectOfTheBodyItBelongsToNow) {
    Rigidbody2D& first = Ball("First", {0.0f, 0.0f});
    Rigidbody2D& second = Ball("Second", {0.0f, 10.0f});
    auto& mouth = Mouth(first, {0.9f, 0.0f});
    Ball("Food", {1.2f, 0.0f}, 0.2f);
    auto& secondLog = second.gameObject().AddComponent<ContactLog>();
    Steps(2);
    // Halfway between the two bodies, at y = 0 and y = 10, the mouth touches nothing. The contact
    // has to end first, so that the one made later belongs to the new body from its start.
    mouth.transform().SetPosition({0.9f, 5.0f});  // out of touch: the contact ends
    Steps(1);
    ASSERT_TRUE(secondLog.lines.empty());

    mouth.transform().SetParent(&second.transform());
    mouth.transform().SetPosition({0.9f, 0.0f});
    // One enter and two stays. An answer remembered from the first body, whose object has no
    // listener, would leave the second body's log empty.
    Steps(3);
    EXPECT_EQ(secondLog.Count("TriggerEnter"), 1) << ::testing::PrintToString(secondLog.lines);
    EXPECT_EQ(secondLog.Count("TriggerStay"), 2) << "its new body's object hears its stays";
}

// Pairs whose stays nobody heard: a listener added later to either collider's object, or to
// the object of the body a trigger belongs to, hears the next stay.
TEST_F(Contacts, AListenerAddedToAPairNobodyHeardHearsItsNextStay) {
    struct Pair {
        GameObject* food;
        GameObject* mouth;
        GameObject* body;
    };
    auto pair = [&](float y) {
        Rigidbody2D& body = Ball("Body", {0.0f, y});
        auto& mouth = Mouth(body, {0.8f, y});
        return Pair{&Wall("Food", {1.2f, y}, {0.4f, 0.4f}).gameObject(), &mouth, &body.gameObject()};
    };
    // The groups are 10 apart in y, so each is a contact of its own. Each one tests a different
    // place for the late listener: the food, the mouth or the body's object.
    const std::vector<Pair> pairs{pair(0.0f), pair(10.0f), pair(20.0f)};
    // The enter and the first stays pass with no listener at all, so each pair may by now have
    // been marked as unheard.
    Steps(3);
    const std::vector<GameObject*> listeners{pairs[0].food, pairs[1].mouth, pairs[2].body};
    for (GameObject* object : listeners) {
        auto& log = object->AddComponent<ContactLog>();
        Steps(1);
        EXPECT_EQ(log.Count("TriggerStay"), 1) << object->name;
    }
}

// Who on an object hears is kept by place in its component list: a listener that moves up the
// list when a component before it is destroyed still hears, and one added after it too.
TEST_F(Contacts, ListenersAreHeardWhereverTheirObjectsComponentListMovesThem) {
    // Overrides no callback and serves only to take up places ahead of the log in the component
    // list.
    struct Quiet : engine::Component {};
    auto& zone = Wall("Zone", {0.0f, 0.0f}, {1.0f, 1.0f});
    zone.SetIsTrigger(true);
    Ball("Visitor", {0.0f, 0.0f}, 0.2f);
    auto& first = zone.gameObject().AddComponent<Quiet>();
    auto& second = zone.gameObject().AddComponent<Quiet>();
    auto& log = zone.gameObject().AddComponent<ContactLog>();
    Steps(3);
    ASSERT_EQ(log.Count("TriggerStay"), 2);

    engine::Destroy(first);
    Steps(1);
    // Read after the step that follows the destruction, so the result does not depend on what that
    // one step delivered.
    const int stays = log.Count("TriggerStay");
    Steps(3);
    EXPECT_EQ(log.Count("TriggerStay"), stays + 3) << "moved up one place";

    engine::Destroy(second);
    Steps(1);
    auto& later = zone.gameObject().AddComponent<ContactLog>();
    Steps(3);
    // Since the snapshot came 3 steps, then 1 after the second destruction, then 3 more, which
    // makes 7. The listener added behind it was there for the last 3 only.
    EXPECT_EQ(log.Count("TriggerStay"), stays + 7) << "moved up again, with a listener added behind it";
    EXPECT_EQ(later.Count("TriggerStay"), 3);
}

TEST_F(Contacts, DisabledComponentsHearNothing) {
    Touching t = BallOnWall();
    // Disabling the component silences that log alone. The ball's collider still takes part in the
    // contact, which is why the wall hears its enter.
    t.ballLog->SetEnabled(false);
    Steps(3);
    EXPECT_TRUE(t.ballLog->lines.empty());
    EXPECT_EQ(t.wallLog->Count("CollisionEnter"), 1);
}

// One way for a touching contact to end, run as a parameter of the Endings tests.
struct Ending {
    std::string name;
    std::function<void(Rigidbody2D& ball)> end;
    bool ballHearsIt;  // the leaving side still hears the exit
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.name;
}

class Endings : public Contacts, public ::testing::WithParamInterface<Ending> {};

// Whatever the cause, the wall hears one exit and no second enter in the three steps that follow.
// The causes that leave the ball's collider where it was would show it if the contact began again.
TEST_P(Endings, TellTheSurvivorOnceThatTheContactEnded) {
    Touching t = BallOnWall();
    std::vector<std::string> journal;  // outlives the ball's log when the ball is destroyed
    t.ballLog->journal = &journal;
    t.wallLog->journal = &journal;
    Steps(2);
    ASSERT_EQ(t.wallLog->Count("CollisionEnter"), 1);
    GetParam().end(*t.ball);
    Steps(3);
    auto count = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
    EXPECT_EQ(count("Wall:CollisionExit:Ball"), 1);
    EXPECT_EQ(count("Ball:CollisionExit:Wall"), GetParam().ballHearsIt ? 1 : 0);
    EXPECT_EQ(count("Wall:CollisionEnter:Ball"), 1);
}

// The ball misses its exit in the two cases where its whole object is destroyed or inactive. In
// the others its log is still alive and active, even if the collider or the body is gone. The last
// argument uses each name as the test's suffix, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Causes, Endings,
    ::testing::Values(
        Ending{"DestroyTheObject", [](Rigidbody2D& b) { engine::Destroy(b.gameObject()); }, false},
        Ending{"DeactivateTheObject", [](Rigidbody2D& b) { b.gameObject().SetActive(false); }, false},
        Ending{"DisableTheCollider", [](Rigidbody2D& b) { b.GetComponent<Collider2D>()->SetEnabled(false); },
               true},
        Ending{"DestroyTheCollider", [](Rigidbody2D& b) { engine::Destroy(b.GetComponent<Collider2D>()); },
               true},
        Ending{"DisableTheBody", [](Rigidbody2D& b) { b.SetEnabled(false); }, true},
        Ending{"DestroyTheBody", [](Rigidbody2D& b) { engine::Destroy(b); }, true},
        Ending{"StopSimulatingTheBody", [](Rigidbody2D& b) { b.SetSimulated(false); }, true},
        Ending{"TeleportAway",
               [](Rigidbody2D& b) {
                   b.transform().SetPosition({-10.0f, 0.0f});
               },
               true}),
    [](const auto& p) { return p.param.name; });

TEST_F(Contacts, AReactionThatDestroysTheOtherObjectInItsCallbackIsSafe) {
    Touching t = BallOnWall();
    // The ball's object is destroyed while its own enter is still being delivered. The wall must
    // get its exit all the same, and the ball's body, the only one in the scene, must leave the
    // world.
    t.wallLog->react = [](const std::string& phase, Collider2D& other) {
        if (phase == "CollisionEnter") engine::Destroy(other.gameObject());
    };
    Steps(5);
    EXPECT_EQ(t.wallLog->Count("CollisionEnter"), 1);
    EXPECT_EQ(t.wallLog->Count("CollisionExit"), 1);
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(Contacts, AReactionThatSwitchesTheOtherOffInItsCallbackIsSafe) {
    Touching t = BallOnWall();
    // The wall reaches from y = -2 to 2, so a ball at y = 1.2 touches it as well. Two contacts
    // then begin together, and the reaction to one must not upset delivery of the other.
    Rigidbody2D& second = Ball("Second", {-0.49f, 1.2f});
    auto& secondLog = second.gameObject().AddComponent<ContactLog>();
    t.wallLog->react = [](const std::string& phase, Collider2D& other) {
        if (phase == "CollisionEnter") other.gameObject().SetActive(false);
    };
    Steps(5);
    EXPECT_EQ(t.wallLog->Count("CollisionEnter"), 2);
    EXPECT_EQ(t.wallLog->Count("CollisionExit"), 2);
    EXPECT_FALSE(t.ball->gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_TRUE(secondLog.Count("CollisionExit") == 0) << "an inactive object hears nothing";
}

TEST_F(Contacts, AReactionThatMakesAJointInItsCallbackIsSafe) {
    Touching t = BallOnWall();
    Rigidbody2D& anchor = Ball("Anchor", {-5.0f, 0.0f});
    t.ballLog->react = [&](const std::string& phase, Collider2D&) {
        // Stays pass through this reaction too; without the early return each of them would add
        // another pair of joints.
        if (phase != "CollisionEnter") return;
        auto& joint = t.ball->gameObject().AddComponent<engine::DistanceJoint2D>();
        joint.SetConnectedBody(&anchor);
        auto& pull = t.ball->gameObject().AddComponent<engine::TargetJoint2D>();
        // Turned off before the target is set, so that the point given explicitly is the one that
        // pulls.
        pull.SetAutoConfigureTarget(false);
        pull.SetTarget({-3.0f, 0.0f});
        pull.SetMaxForce(50.0f);
    };
    Steps(100);
    ASSERT_EQ(t.ballLog->Count("CollisionEnter"), 1);
    // Looked up afresh, because the reference made in the callback ended with it. Finding the
    // joint also shows that adding it during delivery took effect.
    auto* joint = t.ball->GetComponent<engine::DistanceJoint2D>();
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->isActing());
    // Measured against the joint's own length, as the ball is being pulled towards x = -3 and no
    // fixed position can be expected.
    EXPECT_NEAR(Vector2::Distance(t.ball->position(), anchor.position()), joint->distance(), 0.02f);
    EXPECT_LT(t.ball->position().x, -1.0f) << "the target joint made in the callback should pull";
}

}  // namespace
