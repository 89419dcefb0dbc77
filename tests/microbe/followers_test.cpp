/*
 * Runs three ways for one object to follow another: LookAt turns towards an angle, StrictFollow
 * copies the pose, and FollowingTarget closes part of the gap. The tests share one target and one
 * follower, place the target, attach the component under test and step the engine before reading
 * the follower's transform.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/time/time.h"
#include "microbe/following_target.h"
#include "microbe/look_at.h"
#include "microbe/strict_follow.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class Followers : public testsupport::HeadlessTest {
protected:
    engine::GameObject& target = Make("Target");
    engine::GameObject& follower = Make("Follower");
};

struct Aim {
    const char* name;
    Vector2 target;
    Vector2 multiplicity;
    float rotation;
};

class LookAtCases : public Followers, public ::testing::WithParamInterface<Aim> {};

TEST_P(LookAtCases, TurnsByTheArcTangentOfTheScaledOffsets) {
    const Aim c = GetParam();
    follower.transform().SetPosition({1.0f, 1.0f, 0.0f});
    // The follower stands at (1, 1) and the offset is added to that, so an angle taken from the
    // target's absolute position would fail.
    target.transform().SetPosition(Vector2{1.0f, 1.0f} + c.target);
    auto& look = follower.AddComponent<LookAt>();
    look.target = &target.transform();
    look.multiplicity = c.multiplicity;
    Step();
    // DeltaAngle wraps the difference, so -90 and 270 count as the same rotation.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(follower.transform().rotation(), c.rotation), 0.0f, 1e-3f);
}

// The expected angle is atan2(x, y) of the scaled offset, in degrees. The last case scales (1, 2)
// to (2, 2), hence 45.
INSTANTIATE_TEST_SUITE_P(Targets, LookAtCases,
                         ::testing::Values(Aim{"Above", {0, 3}, {1, 1}, 0.0f},
                                           Aim{"RightTurnsTheUpAxisLeft", {2, 0}, {1, 1}, 90.0f},
                                           Aim{"Below", {0, -1}, {1, 1}, 180.0f},
                                           Aim{"Left", {-4, 0}, {1, 1}, -90.0f},
                                           Aim{"DiagonalWithXDoubled", {1, 2}, {2, 1}, 45.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Followers, LookAtATargetOnTheRightFacesAwayFromIt) {
    target.transform().SetPosition({5.0f, 0.0f, 0.0f});
    follower.AddComponent<LookAt>().target = &target.transform();
    Step();
    EXPECT_NEAR(follower.transform().up().x, -1.0f, 1e-4f);
}

TEST_F(Followers, StrictFollowCopiesPositionAndRotationAtOnceAndEveryFrame) {
    target.transform().SetPosition({3.0f, -2.0f, 1.0f});
    target.transform().SetRotation(30.0f);
    auto& strict = follower.AddComponent<StrictFollow>();
    strict.SetTarget(&target.transform());
    // Read before any step: SetTarget itself has to copy the pose.
    EXPECT_EQ(follower.transform().position(), (Vector3{3.0f, -2.0f, 1.0f})) << "at once";
    EXPECT_NEAR(follower.transform().rotation(), 30.0f, 1e-4f);
    target.transform().SetPosition({-1.0f, 4.0f, 0.0f});
    target.transform().SetRotation(-75.0f);
    Step();
    EXPECT_EQ(follower.transform().position(), (Vector3{-1.0f, 4.0f, 0.0f}));
    EXPECT_NEAR(engine::Mathf::DeltaAngle(follower.transform().rotation(), -75.0f), 0.0f, 1e-3f);
}

TEST_F(Followers, FollowingTargetClosesTheSpeedTimesStepShareOfTheWayEachStep) {
    // The share per step is speed times fixed step, 2 x 0.02 = 0.04. The first step covers 0.4 of
    // 10, the second 0.04 x 9.6 = 0.384, which makes 0.784.
    engine::Time::SetFixedDeltaTime(0.02f);
    target.transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto& follow = follower.AddComponent<FollowingTarget>();
    follow.target = &target.transform();
    follow.speed = 2.0f;
    Step(1, 0.02f);
    EXPECT_NEAR(follower.transform().position().x, 0.4f, 1e-4f) << "4 % of 10";
    Step(1, 0.02f);
    EXPECT_NEAR(follower.transform().position().x, 0.4f + 0.04f * 9.6f, 1e-4f) << "4 % of what was left";
}

}  // namespace
