/*
 * Tests how polygon outlines are split into convex pieces, using one table of good, awkward and
 * hopeless outlines for two suites. The first calls the decomposition directly and checks the
 * shape, total area and coverage of the pieces. The second sets the same outlines on a collider in
 * a running world, under plain, mirrored and squashed scales. Both judge coverage by sampling
 * random points from a fixed seed and comparing the answers with an even-odd test written here.
 * Where an outline crosses itself, its convex hull takes its place in the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/polygon_decomposition.h"
#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Vector2;
using Outline = std::vector<Vector2>;

Outline Regular(int sides, float radius, float turn = 0.0f) {
    Outline points;
    for (int i = 0; i < sides; ++i) {
        float a = turn + 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

Outline Star(int tips, float outer, float inner) {
    Outline points;
    for (int i = 0; i < tips * 2; ++i) {
        float a = engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(tips);
        // Even points are the tips and odd ones the notches between them, so five tips give ten
        // points, 36 degrees apart.
        float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

Outline Reversed(Outline points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// The points of an odd count visited two steps at a time: a star drawn in one stroke.
Outline EveryOther(const Outline& points) {
    Outline stroke;
    // For five points the order is 0, 2, 4, 1, 3. An even count such as 6 would give 0, 2, 4 twice
    // and miss the rest.
    for (size_t i = 0; i < points.size(); ++i) stroke.push_back(points[(2 * i) % points.size()]);
    return stroke;
}

// Even-odd test against the outline itself, independent of any decomposition.
bool InsideOutline(const Outline& outline, Vector2 p) {
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included. An empty
    // outline skips the loop and counts as outside.
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        Vector2 a = outline[i], b = outline[j];
        // An edge crossed by a ray going right from p flips the answer. In a unit square at the
        // origin, the ray from (0.5, 0.5) crosses only the right edge, so the point is inside. The
        // first condition rejects horizontal edges, which keeps the divisor from being zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float DistanceToOutline(const Outline& outline, Vector2 p) {
    float best = 1e9f;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        Vector2 ab = b - a;
        // Clamping keeps the nearest point on the edge itself. The floor of 1e-12 matters for
        // repeated points, whose edge has no length: t becomes 0 and the distance is the one to
        // that point.
        float t = engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / std::max(ab.sqrMagnitude(), 1e-12f));
        best = std::min(best, Vector2::Distance(p, a + ab * t));
    }
    return best;
}

struct OutlineCase {
    std::string name;
    Outline points;
    bool accepted;
    bool crossesItself = false;  // its hull stands in
    int pieces = -1;             // expected piece count, -1 when any
};

void PrintTo(const OutlineCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<OutlineCase> Cases() {
    // Piece counts are given where the split is plain: eight convex sides fit in one piece, twelve
    // need two, and repeated or collinear points must not add any.
    return {
        {"ConvexHexagon", Regular(6, 1.0f), true, false, 1},
        {"ConvexOctagon", Regular(8, 1.0f), true, false, 1},
        {"ConvexTwelveSides", Regular(12, 2.0f), true, false, 2},
        {"ConcaveL", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true},
        {"ConcaveComb",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         true},
        {"StarOfFiveTips", Star(5, 2.0f, 0.8f), true},
        {"StarOfNineTips", Star(9, 3.0f, 1.5f), true},
        {"ClockwiseConcave", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, true},
        {"DuplicatePoints",
         {{0, 0}, {0, 0}, {1, 0}, {1.004f, 0.002f}, {1, 1}, {0, 1}, {0, 1}, {0.003f, 0.001f}},
         true,
         false,
         1},
        {"CollinearPointsOnEdges",
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},
         true,
         false,
         1},
        {"ClockwiseTwelveSides", Reversed(Regular(12, 2.0f)), true, false, 2},
        // Every turn goes the same way, but the edges go twice round.
        {"StarInOneStroke", EveryOther(Regular(5, 2.0f)), true, true, 1},
        {"ThreePoints", {{0, 0}, {1, 0}, {0, 1}}, true, false, 1},
        {"BowTie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, true, 1},
        {"FigureEightTwelve",
         {{0, 0},
          {1, 0.5f},
          {2, 0},
          {3, 0.5f},
          {4, 0},
          {4, 2},
          {0, 2},
          {2, -1},
          {4, 3},
          {1, 3},
          {0.5f, 2.5f},
          {-1, 1}},
         true,
         true},
        {"AllOnOneLine", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, false},
        {"ThreeOnOneLine", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"TwoPoints", {{0, 0}, {1, 1}}, false},
        {"OnePointRepeated", {{1, 1}, {1, 1}, {1.002f, 1.001f}}, false},
        {"ZeroAreaSliver", {{0, 0}, {0.5f, 0}, {0.5f, 0.0001f}, {0, 0.0001f}}, false},
        {"NotANumber", {{0, 0}, {1, 0}, {NAN, 1}}, false},
        {"Empty", {}, false},
    };
}

class PolygonOutlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(PolygonOutlines, PiecesAreSmallConvexAndCoverTheOutline) {
    const OutlineCase& c = GetParam();
    engine::OutlineDecomposition split = engine::DecomposeOutline(c.points);
    ASSERT_EQ(split.ok, c.accepted) << c.name << ": " << split.problem;
    if (!c.accepted) {
        EXPECT_FALSE(split.problem.empty()) << "a refused outline should say why";
        EXPECT_TRUE(split.pieces.empty());
        return;
    }
    EXPECT_EQ(split.usedHull, c.crossesItself);
    if (c.pieces >= 0) {
        EXPECT_EQ(static_cast<int>(split.pieces.size()), c.pieces);
    }

    float pieceArea = 0.0f;
    for (const engine::ConvexPiece& piece : split.pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), static_cast<size_t>(engine::kMaxPieceVertices));
        EXPECT_TRUE(engine::IsConvex(piece)) << "every piece must be strictly convex and counter-clockwise";
        pieceArea += engine::SignedArea(piece);
    }
    // The bow tie shows why the hull is needed: its two loops cancel to a signed area of 0, while
    // its hull, a square of side 2, has an area of 4.
    Outline reference = c.crossesItself ? engine::ConvexHull(c.points) : c.points;
    float outlineArea = std::fabs(engine::SignedArea(reference));
    // An overlap could still hide behind a hole of the same size; the sampled points below would
    // show the hole.
    EXPECT_NEAR(pieceArea, outlineArea, 1e-3f * outlineArea) << "pieces overlap or leave holes";

    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) {
        Vector2 p{engine::Random::Range(-4.0f, 6.0f), engine::Random::Range(-4.0f, 6.0f)};
        if (DistanceToOutline(reference, p) < 1e-3f) continue;
        bool inPiece = false;
        for (const auto& piece : split.pieces) inPiece = inPiece || engine::PieceContains(piece, p);
        EXPECT_EQ(inPiece, InsideOutline(reference, p)) << "at (" << p.x << ", " << p.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PolygonOutlines, ::testing::ValuesIn(Cases()),
                         [](const auto& p) { return p.param.name; });

// The same outlines as colliders in a running world, also mirrored and squashed by scale.
struct ScaleCase {
    std::string name;
    engine::Vector3 scale;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class PolygonColliderOutlines : public physicstest::PhysicsTest,
                                public ::testing::WithParamInterface<std::tuple<OutlineCase, ScaleCase>> {};

TEST_P(PolygonColliderOutlines, WorldShapesMatchTheScaledOutline) {
    const auto& [c, scale] = GetParam();
    auto& holder = At("Holder", {0.0f, 0.0f});
    holder.transform().SetLocalScale(scale.scale);
    auto& body = holder.AddComponent<engine::Rigidbody2D>();
    auto& polygon = holder.AddComponent<engine::PolygonCollider2D>();
    // This square goes in first so that a refused outline has something to leave in place. The
    // origin lies inside it, which the check for refused outlines relies on.
    ASSERT_TRUE(polygon.SetPath(0, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}}));
    bool accepted = polygon.SetPath(0, c.points);
    EXPECT_EQ(accepted, c.accepted) << c.name;
    Ball("Neighbour", {0.5f, 0.5f}, 0.4f);
    Steps(3);  // nothing the outline does may stop the world
    // Contact with the neighbour may have moved the body, so it is put back at the origin,
    // unturned. SyncTransforms then hands that pose to the physics side before the point queries.
    body.SetVelocity({});
    body.SetAngularVelocity(0.0f);
    body.transform().SetPosition({0.0f, 0.0f});
    body.transform().SetRotation(0.0f);
    engine::Physics2D::SyncTransforms();

    if (!c.accepted) {
        EXPECT_TRUE(log().Contains("refused")) << "a refused outline should be logged";
        EXPECT_TRUE(polygon.OverlapPoint({0.0f, 0.0f})) << "the previous square should still be there";
        return;
    }
    Outline reference = c.crossesItself ? engine::ConvexHull(c.points) : c.points;
    engine::Random::InitState(11);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        Vector2 local{engine::Random::Range(-4.0f, 6.0f), engine::Random::Range(-4.0f, 6.0f)};
        if (DistanceToOutline(reference, local) < 0.03f) continue;  // the solver's skin rounds edges
        // With the body at the origin and unturned, scale is all that separates local from world:
        // (2, 1) under (-1.5, -0.5) becomes (-3, -0.5).
        Vector2 world{local.x * scale.scale.x, local.y * scale.scale.y};
        EXPECT_EQ(polygon.OverlapPoint(world), InsideOutline(reference, local))
            << c.name << " scaled " << scale.name << " at local (" << local.x << ", " << local.y << ")";
        ++checked;
    }
    // Skipping points near the border could leave almost nothing to compare, and the test would
    // then pass without having checked much.
    EXPECT_GT(checked, 100);
}

// Each outline meets each scale. Mirroring one axis reverses the winding and mirroring both keeps
// it, so the collider has to handle both situations.
INSTANTIATE_TEST_SUITE_P(
    Table, PolygonColliderOutlines,
    ::testing::Combine(::testing::ValuesIn(Cases()),
                       ::testing::Values(ScaleCase{"Plain", {1, 1, 1}}, ScaleCase{"MirroredX", {-1, 1, 1}},
                                         ScaleCase{"MirroredBothSquashed", {-1.5f, -0.5f, 1}})),
    [](const auto& p) { return std::get<0>(p.param).name + "_" + std::get<1>(p.param).name; });

}  // namespace
