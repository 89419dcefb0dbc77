/*
 * Checks the easing curves by their values at 0, 0.5 and 1 and by whether they ever fall on the
 * way. The rows of kEases feed both parameterised tests, and a row's monotonic flag picks the
 * shape that is demanded of it. The plain tests cover the inner peaks of the flash wave, progress
 * outside the range and numbers that name no curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

struct EaseCase {
    Ease ease;
    const char* name;
    float half;      // the value at 0.5
    bool monotonic;  // never turns back on the way from 0 to 1
};

// Values at 0.5 of the standard curves (back 1.70158, elastic period 0.3, bounce 7.5625)
// and of our flash wave sin^2(3 pi t / 2) on even, in, out and in-out quadratic time.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f, true},
    {Ease::InSine, "InSine", 0.2928932f, true},
    {Ease::OutSine, "OutSine", 0.7071068f, true},
    {Ease::InOutSine, "InOutSine", 0.5f, true},
    {Ease::InQuad, "InQuad", 0.25f, true},
    {Ease::OutQuad, "OutQuad", 0.75f, true},
    {Ease::InOutQuad, "InOutQuad", 0.5f, true},
    {Ease::InCubic, "InCubic", 0.125f, true},
    {Ease::OutCubic, "OutCubic", 0.875f, true},
    {Ease::InOutCubic, "InOutCubic", 0.5f, true},
    {Ease::InQuart, "InQuart", 0.0625f, true},
    {Ease::OutQuart, "OutQuart", 0.9375f, true},
    {Ease::InOutQuart, "InOutQuart", 0.5f, true},
    {Ease::InQuint, "InQuint", 0.03125f, true},
    {Ease::OutQuint, "OutQuint", 0.96875f, true},
    {Ease::InOutQuint, "InOutQuint", 0.5f, true},
    {Ease::InExpo, "InExpo", 0.03125f, true},
    {Ease::OutExpo, "OutExpo", 0.96875f, true},
    {Ease::InOutExpo, "InOutExpo", 0.5f, true},
    {Ease::InCirc, "InCirc", 0.1339746f, true},
    {Ease::OutCirc, "OutCirc", 0.8660254f, true},
    {Ease::InOutCirc, "InOutCirc", 0.5f, true},
    {Ease::InElastic, "InElastic", -0.015625f, false},
    {Ease::OutElastic, "OutElastic", 1.015625f, false},
    {Ease::InOutElastic, "InOutElastic", 0.5f, false},
    {Ease::InBack, "InBack", -0.0876975f, false},
    {Ease::OutBack, "OutBack", 1.0876975f, false},
    {Ease::InOutBack, "InOutBack", 0.5f, false},
    {Ease::InBounce, "InBounce", 0.234375f, false},
    {Ease::OutBounce, "OutBounce", 0.765625f, false},
    {Ease::InOutBounce, "InOutBounce", 0.5f, false},
    {Ease::Flash, "Flash", 0.5f, false},
    {Ease::InFlash, "InFlash", 0.8535534f, false},
    {Ease::OutFlash, "OutFlash", 0.1464466f, false},
    {Ease::InOutFlash, "InOutFlash", 0.5f, false},
};

class EveryEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EveryEase, StartsAtZeroPassesItsHalfwayValueAndEndsAtOne) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly, because a formula alone can miss them: 2^(10(t - 1)), which
    // gives InExpo's 0.03125 at 0.5, is still about 0.001 at 0. The halfway value only has to be
    // near.
    EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f) << c.name << " must start exactly at 0";
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.half, 1e-5f) << c.name << " at 0.5";
    EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f) << c.name << " must end exactly at 1";
}

// The largest fall from an earlier value on the way from 0 to 1.
float LargestFall(Ease ease) {
    // Starting from 0, the value at progress 0, makes a dip below the start count as a fall:
    // InBack reaches -0.0877 at 0.5, so its fall is at least 0.0877.
    float highest = 0.0f, fall = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
        float value = engine::EaseValue(ease, static_cast<float>(i) / 1000.0f);
        // Raised before the fall is measured, so a value that sets a new high counts as a fall of
        // 0.
        highest = std::max(highest, value);
        fall = std::max(fall, highest - value);
    }
    return fall;
}

TEST_P(EveryEase, RisesWithoutTurningBackUnlessItOvershootsOrFlickersByDesign) {
    const EaseCase& c = GetParam();
    if (c.monotonic) {
        // The small allowance is for float rounding between neighbouring steps.
        EXPECT_LE(LargestFall(c.ease), 1e-6f) << c.name << " must never fall back";
    } else {
        // The flag is checked in this direction too, so a smooth curve marked as not monotonic
        // fails instead of passing unnoticed.
        EXPECT_GT(LargestFall(c.ease), 1e-3f) << c.name << " should overshoot, bounce or flicker";
    }
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(kEases),
                         [](const ::testing::TestParamInfo<EaseCase>& c) {
                             // The name becomes part of the test's name, so GoogleTest needs it
                             // unique and made of letters, digits or underscores.
                             return std::string(c.param.name);
                         });

TEST(Ease, FlashReachesTheEndAThirdOfTheWayAndFallsBackAtTwoThirds) {
    // In sin^2(3 pi t / 2), a third gives sin^2(pi / 2) = 1 and two thirds give sin^2(pi) = 0; the
    // wave then climbs to 1 again at the end.
    EXPECT_NEAR(engine::EaseValue(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(engine::EaseValue(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
    // In-flash runs the same wave on t^2: its first peak comes at sqrt(1/3).
    EXPECT_NEAR(engine::EaseValue(Ease::InFlash, std::sqrt(1.0f / 3.0f)), 1.0f, 1e-4f);
}

TEST(Ease, ProgressOutsideZeroToOneIsClamped) {
    // The progress is clamped, not the result: OutBack itself has to go above 1 on its way.
    EXPECT_EQ(engine::EaseValue(Ease::OutBack, -0.5f), 0.0f);
    EXPECT_EQ(engine::EaseValue(Ease::InElastic, 1.5f), 1.0f);
    // Every ordered comparison with NaN is false, so a clamp made of comparisons can let it
    // through; it has to count as 0.
    EXPECT_EQ(engine::EaseValue(Ease::InQuad, NAN), 0.0f);
}

TEST(Ease, ANumberOffTheListEasesLinearly) {
    // A linear curve returns its progress, so 0.3 comes back as 0.3.
    EXPECT_FLOAT_EQ(engine::EaseValue(static_cast<Ease>(99), 0.3f), 0.3f);
}

}  // namespace
