/*
 * Builds small scenes of boxes, discs, capsules and edges and checks what the ray and overlap
 * queries of Physics2D report about them, then what the world hands out for debug drawing. Most
 * tests query straight after building, with no step in between, so they also depend on a query
 * picking up new colliders and changed transforms by itself. Found colliders are mostly compared
 * by address, so a hit on the wrong object fails as surely as a miss. Expected distances follow
 * from the placed shapes: a wall is given by its centre and full size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/target_joint2d.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Collider2D;
using engine::Physics2D;
using engine::Vector2;

class Queries : public physicstest::PhysicsTest {};

TEST_F(Queries, ARayStopsAtTheFirstColliderAndReportsWhereAndHow) {
    auto& near = Wall("Near", {0.5f, 0.0f}, {1.0f, 2.0f});
    Wall("Far", {5.5f, 0.0f}, {1.0f, 2.0f});
    // Near spans x 0 to 1, so the ray from -5 meets its face after 5 units. The direction has
    // length 2 on purpose: distance is in world units and must not scale with it.
    engine::RaycastHit2D hit = Physics2D::Raycast({-5.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider.Get(), &near);
    EXPECT_NEAR(hit.point.x, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody.Get(), nullptr);
    // A ray of length 4 from x = -5 ends at -1, one unit short of the face at 0.
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 4.0f)) << "the wall lies beyond the ray";
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {-1.0f, 0.0f}));
}

TEST_F(Queries, RaycastAllReportsEveryColliderOnceNearestFirst) {
    engine::Rigidbody2D& body = Ball("Body", {3.0f, 0.0f});
    // The arm has a collider but no body of its own, so it belongs to Body. It must still be
    // reported separately, because hits are merged per collider and not per body.
    auto& arm = At("Arm", {3.8f, 0.0f}, &body.transform());
    arm.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
    auto& sensor = Wall("Sensor", {-2.0f, 0.0f}, {1.0f, 1.0f});
    sensor.SetIsTrigger(true);
    auto& wall = Wall("Wall", {8.0f, 0.0f}, {1.0f, 1.0f});
    // Sensor's face is at x = -2.5 and Wall's at 7.5, so those two hits lie 7.5 and 17.5 units
    // from the start, with the body's two discs between them.
    auto hits = Physics2D::RaycastAll({-10.0f, 0.0f}, {1.0f, 0.0f}, 30.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.Get(), &sensor) << "rays see triggers";
    EXPECT_EQ(hits[1].collider.Get(), body.GetComponent<Collider2D>());
    EXPECT_EQ(hits[1].rigidbody.Get(), &body);
    EXPECT_EQ(hits[2].collider.Get(), arm.GetComponent<Collider2D>());
    EXPECT_EQ(hits[3].collider.Get(), &wall);
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](const auto& a, const auto& b) { return a.distance < b.distance; }));
}

TEST_F(Queries, ACompoundPieceOfManyShapesIsHitOnce) {
    auto& capsuleObject = At("Capsule", {0.0f, 0.0f});
    auto& capsule = capsuleObject.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({1.0f, 4.0f});
    // The ray runs up the capsule's long axis and so crosses each shape it is built from. Only the
    // nearest entry may remain: half the height of 4 below the centre, at y = -2.
    auto hits = Physics2D::RaycastAll({0.0f, -10.0f}, {0.0f, 1.0f}, 20.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.y, -2.0f, 1e-3f);
}

TEST_F(Queries, LayerMasksPickTheLayersAQuerySees) {
    auto& low = Wall("Low", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& high = Wall("High", {0.0f, 0.0f}, {2.0f, 2.0f});
    // A mask has one bit per layer, so layer 3 is matched by 1 << 3. Both boxes cover the origin,
    // which leaves the mask alone to decide which one is found.
    low.gameObject().layer = 3;
    high.gameObject().layer = 12;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.0f, 0.0f}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1 << 12), &high);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 0.1f, 1 << 3), &low);
    // High's face at x = -1 comes before Low's at -0.5, so the ray has to pass through the
    // masked-out box instead of stopping there.
    EXPECT_EQ(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, 1 << 3).collider.Get(), &low);
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}, 1 << 4), nullptr);
}

TEST_F(Queries, OverlapPointAllReturnsEveryColliderUnderThePoint) {
    engine::Rigidbody2D& body = Ball("Body", {0.0f, 0.0f});
    auto& piece = At("Piece", {0.3f, 0.0f}, &body.transform());
    piece.AddComponent<engine::CircleCollider2D>();
    auto& zone = Wall("Zone", {0.0f, 0.0f}, {4.0f, 4.0f});
    zone.SetIsTrigger(true);
    auto& line = At("Line", {0.0f, 0.0f}).AddComponent<engine::EdgeCollider2D>();
    line.SetPoints({{-2.0f, 0.1f}, {2.0f, 0.1f}});
    // The point lies exactly on the line at y = 0.1, the hardest case for leaving the line out.
    std::vector<Collider2D*> found = Physics2D::OverlapPointAll({0.1f, 0.1f});
    EXPECT_EQ(found.size(), 3u) << "body, piece and trigger; a line has no inside";
    // The casts give the list one element type, which the loop needs to deduce it. Looking each
    // collider up with find keeps the test independent of the order of the results.
    for (Collider2D* c : {static_cast<Collider2D*>(body.GetComponent<engine::CircleCollider2D>()),
                          static_cast<Collider2D*>(piece.GetComponent<engine::CircleCollider2D>()),
                          static_cast<Collider2D*>(&zone)}) {
        EXPECT_NE(std::find(found.begin(), found.end(), c), found.end())
            << c->gameObject().name << " is missing";
    }
    EXPECT_TRUE(Physics2D::OverlapPointAll({3.0f, 3.0f}).empty());
}

TEST_F(Queries, OverlapCircleFindsWhatTheCircleTouches) {
    auto& left = Wall("Left", {-2.0f, 0.0f}, {1.0f, 1.0f});
    auto& line = At("Line", {3.0f, 0.0f}).AddComponent<engine::EdgeCollider2D>();
    // Left's nearest face is at x = -1.5, so a radius of 1 misses it and 1.6 reaches it.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.0f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.6f), &left);
    auto all = Physics2D::OverlapCircleAll({0.0f, 0.0f}, 2.6f);
    ASSERT_EQ(all.size(), 2u) << "a line is touched by a circle";
    EXPECT_NE(std::find(all.begin(), all.end(), &line), all.end());
}

TEST_F(Queries, QueriesSeeTransformsMovedInTheSameFrame) {
    auto& box = Wall("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    // This step puts the box into the world at its old place, so the query below has to notice a
    // move and not just a new collider.
    Steps(1);
    box.transform().SetPosition({10.0f, 0.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 0.0f}), &box);
    // The old place must be empty too; a box found at both points would mean a stale copy was left
    // behind.
    EXPECT_EQ(Physics2D::OverlapPoint({0.0f, 0.0f}), nullptr);
    auto& fresh = Wall("Fresh", {-10.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_EQ(Physics2D::OverlapPoint({-10.0f, 0.0f}), &fresh)
        << "a collider made this frame is already there";
}

TEST_F(Queries, BadArgumentsAreRefusedWithALogLine) {
    Wall("Box", {0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {0.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0.0f}, {1.0f, 0.0f}));
    EXPECT_FALSE(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, -1.0f));
    EXPECT_EQ(Physics2D::OverlapPoint({INFINITY, 0.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, NAN), nullptr);
    // One line for each of the five calls above: zero direction, NaN origin, negative length,
    // infinite point and NaN radius.
    EXPECT_EQ(log().Count("refused"), 5u);
    EXPECT_TRUE(Physics2D::Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, engine::Mathf::Infinity))
        << "an endless ray is fine";
    // Near 1e9 neighbouring floats are 64 apart, so adding 1 gives the same number and the ray's
    // start and end coincide. This is a plain miss, not a bad argument.
    EXPECT_FALSE(Physics2D::Raycast({1e9f, 0.0f}, {1.0f, 0.0f}, 1.0f))
        << "a ray that rounds to nothing finds nothing";
}

TEST_F(Queries, TheDebugPictureHasEveryShapeAndJoint) {
    Ball("Ball", {0.0f, 0.0f}, 0.5f);
    Wall("Box", {3.0f, 0.0f}, {1.0f, 1.0f});
    auto& sensor = Wall("Sensor", {6.0f, 0.0f}, {1.0f, 1.0f});
    sensor.SetIsTrigger(true);
    auto& puller = Ball("Puller", {0.0f, 5.0f});
    auto& joint = puller.gameObject().AddComponent<engine::TargetJoint2D>();
    // With automatic targets off, the joint pulls towards the point set on the next line.
    joint.SetAutoConfigureTarget(false);
    joint.SetTarget({0.0f, 8.0f});
    Steps(1);
    std::vector<engine::DebugShape> picture;
    world().CollectDebugDraw(picture);
    auto count = [&](auto&& pick) { return std::count_if(picture.begin(), picture.end(), pick); };
    EXPECT_EQ(count([](const auto& s) { return s.kind == engine::DebugShape::Kind::Circle; }), 2);
    EXPECT_EQ(count([](const auto& s) {
                  // The box spans x 2.5 to 3.5 and the sensor 5.5 to 6.5, so this range counts the
                  // box's edges alone.
                  return s.kind == engine::DebugShape::Kind::Segment && s.a.x > 2.0f && s.a.x < 4.0f;
              }),
              4)
        << "a box is four edges";
    // Takes the first shape that starts within 0.6 of x. A box's corners lie 0.5 from its centre,
    // so the centre can be passed in. Clear means nothing was found.
    auto colorAt = [&](float x) {
        auto it = std::find_if(picture.begin(), picture.end(),
                               [&](const auto& s) { return std::fabs(s.a.x - x) < 0.6f; });
        return it == picture.end() ? engine::Color::clear() : it->color;
    };
    EXPECT_NE(colorAt(3.0f), colorAt(6.0f)) << "triggers are told apart from solid shapes";
    EXPECT_NE(colorAt(0.0f), colorAt(3.0f)) << "moving bodies are told apart from static shapes";
    // The boxes reach no higher than y = 0.5, so a segment starting near y = 8 can only come from
    // the joint.
    bool jointDrawn = std::any_of(picture.begin(), picture.end(), [](const auto& s) {
        return s.kind == engine::DebugShape::Kind::Segment && std::fabs(s.a.y - 8.0f) < 0.5f;
    });
    EXPECT_TRUE(jointDrawn) << "a target joint is drawn to its target";
}

}  // namespace
