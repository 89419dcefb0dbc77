/*
 * Exercises how 2D colliders find their body, follow transforms and keep their shapes up to date,
 * mostly by probing points near the edge of where a shape should be. A test builds a small
 * hierarchy, changes a transform, parent or setting, then steps the world or queries it directly.
 * Solid shapes follow every change, while triggers are rewritten only after drifting past a
 * tolerance, so many coordinates are chosen to fall between the old and the new outline. Several
 * tests also count shape creations, since moving a piece must rewrite its shape in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/polygon_collider2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;

class Collider2DTest : public physicstest::PhysicsTest {
protected:
    // Asks the whole world, so a hit may come from another collider. Several tests call it
    // straight after a change with no step between, which relies on the query bringing the shapes
    // up to date first.
    bool Solid(Vector2 p) { return Physics2D::OverlapPoint(p) != nullptr; }
    // A small trigger circle on the object.
    engine::CircleCollider2D& TriggerOn(engine::GameObject& object) {
        auto& trigger = object.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(0.25f);
        trigger.SetIsTrigger(true);
        return trigger;
    }
};

TEST_F(Collider2DTest, AColliderWithoutABodyIsStaticAndFollowsItsTransform) {
    auto& wall = Wall("Wall", {0.0f, 0.0f}, {2.0f, 1.0f});
    EXPECT_EQ(wall.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Solid({0.9f, 0.4f}));
    wall.transform().SetPosition({5.0f, 0.0f});
    wall.transform().SetRotation(90.0f);
    EXPECT_FALSE(Solid({0.9f, 0.4f}));
    // The 2 by 1 box now reaches 0.5 sideways and 1 upwards from (5, 0). This point is inside only
    // if the turn was applied, and (5.9, 0.4) is inside only if it was not.
    EXPECT_TRUE(Solid({5.4f, 0.9f})) << "turned a quarter, the box stands upright";
    EXPECT_FALSE(Solid({5.9f, 0.4f}));
}

TEST_F(Collider2DTest, CollidersOnDescendantsJoinTheNearestBody) {
    engine::Rigidbody2D& root = Ball("Root", {0.0f, 0.0f});
    auto& arm = At("Arm", {2.0f, 0.0f}, &root.transform());
    // Positions are given in world space even under a parent: the hand sits at x = 3, one unit
    // from the arm.
    auto& hand = At("Hand", {3.0f, 0.0f}, &arm.transform());
    auto& handCollider = hand.AddComponent<engine::CircleCollider2D>();
    // A counterweight keeps the centre of mass on the root.
    At("Counterweight", {-3.0f, 0.0f}, &root.transform()).AddComponent<engine::CircleCollider2D>();
    auto& inner = At("Inner", {-3.0f, -3.0f}, &root.transform());
    // A body on the object itself is nearer than the root's, so this collider must not join the
    // root although it lies below it.
    auto& innerBody = inner.AddComponent<engine::Rigidbody2D>();
    auto& innerCollider = inner.AddComponent<engine::CircleCollider2D>();
    Steps(1);
    EXPECT_EQ(handCollider.attachedRigidbody(), &root);
    EXPECT_EQ(innerCollider.attachedRigidbody(), &innerBody);

    root.SetAngularDrag(0.0f);
    root.SetAngularVelocity(90.0f);
    // Fifty steps make one second, so 90 degrees per second give a quarter turn and carry the hand
    // from (3, 0) to (0, 3). Drag was set to zero because it would leave the turn short.
    Steps(50);
    EXPECT_NEAR(hand.transform().position().x, 0.0f, 1e-2f);
    EXPECT_NEAR(hand.transform().position().y, 3.0f, 1e-2f) << "the compound piece turns with its body";
    EXPECT_TRUE(Solid({0.0f, 3.0f}));
}

TEST_F(Collider2DTest, ABodyAddedLaterTakesOverTheCollidersBelowIt) {
    auto& root = At("Root", {0.0f, 0.0f});
    auto& child = At("Child", {1.0f, 0.0f}, &root.transform());
    auto& collider = child.AddComponent<engine::CircleCollider2D>();
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    // One second at speed 1 takes the collider from x = 1 to x = 2. The new body sits on the
    // parent, so the child's collider has to move along with it.
    body.SetVelocity({1.0f, 0.0f});
    Steps(50);
    EXPECT_TRUE(Solid({2.0f, 0.0f}));
    Destroy(body);
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), nullptr) << "without its body the collider stands alone again";
    EXPECT_TRUE(Solid({2.0f, 0.0f}));
}

TEST_F(Collider2DTest, ReparentingMovesAColliderToItsNewBody) {
    engine::Rigidbody2D& first = Ball("First", {0.0f, 0.0f});
    engine::Rigidbody2D& second = Ball("Second", {10.0f, 0.0f});
    auto& piece = At("Piece", {0.0f, 2.0f}, &first.transform());
    auto& collider = piece.AddComponent<engine::CircleCollider2D>();
    Steps(1);
    ASSERT_EQ(collider.attachedRigidbody(), &first);
    // The piece keeps its world place at (0, 2) when it changes parents. Riding the second body up
    // by one unit then brings it to (0, 3), though that body is ten units away.
    piece.transform().SetParent(&second.transform());
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), &second);
    second.SetVelocity({0.0f, 1.0f});
    Steps(50);
    EXPECT_TRUE(Solid({0.0f, 3.0f}));
}

TEST_F(Collider2DTest, ACollidersBodyIsFoundAgainWhenAnyOfItsManyParentsMoves) {
    engine::Rigidbody2D& first = Ball("First", {0.0f, 0.0f});
    engine::Rigidbody2D& second = Ball("Second", {10.0f, 0.0f});
    // Six parents between the collider and its body: more than are kept beside it.
    std::vector<engine::Transform*> links{&first.transform()};
    for (int i = 0; i < 6; ++i) {
        links.push_back(
            &At("Link" + std::to_string(i), {0.0f, 1.0f + static_cast<float>(i)}, links.back()).transform());
    }
    auto& piece = At("Piece", {0.0f, 7.0f}, links.back());
    auto& collider = TriggerOn(piece);
    Steps(1);
    ASSERT_EQ(collider.attachedRigidbody(), &first);
    EXPECT_TRUE(collider.OverlapPoint({0.0f, 7.0f}));

    // This is the topmost link, just below the body. Nothing nearer to the trigger changes, so
    // looking at its own transform or its direct parent would miss the move.
    links[1]->SetLocalPosition({0.5f, 1.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(collider.OverlapPoint({0.5f, 7.0f})) << "a move high up the chain reaches the trigger";

    // With false the link keeps its local place (0.5, 1) instead of its world place, so the chain
    // jumps to the second body and the trigger lands at 10 + 0.5.
    links[1]->SetParent(&second.transform(), false);
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), &second) << "a new parent high up the chain is noticed";
    EXPECT_TRUE(collider.OverlapPoint({10.5f, 7.0f}));
}

TEST_F(Collider2DTest, ATriggerIsPlacedThroughItsNewLinksWhenABodyAppearsBetween) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& arm = At("Arm", {0.0f, 1.0f}, &body.transform());
    auto& hand = At("Hand", {0.0f, 3.0f}, &arm.transform());
    auto& bite = At("Bite", {0.0f, 3.0f}, &hand.transform());
    auto& trigger = TriggerOn(bite);
    Steps(1);
    ASSERT_TRUE(trigger.OverlapPoint({0.0f, 3.0f}));

    arm.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({0.0f, 3.5f})) << "the link under the body moves it";
    // In local terms the hand was at (0, 2) from the arm and the bite at (0, 0) from the hand. The
    // trigger is now at (0.5, 1.5 + 2).
    hand.transform().SetLocalPosition({0.5f, 2.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({0.5f, 3.5f})) << "so does a link further down";
    // The bite moves last: below the arm, its stamp is the newest both before and after the
    // arm takes a body of its own.
    bite.transform().SetLocalPosition({1.0f, 0.5f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({1.5f, 4.0f})) << "and the trigger's own";

    // The trigger's offset must now be taken from the arm at (0, 1.5), which makes it (1.5, 2.5).
    // Keeping the old offset (1.5, 4) from the first body would put the trigger at (1.5, 5.5).
    auto& armBody = arm.AddComponent<engine::Rigidbody2D>();
    Steps(1);
    ASSERT_EQ(trigger.attachedRigidbody(), &armBody);
    EXPECT_TRUE(trigger.OverlapPoint({1.5f, 4.0f})) << "it stays where its links put it";
}

TEST_F(Collider2DTest, ATriggerUnderABreathingBoneFollowsEveryChangeOfTheLinksBelowTheBone) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& bone = At("Bone", {1.0f, 0.0f}, &body.transform()).transform();
    auto& slot = At("Slot", {2.0f, 0.0f}, &bone).transform();
    auto& part = At("Part", {3.0f, 0.0f}, &slot).transform();
    auto& otherBone = At("OtherBone", {-4.0f, 0.0f}, &body.transform()).transform();
    auto& trigger = TriggerOn(part.gameObject());
    // The bone moves a hair every step, far within the trigger's tolerance, as breathing does.
    int breaths = 0;
    // The counter lives outside the lambda so that the alternation between 1.0 and 1.0001 runs on
    // across calls. Starting again at zero could repeat the last value, and the bone would then
    // stand still for a step.
    auto breathe = [&](int steps) {
        for (int i = 0; i < steps; ++i, ++breaths) {
            bone.SetLocalPosition({1.0f + 1e-4f * static_cast<float>(breaths % 2), 0.0f, 0.0f});
            Steps(1);
        }
    };
    breathe(3);
    ASSERT_TRUE(trigger.OverlapPoint({3.2f, 0.0f}));

    // The slot goes from one to two units beyond the bone, which puts the part at 1 + 2 + 1 = 4.
    // The bone's own tiny moves must not hide this change.
    slot.SetLocalPosition({2.0f, 0.0f, 0.0f});
    breathe(2);
    EXPECT_TRUE(trigger.OverlapPoint({4.2f, 0.0f})) << "a link between the bone and the trigger moved";
    EXPECT_FALSE(trigger.OverlapPoint({3.2f, 0.0f}));

    // The radius doubles from 0.25 to 0.5, so the shape reaches 4.5 and now covers 4.45.
    part.SetLocalScale({2.0f, 2.0f, 1.0f});
    breathe(2);
    EXPECT_TRUE(trigger.OverlapPoint({4.45f, 0.0f})) << "the trigger's own transform changed";

    // The local places stay as they are, so the part ends up at -4 + 2 + 1 = -1.
    slot.SetParent(&otherBone, false);
    breathe(2);
    EXPECT_TRUE(trigger.OverlapPoint({-1.0f, 0.0f})) << "a link moved to another bone, its placement kept";
    EXPECT_FALSE(trigger.OverlapPoint({4.2f, 0.0f}));

    // Out from under the bones: a child of the body itself, then out of the body's tree.
    part.SetParent(&body.transform(), false);
    breathe(2);
    EXPECT_TRUE(trigger.OverlapPoint({1.0f, 0.0f}));
    auto& loose = At("Loose", {20.0f, 0.0f});
    part.SetParent(&loose.transform(), false);
    // The slot is still a child of this bone and goes with it. The part has left already, so its
    // trigger must survive and must no longer depend on either.
    engine::Destroy(otherBone.gameObject());
    breathe(2);
    EXPECT_EQ(trigger.attachedRigidbody(), nullptr) << "a trigger that left its body's tree stands alone";
    EXPECT_TRUE(trigger.OverlapPoint({21.0f, 0.0f}));
}

// Between two steps a trigger's link leaves its parent and that parent is freed: the step's
// sync still holds the freed parent among the ones it walked last, and must not read it.
TEST_F(Collider2DTest, ATriggerWhoseFormerParentIsFreedBeforeTheNextStepFollowsItsNewOne) {
    // Colliders before it, so that the step's walk over them asks for the trigger's ahead.
    for (int i = 0; i < 6; ++i)
        Wall("Wall" + std::to_string(i), {20.0f, 3.0f * static_cast<float>(i)}, {1.0f, 1.0f});
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& arm = At("Arm", {0.0f, 1.0f}, &body.transform());
    auto& leg = At("Leg", {0.0f, -1.0f}, &body.transform());
    auto& hand = At("Hand", {0.0f, 3.0f}, &arm.transform());
    auto& trigger = TriggerOn(hand);
    Steps(1);
    ASSERT_TRUE(trigger.OverlapPoint({0.0f, 3.0f}));

    // True keeps the world place, so the hand stays at (0, 3) and its local place under the leg
    // becomes (0, 4). Moving the leg to x = 2 later brings it to (2, 3).
    hand.transform().SetParent(&leg.transform(), true);
    engine::Destroy(arm);
    runtime().Frame(0.0f);  // frees the arm, with no step in between
    // The test means something only if the arm is really gone before the next step, so that is
    // asserted first.
    ASSERT_EQ(engine::GameObject::Find("Arm"), nullptr);
    Steps(1);
    EXPECT_EQ(trigger.attachedRigidbody(), &body);
    EXPECT_TRUE(trigger.OverlapPoint({0.0f, 3.0f})) << "where it was left";
    leg.transform().SetLocalPosition({2.0f, -1.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({2.0f, 3.0f})) << "and placed through its new parent";
}

// Guards the memory layout of the collider record, counted in cache lines of 64 bytes. A field
// added or moved in the record can push another past its bound, and the failure message names the
// one that slipped.
TEST_F(Collider2DTest, WhatAStepReadsOfACollidersRecordLiesInItsFirstLineOrTwo) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& bone = At("Bone", {1.0f, 0.0f}, &body.transform());
    auto& trigger = TriggerOn(At("Bite", {2.0f, 0.0f}, &bone.transform()));
    Steps(1);
    struct Field {
        const char* name;
        uintptr_t end;  // bytes from the record's start to the field's end
    };
    // A trigger in its body's space: two lines.
    const engine::detail::ColliderState& state = engine::detail::PhysicsAccess::State(trigger);
    // The fields a step reads depend on how the collider is placed, so the test first makes sure
    // that this one takes the route through its body's space.
    ASSERT_TRUE(state.inBodySpace);
    ASSERT_TRUE(state.lowerKept);
    auto base = reinterpret_cast<uintptr_t>(&state);
    // The offsets below are counted from the start of the record and match cache lines only if the
    // record itself begins on one.
    EXPECT_EQ(base % 64, 0u);
    // Gives the offset just past a field: 8 bytes starting at offset 120 end at 128 and still fit
    // in two lines. The base is captured by reference, so the later assignment points the same
    // lambda at the second record.
    auto end = [&](const auto& field) { return reinterpret_cast<uintptr_t>(&field) - base + sizeof(field); };
    const Field inBody[] = {
        {"pendingAttach", end(state.pendingAttach)}, {"shapeDirty", end(state.shapeDirty)},
        {"inBodySpace", end(state.inBodySpace)},     {"lowerKept", end(state.lowerKept)},
        {"deepSeen", end(state.deepSeen)},           {"top", end(state.top)},
        {"lowerStamp", end(state.lowerStamp)},       {"lowerChain", end(state.lowerChain)},
        {"attached", end(state.attached)},           {"localStamp", end(state.localStamp)},
        {"basisStamp", end(state.basisStamp)},       {"toBody", end(state.toBody)},
    };
    for (const Field& field : inBody) EXPECT_LE(field.end, 128u) << field.name;

    // A solid shape on its body's own object, placed from its world pose: one line.
    const engine::detail::ColliderState& outline =
        engine::detail::PhysicsAccess::State(*body.GetComponent<engine::CircleCollider2D>());
    ASSERT_FALSE(outline.inBodySpace);
    ASSERT_TRUE(outline.onBodyObject);
    base = reinterpret_cast<uintptr_t>(&outline);
    const Field placed[] = {
        {"pendingAttach", end(outline.pendingAttach)},
        {"shapeDirty", end(outline.shapeDirty)},
        {"inBodySpace", end(outline.inBodySpace)},
        {"trigger", end(outline.trigger)},
        {"onBodyObject", end(outline.onBodyObject)},
        {"seenVersion", end(outline.seenVersion)},
        {"transform", end(outline.transform)},
        {"attached", end(outline.attached)},
        {"body", end(outline.body)},
        {"toBody", end(outline.toBody)},
    };
    for (const Field& field : placed) EXPECT_LE(field.end, 64u) << field.name;
}

TEST_F(Collider2DTest, ACollidersToleranceFollowsItsTriggerSwitch) {
    auto& round = At("Round", {0.0f, 0.0f}).AddComponent<engine::CircleCollider2D>();
    Steps(1);
    // Each scale step adds 0.005 to the radius: past a solid shape's tolerance, within a trigger's.
    auto grow = [&](float scale) {
        round.transform().SetLocalScale({scale, scale, 1.0f});
        Steps(1);
    };
    // The radius becomes 0.505, just beyond the probe at 0.503.
    grow(1.01f);
    EXPECT_TRUE(round.OverlapPoint({0.503f, 0.0f})) << "a solid shape follows every change";
    round.SetIsTrigger(true);
    Steps(1);
    grow(1.02f);
    // The true radius would be 0.51, but the trigger still has the 0.505 written while it was
    // solid, so 0.508 lies outside.
    EXPECT_FALSE(round.OverlapPoint({0.508f, 0.0f})) << "a trigger keeps its shape within the tolerance";
    round.SetIsTrigger(false);
    Steps(1);
    // The radius is now 0.515. A tolerance left over from the time as a trigger could keep an
    // older, smaller circle that misses 0.513.
    grow(1.03f);
    EXPECT_TRUE(round.OverlapPoint({0.513f, 0.0f})) << "solid again, it follows every change again";
}

// A trigger weighs nothing and keeps no shapes for the mass; turned solid, it weighs in as if it
// had always been solid, and a solid piece turned trigger stops weighing, however it moved meanwhile.
TEST_F(Collider2DTest, APieceWeighsInTheBodysTurnExactlyWhileItIsSolid) {
    engine::Rigidbody2D& solid = Ball("Solid", {0.0f, 0.0f});
    auto& solidPiece =
        At("SolidPiece", {1.0f, 0.0f}, &solid.transform()).AddComponent<engine::CircleCollider2D>();
    engine::Rigidbody2D& other = Ball("Other", {20.0f, 0.0f});
    auto& piece = TriggerOn(At("Piece", {21.0f, 0.0f}, &other.transform()));
    // The two bodies have to be alike in all but the trigger switch, with each piece one unit from
    // its body. Only then can their inertias be compared directly.
    piece.SetRadius(solidPiece.radius());
    Steps(1);
    const float withPiece = solid.inertia();
    const float bare = other.inertia();
    ASSERT_GT(withPiece, bare);
    // Rewritten while a trigger: past its tolerance and back.
    piece.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    Steps(1);
    piece.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_FLOAT_EQ(other.inertia(), bare) << "a trigger weighs nothing";
    piece.SetIsTrigger(false);
    Steps(1);
    // The float comparison allows almost no difference, so the piece must be weighed from its
    // present shape, with nothing left of the 1.5 scale it had in between.
    EXPECT_FLOAT_EQ(other.inertia(), withPiece) << "turned solid";
    solidPiece.SetIsTrigger(true);
    Steps(1);
    EXPECT_FLOAT_EQ(solid.inertia(), bare) << "turned trigger";
}

TEST_F(Collider2DTest, ScaleIsBakedIntoEveryShapeKind) {
    auto& holder = At("Holder", {0.0f, 0.0f});
    holder.AddComponent<engine::Rigidbody2D>();
    auto& circleObject = At("Circle", {-4.0f, 0.0f}, &holder.transform());
    circleObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    auto& boxObject = At("Box", {0.0f, 0.0f}, &holder.transform());
    boxObject.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 1.0f});
    auto& capsuleObject = At("Capsule", {4.0f, 0.0f}, &holder.transform());
    capsuleObject.AddComponent<engine::CapsuleCollider2D>().SetSize({0.5f, 1.0f});
    Steps(1);
    EXPECT_FALSE(Solid({-4.0f, 0.8f}));
    EXPECT_FALSE(Solid({0.8f, 0.0f}));
    EXPECT_FALSE(Solid({4.0f, 0.9f}));

    // The circle's radius becomes 0.5 times 2, so it also reaches 0.9 upwards, where the scale is
    // 1. The box gets half sizes 1 and 0.25. The capsule becomes 0.5 wide and 2 high, so it gains
    // height and no width.
    circleObject.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    boxObject.transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    capsuleObject.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
    EXPECT_TRUE(Solid({-4.0f, 0.9f})) << "a stretched circle takes its larger scale";
    EXPECT_TRUE(Solid({0.9f, 0.0f}));
    EXPECT_FALSE(Solid({0.0f, 0.3f}));
    EXPECT_TRUE(Solid({4.0f, 0.9f}));
    EXPECT_FALSE(Solid({4.3f, 0.0f}));
}

TEST_F(Collider2DTest, ZeroScaleRemovesTheShapesUntilTheScaleComesBack) {
    engine::Rigidbody2D& body = Ball("Ball", {0.0f, 0.0f});
    auto& collider = *body.GetComponent<Collider2D>();
    Steps(1);
    // One zero axis is enough to remove the shape, even for a circle, whose larger scale is then
    // still above zero.
    for (Vector3 flat : {Vector3{0, 0, 1}, Vector3{1, 0, 1}, Vector3{0, 2, 1}}) {
        body.transform().SetLocalScale(flat);
        Steps(1);
        EXPECT_EQ(collider.shapeCount(), 0);
        EXPECT_FALSE(Solid({0.0f, 0.0f}));
    }
    body.transform().SetLocalScale({1.5f, 1.5f, 1.0f});
    Steps(1);
    // The collider itself lives on while it has no shapes, which lets the scale alone bring the
    // shape back without adding the component again.
    EXPECT_EQ(collider.shapeCount(), 1);
    EXPECT_TRUE(Solid({0.7f, 0.0f}));
}

TEST_F(Collider2DTest, MovingAPieceRewritesItsShapeWithoutMakingANewOne) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& bone = At("Bone", {1.0f, 0.0f}, &body.transform());
    bone.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto& plate = At("Plate", {0.0f, 2.0f}, &body.transform());
    auto& polygon = plate.AddComponent<engine::PolygonCollider2D>();
    // An L-shaped outline, so the path covers a shape that is not convex as well as the plain
    // circle above.
    polygon.SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Steps(1);
    uint64_t made = world().fixtureCreations();
    bone.transform().SetLocalPosition({1.5f, 0.0f, 0.0f});
    plate.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    plate.transform().SetLocalRotation(180.0f);
    Steps(1);
    EXPECT_EQ(world().fixtureCreations(), made) << "moving or scaling a piece must not make new shapes";
    EXPECT_TRUE(Solid({1.6f, 0.0f}));
    EXPECT_FALSE(Solid({1.0f, 0.0f}));
    // Scaled by half and turned by 180 degrees around (0, 2), the outline's inner point (0.5, 0.5)
    // lands at (-0.25, 1.75). The point (0.5, 2.5) was inside before the change and is outside
    // now.
    EXPECT_TRUE(Solid({-0.25f, 1.75f}));
    EXPECT_FALSE(Solid({0.5f, 2.5f}));
}

TEST_F(Collider2DTest, ATriggerFollowsItsPieceOnceItHasDriftedPastATolerance) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& bite = At("Bite", {1.0f, 0.0f}, &body.transform());
    auto& trigger = bite.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(0.25f);
    trigger.SetIsTrigger(true);
    auto& fin = At("Fin", {-1.0f, 0.0f}, &body.transform());
    auto& solid = fin.AddComponent<engine::CircleCollider2D>();
    solid.SetRadius(0.25f);
    Steps(1);
    const uint64_t made = world().fixtureCreations();

    // Both pieces move outwards by 0.012. Moved, a circle of radius 0.25 reaches 1.262; left
    // alone, it reaches 1.25. The probe at 1.256 tells the two apart.
    bite.transform().SetLocalPosition({1.012f, 0.0f, 0.0f});
    fin.transform().SetLocalPosition({-1.012f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(trigger.OverlapPoint({1.256f, 0.0f}))
        << "a trigger moved by less than the tolerance stays put";
    EXPECT_TRUE(solid.OverlapPoint({-1.256f, 0.0f})) << "a solid shape follows every move";

    // The second move is again just 0.012, but the drift is measured from the place last written
    // and is now 0.024. Comparing with the previous step instead would let a slow drift go
    // unnoticed for good.
    bite.transform().SetLocalPosition({1.024f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({1.270f, 0.0f}))
        << "small moves that add up past the tolerance are written";
    EXPECT_EQ(world().fixtureCreations(), made);
}

TEST_F(Collider2DTest, ATriggerRidesItsBodyAndFollowsEveryChangeBetweenThem) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& arm = At("Arm", {1.0f, 0.0f}, &body.transform());
    auto& bite = At("Bite", {2.0f, 0.0f}, &arm.transform());
    auto& trigger = bite.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(0.25f);
    trigger.SetIsTrigger(true);
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({2.2f, 0.0f}));

    // The trigger lies two units from its body, so after the move and the quarter turn it is
    // centred on (5, 2).
    body.transform().SetPosition({5.0f, 0.0f});
    body.Turn(90.0f);
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({5.0f, 2.2f})) << "the body's moves carry its trigger";
    body.SetAngularVelocity(90.0f);
    body.SetAngularDrag(0.0f);
    // One second of spin adds 90 degrees to the first 90, which swings the trigger round to (3,
    // 0).
    Steps(50);
    EXPECT_TRUE(trigger.OverlapPoint({3.0f, 0.0f})) << "and so does its spin";
    body.SetAngularVelocity(0.0f);
    // Puts the body back at an exact quarter turn, so that small errors from the spin do not blur
    // the closer probes below.
    body.transform().SetRotation(90.0f);
    Steps(1);

    arm.transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({5.0f, 3.2f})) << "a move between the body and the trigger moves it";
    EXPECT_FALSE(trigger.OverlapPoint({5.0f, 3.45f}));
    bite.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({5.0f, 3.45f})) << "so does a change of its own transform";
    // The body's scale stretches the distance as well as the shape: three units become six and the
    // radius grows from 0.5 to 1, so the trigger covers 5 to 7 above the body.
    body.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(trigger.OverlapPoint({5.0f, 6.9f})) << "and a change of the body's scale";
    EXPECT_FALSE(trigger.OverlapPoint({5.0f, 3.2f}));
}

TEST_F(Collider2DTest, ShapeSettingsTakeEffectAtTheNextStep) {
    auto& box = Wall("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    box.SetOffset({3.0f, 0.0f});
    // The box spans 2.5 to 3.5 after the offset. Widened to 3 it spans 1.5 to 4.5, which is why
    // the next probe is at 4.4.
    EXPECT_TRUE(Solid({3.4f, 0.0f}));
    box.SetSize({3.0f, 1.0f});
    EXPECT_TRUE(Solid({4.4f, 0.0f}));
    auto& edgeObject = At("Edge", {0.0f, -3.0f});
    auto& edge = edgeObject.AddComponent<engine::EdgeCollider2D>();
    EXPECT_TRUE(edge.SetPoints({{-1, 0}, {0, 1}, {1, 0}}));
    // Applies the pending change without a step or a query, so that the shape count read next is
    // current. Three points make two segments.
    engine::Physics2D::SyncTransforms();
    EXPECT_EQ(edge.shapeCount(), 2);
    // The two points nearly coincide, so the line is refused and the call returns false. The three
    // points from before must survive the attempt.
    EXPECT_FALSE(edge.SetPoints({{0, 0}, {0.001f, 0.0f}}));
    EXPECT_EQ(edge.points().size(), 3u) << "a refused line keeps the previous one";
}

TEST_F(Collider2DTest, InvalidSizesAreRefusedAndThePreviousShapeStays) {
    auto& box = Wall("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& circle = At("Circle", {5.0f, 0.0f}).AddComponent<engine::CircleCollider2D>();
    auto& capsule = At("Capsule", {-5.0f, 0.0f}).AddComponent<engine::CapsuleCollider2D>();
    box.SetSize({0.0f, 1.0f});
    box.SetSize({-1.0f, 1.0f});
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    // It needs its own check, here and for the radius.
    box.SetOffset({NAN, 0.0f});
    circle.SetRadius(0.0f);
    circle.SetRadius(NAN);
    capsule.SetSize({1.0f, -2.0f});
    // Each refused call logs once: three for the box, two for the circle and one for the capsule.
    EXPECT_EQ(log().Count("refused"), 6u);
    Steps(1);
    EXPECT_TRUE(Solid({0.4f, 0.4f}));
    EXPECT_TRUE(Solid({5.4f, 0.0f}));
    EXPECT_TRUE(Solid({-5.0f, 0.4f}));
}

TEST_F(Collider2DTest, ExtremeScalesLeaveTheWorldFinite) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& piece = At("Piece", {1.0f, 0.0f}, &body.transform());
    piece.AddComponent<engine::BoxCollider2D>();
    // A second ball close by makes the steps work out contacts too, where a bad mass or shape
    // could spread into positions.
    Ball("Neighbour", {0.6f, 0.2f});
    // Covers far too large, far too small, large, and large with both axes mirrored. The world
    // must stay finite under each, whatever becomes of the shape meanwhile.
    for (float scale : {1e8f, 1e-7f, 3e4f, -1e6f}) {
        piece.transform().SetLocalScale({scale, scale, 1.0f});
        Steps(3);
        EXPECT_TRUE(std::isfinite(body.position().x) && std::isfinite(body.rotation())) << "scale " << scale;
        EXPECT_TRUE(std::isfinite(body.inertia())) << "scale " << scale;
    }
    // After the extremes a normal scale must give the piece its single shape again, so no bad
    // scale may leave it broken for good.
    piece.transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    Steps(1);
    EXPECT_EQ(piece.GetComponent<Collider2D>()->shapeCount(), 1);
}

TEST_F(Collider2DTest, TheColliderKeepsItsOwnObjectAndTagApartFromItsBody) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    body.gameObject().tag = "Player";
    auto& mouth = At("Mouth", {0.6f, 0.0f}, &body.transform());
    mouth.tag = "Mouth";
    auto& collider = mouth.AddComponent<engine::CircleCollider2D>();
    Steps(1);
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    EXPECT_EQ(&collider.gameObject(), &mouth);
    EXPECT_EQ(collider.tag(), "Mouth");
    // The point is covered by both the body's own circle and the mouth's, so they must be reported
    // as two colliders although they share one body.
    std::vector<Collider2D*> hits = Physics2D::OverlapPointAll({0.3f, 0.0f});
    ASSERT_EQ(hits.size(), 2u);
}

TEST_F(Collider2DTest, DisablingAColliderTakesItOutAndEnablingBringsItBack) {
    auto& box = Wall("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    box.SetEnabled(false);
    EXPECT_FALSE(Solid({0.0f, 0.0f}));
    box.SetEnabled(true);
    EXPECT_TRUE(Solid({0.0f, 0.0f}));
    // Switching off the whole object is a separate route from disabling the component, so each is
    // tried both ways.
    box.gameObject().SetActive(false);
    EXPECT_FALSE(Solid({0.0f, 0.0f}));
    box.gameObject().SetActive(true);
    EXPECT_TRUE(Solid({0.0f, 0.0f}));
}

// A microbe-like body: a root with a ring of 12 side bones, each a compound circle that
// breathes in and out every frame, as the side bones' tweens move them.
TEST_F(Collider2DTest, ARingOfTwelveBreathingBonesStepsTenThousandTimesWithoutNewShapes) {
    engine::Rigidbody2D& root = Ball("Microbe", {0.0f, 0.0f}, 1.0f);
    root.SetDrag(1.0f);
    std::vector<engine::Transform*> bones;
    for (int i = 0; i < 12; ++i) {
        float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 12.0f;
        auto& bone =
            At("Bone" + std::to_string(i), {2.0f * std::cos(a), 2.0f * std::sin(a)}, &root.transform());
        bone.transform().SetLocalRotation(a * engine::Mathf::Rad2Deg);
        bone.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        bones.push_back(&bone.transform());
    }
    Wall("Floor", {0.0f, -4.0f}, {20.0f, 1.0f});
    Steps(1);
    // The counts are taken after one step, once the first shapes exist, so that creations during
    // setup are not counted against the loop.
    const uint64_t made = world().fixtureCreations();
    const size_t shapes = world().fixtureCount();

    for (int frame = 0; frame < 10000; ++frame) {
        float t = static_cast<float>(frame) * physicstest::kStep;
        for (int i = 0; i < 12; ++i) {
            float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 12.0f;
            // The inner term runs from 0 to 1, so a bone moves between 1.8 and 2.0 from the
            // centre. Adding the index shifts the phase, and the bones do not breathe in unison.
            float radius = 2.0f * (1.0f - 0.1f * (0.5f + 0.5f * std::sin(3.0f * t + static_cast<float>(i))));
            bones[static_cast<size_t>(i)]->SetLocalPosition(
                {radius * std::cos(a), radius * std::sin(a), 0.0f});
        }
        root.AddForce({0.0f, -5.0f});  // keep it pressed onto the floor
        Steps(1);
        if (frame % 500 == 0) {
            // The shapes follow the bones: both rims of bone 0 are inside its collider.
            Vector2 bone = bones[0]->position();
            // The probe goes 0.38 out along the line from the root, just inside the radius of 0.4,
            // so a shape lagging slightly behind its bone would already miss one of the two rims.
            Vector2 out = (bone - root.position()).normalized() * 0.38f;
            auto* own = bones[0]->gameObject().GetComponent<Collider2D>();
            ASSERT_EQ(Physics2D::OverlapPoint(bone + out), own) << "frame " << frame;
            ASSERT_EQ(Physics2D::OverlapPoint(bone - out), own) << "frame " << frame;
        }
    }
    EXPECT_EQ(world().fixtureCreations(), made) << "the moving bones must be rewritten in place";
    EXPECT_EQ(world().fixtureCount(), shapes);
    EXPECT_TRUE(std::isfinite(root.position().x));
    // The floor's top is at -3.5 and the ring reaches at most 2.4 below its centre, so resting on
    // it means a centre near -1.1 or lower.
    EXPECT_LT(root.position().y, -0.5f) << "the ring should rest on the floor";
}

}  // namespace
