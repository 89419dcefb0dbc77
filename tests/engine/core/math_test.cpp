/*
 * Converts Euler angles in degrees to quaternions and back, and compares the results within small
 * tolerances. One parameterised suite holds the conversion against known quaternions, which fixes
 * the order of the turns; another feeds its result back through eulerAngles. The last test covers
 * the pose where the angles are not unique.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The expected quaternion is listed as x, y, z, w, so the identity is {0, 0, 0, 1}.
struct EulerCase {
    const char* name;
    Vector3 euler;
    Quaternion expected;
};

class QuaternionFromEuler : public ::testing::TestWithParam<EulerCase> {};

TEST_P(QuaternionFromEuler, MatchesTheRotationAboutZThenXThenY) {
    const EulerCase& c = GetParam();
    Quaternion q = Quaternion::Euler(c.euler);
    // q and -q are the same rotation.
    float sign =
        q.x * c.expected.x + q.y * c.expected.y + q.z * c.expected.z + q.w * c.expected.w < 0 ? -1.0f : 1.0f;
    // If the flip about y came out as (0, -1, 0, 0), the dot product would be -1 and the sign
    // would turn y back into the expected 1.
    EXPECT_NEAR(q.x * sign, c.expected.x, 1e-5f);
    EXPECT_NEAR(q.y * sign, c.expected.y, 1e-5f);
    EXPECT_NEAR(q.z * sign, c.expected.z, 1e-5f);
    EXPECT_NEAR(q.w * sign, c.expected.w, 1e-5f);
}

// About 0.7071, the sine and cosine of 45 degrees: a quaternion stores half the turn, so 90
// degrees gives this value twice.
const float kHalf = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(Rotations, QuaternionFromEuler,
                         ::testing::Values(EulerCase{"Identity", {0, 0, 0}, {0, 0, 0, 1}},
                                           EulerCase{"QuarterTurnAboutZ", {0, 0, 90}, {0, 0, kHalf, kHalf}},
                                           EulerCase{"FlipAboutY", {0, 180, 0}, {0, 1, 0, 0}},
                                           EulerCase{"QuarterTurnAboutX", {90, 0, 0}, {kHalf, 0, 0, kHalf}},
                                           // A quarter turn about z, then one about x.
                                           EulerCase{"ZThenX", {90, 0, 90}, {0.5f, -0.5f, 0.5f, 0.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// Angles must come back in the signed form they went in, -80 and not 280. The inputs keep x well
// short of 90 degrees, where the split is unique.
class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

TEST_P(EulerRoundTrip, EulerAnglesReadBackWhatWasStored) {
    Vector3 back = Quaternion::Euler(GetParam()).eulerAngles();
    EXPECT_NEAR(back.x, GetParam().x, 1e-3f);
    EXPECT_NEAR(back.y, GetParam().y, 1e-3f);
    EXPECT_NEAR(back.z, GetParam().z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{0, 0, 170}, Vector3{0, 0, -80},
                                           Vector3{30, 0, 0}, Vector3{0, 45, 0}, Vector3{20, -35, 120}));

// With x at 90 degrees, turns about y and z act on the same axis, so many pairs describe one
// rotation. The whole turn is expected in y, with z at 0.
TEST(Quaternion, LookingStraightAlongYKeepsTheWholeTurnInY) {
    Vector3 back = Quaternion::Euler({90, 30, 0}).eulerAngles();
    // x is ill-conditioned this close to 90 degrees.
    EXPECT_NEAR(back.x, 90.0f, 0.1f);
    EXPECT_NEAR(back.y, 30.0f, 0.1f);
    EXPECT_NEAR(back.z, 0.0f, 0.1f);
}

}  // namespace
