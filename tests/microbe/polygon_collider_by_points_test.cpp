/*
 * Builds a polygon collider's outline from a list of point transforms and checks the result. Each
 * point is shifted along its own right axis by an offset, points where the outline hardly turns
 * are dropped, and what remains goes to the collider. The tests place points, run a step or ask
 * for the points directly, and compare them with positions worked out by hand. The last two keep
 * the outline switched on and move the points between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/physics/polygon_collider2d.h"
#include "microbe/bone_2d.h"
#include "microbe/motion.h"
#include "microbe/polygon_collider_by_points.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Vector2;
using physicstest::ContactLog;
using physicstest::PhysicsTest;

// A body with a polygon collider fed by points that are its children.
class OutlineFromPoints : public PhysicsTest {
protected:
    void SetUp() override {
        engine::BuildScope scope;
        body.AddComponent<engine::Rigidbody2D>();
        polygon = &body.AddComponent<engine::PolygonCollider2D>();
        outline = &body.AddComponent<PolygonColliderByPoints>();
    }
    // A point at p whose right axis points along the given degrees.
    engine::Transform& Point(Vector2 p, float rightDegrees = 0.0f) {
        engine::GameObject& point =
            Make("Point" + std::to_string(outline->pointsObjects.size()), &body.transform());
        point.transform().SetLocalPosition(p);
        point.transform().SetLocalRotation(rightDegrees);
        outline->pointsObjects.emplace_back(&point.transform());
        return point.transform();
    }
    // Points exactly where given: no offset.
    void Ring(const std::vector<Vector2>& ring) {
        outline->radiusOffset = 0.0f;
        for (Vector2 p : ring) Point(p);
    }
    // Twelve points on a circle of radius 2, right axes pointing out.
    void Circle(int count = 12, float radius = 2.0f) {
        for (int i = 0; i < count; ++i) {
            // With 12 points the step is 30 degrees: point 3 sits at 90 degrees, (0, 2), and its
            // right axis points up as well, away from the centre.
            const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(count);
            const float r = degrees * engine::Mathf::Deg2Rad;
            Point({radius * std::cos(r), radius * std::sin(r)}, degrees);
        }
    }

    engine::GameObject& body = At("Body", {});
    engine::PolygonCollider2D* polygon = nullptr;
    PolygonColliderByPoints* outline = nullptr;
};

TEST_F(OutlineFromPoints, TwelvePointsOnACircleFacingOutKeepEveryPointPulledInsideByTheOffset) {
    // The default offset moves each point against its right axis by 0.5, which takes the radius
    // from 2 to 1.5.
    Circle();
    Steps(1);
    const std::vector<Vector2>& path = polygon->GetPath(0);
    ASSERT_EQ(path.size(), 12u) << "each turns by 30 degrees";
    for (Vector2 p : path) EXPECT_NEAR(p.magnitude(), 1.5f, 1e-4f);
    EXPECT_EQ(outline->points, path);
    EXPECT_EQ(polygon->pathCount(), 1);
    EXPECT_FALSE(outline->enabled()) << "built once, then switched off";
}

// The point list starts empty and is filled in the first step from the motion's bones. The offset
// is subtracted along the right axis: bone A at (2, 0) faces (-1, 0), and (2, 0) minus -0.5 times
// (-1, 0) is (1.5, 0). The root sits in the middle and would spoil the outline.
TEST_F(OutlineFromPoints, ASoftBodyGivesItsSideBonesInListOrderAndLeavesTheRootOut) {
    auto& motion = body.AddComponent<MicrobeMotion>();
    auto addBone = [&](const std::string& name, BoneType type, Vector2 at, float rightDegrees) {
        engine::GameObject& object = Make(name, &body.transform());
        object.transform().SetLocalPosition(at);
        object.transform().SetLocalRotation(rightDegrees);
        auto bone = std::make_shared<Bone>();
        bone->bone2D = &object.AddComponent<Bone2D>();
        bone->boneType = type;
        motion.bones.push_back(bone);
    };
    addBone("Root", BoneType::Root, {}, 0.0f);
    // The right axes point in, as the bodies are built: a negative offset pulls the outline in.
    addBone("A", BoneType::Side, {2, 0}, 180.0f);
    addBone("B", BoneType::Side, {0, 2}, 270.0f);
    addBone("C", BoneType::Side, {-2, 0}, 0.0f);
    addBone("D", BoneType::Side, {0, -2}, 90.0f);
    outline->usedJellyMotionSides = &motion;
    outline->radiusOffset = -0.5f;
    motion.muteBones = true;
    Steps(1);
    ASSERT_EQ(outline->pointsObjects.size(), 4u);
    EXPECT_EQ(outline->pointsObjects[0]->gameObject().name, "A");
    EXPECT_EQ(outline->pointsObjects[3]->gameObject().name, "D");
    const std::vector<Vector2>& path = polygon->GetPath(0);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[0].x, 1.5f, 1e-4f);
    EXPECT_NEAR(path[1].y, 1.5f, 1e-4f);
    EXPECT_NEAR(path[2].x, -1.5f, 1e-4f);
    EXPECT_NEAR(path[3].y, -1.5f, 1e-4f);
}

struct Reduction {
    const char* name;
    std::vector<Vector2> ring;
    float optimizeAngle;
    std::vector<Vector2> kept;
};

class Reductions : public OutlineFromPoints, public ::testing::WithParamInterface<Reduction> {};

// GetPoints is asked directly, without a step, so the collider has no part in these cases. Ring
// sets the offset to zero, so the kept points are the given ones and can be compared in order.
TEST_P(Reductions, DropTheStraightestPointWhileItTurnsByLessThanTheThreshold) {
    const Reduction c = GetParam();
    Ring(c.ring);
    outline->optimizeAngle = c.optimizeAngle;
    const std::vector<Vector2>& kept = outline->GetPoints();
    ASSERT_EQ(kept.size(), c.kept.size()) << ::testing::PrintToString(kept);
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_NEAR(kept[i].x, c.kept[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(kept[i].y, c.kept[i].y, 1e-4f) << "point " << i;
    }
}

// Three edges of length 4 turning by 3 and then 3.8 degrees, closed by a wide corner.
std::vector<Vector2> GentleBend() {
    std::vector<Vector2> ring{{0, 0}};
    float heading = 0.0f;
    for (float turn : {0.0f, 3.0f, 3.8f}) {
        // Turns add up, so the edges head at 0, 3 and 6.8 degrees. Without point 1 the first edge
        // heads at 1.5 degrees, and point 2 then turns by 6.8 - 1.5 = 5.3, above the threshold of
        // 5.
        heading += turn * engine::Mathf::Deg2Rad;
        ring.push_back(ring.back() + Vector2{std::cos(heading), std::sin(heading)} * 4.0f);
    }
    ring.push_back({6, -6});
    return ring;
}

std::vector<Vector2> Without(std::vector<Vector2> ring, size_t index) {
    // The ring is taken by value, so the caller's list is untouched; index must be below its size.
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(index));
    return ring;
}

// 5 * tan(3 degrees): the top point turns the outline by 6 degrees.
constexpr float kSixDegreeRise = 0.26204f;

// The outline is closed, so the first and last points have neighbours too. On the line from 0 to 4
// the inner points all turn by 0: x = 1 goes first, then x = 2, and the minimum of three points
// keeps x = 3 although it is straight.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reductions,
    ::testing::Values(
        Reduction{"AStraightMidpointGoes",
                  {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}},
                  5.0f,
                  {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        Reduction{"ASixDegreeTurnStays",
                  {{-5, 0}, {0, kSixDegreeRise}, {5, 0}, {0, -5}},
                  5.0f,
                  {{-5, 0}, {0, kSixDegreeRise}, {5, 0}, {0, -5}}},
        Reduction{"ASixDegreeTurnGoesUnderASevenDegreeThreshold",
                  {{-5, 0}, {0, kSixDegreeRise}, {5, 0}, {0, -5}},
                  7.0f,
                  {{-5, 0}, {5, 0}, {0, -5}}},
        // Alone the 3.8 degree point would go too; with its neighbour gone it turns by 5.3.
        Reduction{"ARemovalTurnsItsNeighboursBeforeTheNextChoice", GentleBend(), 5.0f,
                  Without(GentleBend(), 1)},
        // Both turn by atan(1/2); the first goes, and the second then turns by 40 degrees.
        Reduction{"OfTwoEqualTurnsTheEarlierGoes",
                  {{0, 0}, {2, 1}, {4, 1}, {6, 0}, {3, -4}},
                  30.0f,
                  {{0, 0}, {4, 1}, {6, 0}, {3, -4}}},
        Reduction{"CollinearPointsStopAtThree",
                  {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}},
                  5.0f,
                  {{0, 0}, {3, 0}, {4, 0}}},
        Reduction{
            "CoincidentPointsStopAtThree", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, 5.0f, {{1, 1}, {1, 1}, {1, 1}}},
        Reduction{"ATriangleIsLeftAlone", {{0, 0}, {1, 0}, {2, 0}}, 5.0f, {{0, 0}, {1, 0}, {2, 0}}}),
    [](const auto& p) { return std::string(p.param.name); });

// With disable false the outline is built again in each step. The four points are moved to x = 0,
// 1, 2 and 3 on one line, which leaves three points and no area. The outline's own points then
// show the new line, while the collider still has the square.
TEST_F(OutlineFromPoints, AnOutlineTheColliderRefusesLeavesItsShapeAsItWas) {
    outline->disable = false;
    Ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    Steps(1);
    const std::vector<Vector2> square = polygon->GetPath(0);
    ASSERT_EQ(square.size(), 4u);
    for (size_t i = 0; i < outline->pointsObjects.size(); ++i)
        outline->pointsObjects[i]->SetLocalPosition({static_cast<float>(i), 0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(outline->points.size(), 3u) << "the reduction stops at three points";
    EXPECT_EQ(polygon->GetPath(0), square) << "a line makes no shape: the square stays";
    EXPECT_GT(polygon->shapeCount(), 0);
}

// A breathing outline inside a trigger: its shape changes every frame.
TEST_F(OutlineFromPoints, WithDisableClearedItFollowsThePointsEveryFrameWithoutRestartingContacts) {
    // The outline must change without ending the contact. If new shapes began with fresh contacts,
    // the zone would report an exit and another enter along the way.
    outline->disable = false;
    Circle();
    Wall("Zone", {1.5f, 0.0f}, {2.0f, 6.0f}).SetIsTrigger(true);
    auto& log = body.AddComponent<ContactLog>();
    // The first steps start the contact, so the enter count is 1 before any point moves.
    Steps(3);
    ASSERT_GT(polygon->shapeCount(), 0);
    ASSERT_EQ(log.Count("TriggerEnter"), 1) << ::testing::PrintToString(log.lines);
    std::vector<Vector2> last = polygon->GetPath(0);
    int changes = 0;
    for (int frame = 0; frame < 90; ++frame) {
        for (size_t i = 0; i < outline->pointsObjects.size(); ++i) {
            const float degrees = 30.0f * static_cast<float>(i);
            const float r = degrees * engine::Mathf::Deg2Rad;
            // The radius swings between 1.4 and 2.6, and each point runs one radian ahead of the
            // one before, so the outline changes its form and not just its size. The rotations
            // from Circle remain, so the offset still pulls in.
            const float radius =
                2.0f + 0.6f * std::sin(0.3f * static_cast<float>(frame) + static_cast<float>(i));
            outline->pointsObjects[i]->SetLocalPosition({radius * std::cos(r), radius * std::sin(r), 0.0f});
        }
        Steps(1);
        if (polygon->GetPath(0) != last) ++changes;
        last = polygon->GetPath(0);
        EXPECT_TRUE(outline->enabled());
    }
    EXPECT_EQ(changes, 90) << "the outline follows the points";
    EXPECT_EQ(log.Count("TriggerEnter"), 1) << "the contact is not started again";
    EXPECT_EQ(log.Count("TriggerExit"), 0);
}

}  // namespace
