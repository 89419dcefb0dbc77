/*
 * Moves a camera between single fixed steps and checks that a FollowMoving object shifts by its
 * parallax share of that motion, axis by axis, and stays put when it has no target.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "microbe/follow_moving.h"
#include "tests/support/headless.h"

namespace {

constexpr float kStep = 0.02f;  // one frame of this length is one fixed step

class Parallax : public testsupport::HeadlessTest {};

TEST_F(Parallax, AFollowerMovesItsShareOfTheTargetsMotionEachStep) {
    engine::GameObject& camera = Make("Camera");
    engine::GameObject& far = Make("Far");
    far.transform().SetPosition({5.0f, 5.0f, 20.0f});
    auto& follower = far.AddComponent<FollowMoving>();
    follower.target = &camera.transform();
    follower.parallax = {0.5f, 0.25f};
    // These steps run before the first Translate, so that the camera already carries its
    // FollowMovingTarget when it starts to move.
    Step(2, kStep);
    ASSERT_NE(camera.GetComponent<FollowMovingTarget>(), nullptr) << "the target gets a motion meter";
    for (int i = 0; i < 10; ++i) {
        camera.transform().Translate({1.0f, 2.0f, 0.0f});
        Step(1, kStep);
    }
    Step(2, kStep);
    const engine::Vector3 at = far.transform().position();
    // The camera travels 10 in x and 20 in y, so both shares come to 5 and the follower ends at
    // (10, 10).
    EXPECT_NEAR(at.x, 5.0f + 0.5f * 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 5.0f + 0.25f * 20.0f, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 20.0f);
}

TEST_F(Parallax, WithoutATargetNothingMoves) {
    engine::GameObject& far = Make("Far");
    far.AddComponent<FollowMoving>().parallax = {1.0f, 1.0f};
    Step(3, kStep);
    EXPECT_EQ(far.transform().position(), engine::Vector3{});
}

}  // namespace
