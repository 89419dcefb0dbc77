/*
 * Checks the polygons that partial fills cut out of the unit square. A parameterized test asks for
 * one polygon per row and verifies its bounds, its area where that is predictable, and one point
 * on each side of the fill's edge. Area and Contains are the test's own geometry, so the results
 * are not judged by the code under test. A last test covers amounts at or beyond the ends of the
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/fill_geometry.h"

namespace {

using engine::FillMethod;
using engine::Vector2;

// Shoelace formula: the cross products of neighbouring corners sum to twice the signed area, and
// fabs makes the winding irrelevant. The modulo joins the last corner to the first. The unit
// square sums to 2 and gives 1.
float Area(const std::vector<Vector2>& polygon) {
    float twice = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i)
        twice += Vector2::Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return std::fabs(twice) * 0.5f;
}

// Whether p lies in one of the fan's triangles (the polygon is drawn as a fan from its first point).
bool Contains(const std::vector<Vector2>& fan, Vector2 p) {
    // Writing i + 1 < size() instead of i < size() - 1 keeps the unsigned arithmetic from wrapping
    // on an empty polygon, which then has no triangles and contains nothing.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[0], b = fan[i], c = fan[i + 1];
        float d1 = Vector2::Cross(b - a, p - a);
        float d2 = Vector2::Cross(c - b, p - b);
        float d3 = Vector2::Cross(a - c, p - c);
        bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        // Only mixed signs put p outside. A zero counts as neither sign, so a point on an edge is
        // inside, and triangles of either winding work.
        if (!(negative && positive)) return true;
    }
    return false;
}

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside;
    Vector2 outside;
};

class FillPolygons : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillPolygons, CoverTheirAmountOfTheSquareFromTheOrigin) {
    const FillCase& c = GetParam();
    auto polygon = engine::FillPolygon(c.method, c.origin, c.clockwise, c.amount);
    ASSERT_GE(polygon.size(), 3u);
    for (Vector2 p : polygon) {
        EXPECT_GE(p.x, -1e-5f);
        EXPECT_LE(p.x, 1 + 1e-5f);
        EXPECT_GE(p.y, -1e-5f);
        EXPECT_LE(p.y, 1 + 1e-5f);
    }
    // Share and area agree for straight fills and for the full turns, halves and quarters used
    // here. In general a sweep by angle does not cover area evenly: 22.5 of 90 degrees from a
    // corner covers about 0.207 of the square, not 0.25. The other radial rows are therefore
    // measured only when full.
    if (c.method == FillMethod::Horizontal || c.method == FillMethod::Vertical ||
        c.method == FillMethod::Radial360 || c.amount == 1.0f) {
        EXPECT_NEAR(Area(polygon), c.amount, 1e-4f) << "the filled share of the square";
    }
    EXPECT_TRUE(Contains(polygon, c.inside))
        << "(" << c.inside.x << ", " << c.inside.y << ") should be filled";
    EXPECT_FALSE(Contains(polygon, c.outside))
        << "(" << c.outside.x << ", " << c.outside.y << ") should be empty";
}

// Rows that differ only in clockwise swap their two points. A full fill leaves no empty point in
// the square, so those rows take their outside point beyond it, such as (1.5, 0.5).
INSTANTIATE_TEST_SUITE_P(
    Methods, FillPolygons,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
                      FillCase{FillMethod::Vertical, 0, true, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
                      FillCase{FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
                      // From the bottom, clockwise: the left side fills first.
                      FillCase{FillMethod::Radial360, 0, true, 0.25f, {0.2f, 0.3f}, {0.8f, 0.3f}},
                      FillCase{FillMethod::Radial360, 0, false, 0.25f, {0.8f, 0.3f}, {0.2f, 0.3f}},
                      FillCase{FillMethod::Radial360, 2, true, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
                      FillCase{FillMethod::Radial360, 1, true, 1.0f, {0.05f, 0.95f}, {1.5f, 0.5f}},
                      FillCase{FillMethod::Radial180, 0, true, 0.5f, {0.2f, 0.3f}, {0.8f, 0.3f}},
                      FillCase{FillMethod::Radial180, 0, true, 1.0f, {0.9f, 0.9f}, {0.5f, -0.1f}},
                      FillCase{FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
                      FillCase{FillMethod::Radial90, 0, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
                      FillCase{FillMethod::Radial90, 2, true, 1.0f, {0.1f, 0.1f}, {1.1f, 1.1f}}));

TEST(FillPolygon, NothingIsFilledAtZero) {
    EXPECT_TRUE(engine::FillPolygon(FillMethod::Radial360, 0, true, 0.0f).empty());
    EXPECT_TRUE(engine::FillPolygon(FillMethod::Horizontal, 0, true, -1.0f).empty());
    EXPECT_NEAR(Area(engine::FillPolygon(FillMethod::Radial90, 3, false, 2.0f)), 1.0f, 1e-4f)
        << "clamped to full";
}

}  // namespace
