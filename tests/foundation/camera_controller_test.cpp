/*
 * Checks a controller that moves a camera's orthographic size toward a target and scales its own
 * object to match. Two mechanisms share the size: an easing that runs each frame, and a replay
 * that waits, jumps to a given size and tweens to the target. The easing must rest while a replay
 * runs and resume afterwards, including when the replay is replaced or cut short. The replay
 * timings in these tests follow from a delay of 0.1 s and a zoom of 1 s.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "foundation/camera_controller.h"
#include "tests/support/headless.h"

namespace {

using Mechanics::CameraController;

constexpr float kFrame = 0.02f;

class CameraZoom : public testsupport::HeadlessTest {
protected:
    // Gives the tests a fixed display of 1000 by 500 without a window, then puts camera and
    // controller on separate objects, so the controller scales its own object and not the
    // camera's.
    void SetUp() override {
        engine::Display::UseNull({1000, 500});
        camera = &Make("Main Camera").AddComponent<engine::Camera>();
        controller = &Make("Decorations").AddComponent<CameraController>();
        controller->camera = camera;
    }
    float Size() const { return camera->orthographicSize(); }
    void Frames(int count) { Step(count, kFrame); }

    engine::Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

// One easing step: the size before, the target, the frame time in seconds and the size expected
// after a single frame.
struct EaseCase {
    const char* name;
    float from;
    float target;
    float frame;
    float size;
};

class CameraEasing : public CameraZoom, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(CameraEasing, EachFrameApproachesTheTargetByTheFrameTimeAndScalesTheObject) {
    const EaseCase& c = GetParam();
    camera->SetOrthographicSize(c.from);
    controller->SetOrthographicSize(c.target);
    // The step covers the remaining distance times the frame time: 5 + (10 - 5) × 0.02 = 5.1, and
    // 10 + (5 - 10) × 0.25 = 8.75. The scale is a tenth of the new size, so 5.1 gives 0.51.
    Step(1, c.frame);
    EXPECT_NEAR(Size(), c.size, 1e-5f);
    engine::Vector3 scale = controller->transform().localScale();
    EXPECT_NEAR(scale.x, c.size / 10.0f, 1e-5f);
    EXPECT_NEAR(scale.y, c.size / 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, CameraEasing,
                         ::testing::Values(EaseCase{"ZoomOut", 5.0f, 10.0f, 0.02f, 5.1f},
                                           EaseCase{"ZoomIn", 10.0f, 5.0f, 0.25f, 8.75f},
                                           EaseCase{"AtTarget", 10.0f, 10.0f, 0.02f, 10.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraZoom, EasingIsAnExponentialApproach) {
    camera->SetOrthographicSize(5.0f);
    controller->SetOrthographicSize(15.0f);
    Frames(50);
    // Each frame leaves 0.98 of the distance, so after 50 frames about 3.64 of the 10 units remain
    // and the size is near 11.36. The controller's own getter returns the target, not the size
    // reached so far.
    EXPECT_NEAR(Size(), 15.0f - 10.0f * std::pow(0.98f, 50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(controller->OrthographicSize(), 15.0f);
}

TEST_F(CameraZoom, ReplayHoldsTheCameraThenJumpsAndTweensToTheTarget) {
    camera->SetOrthographicSize(6.0f);
    controller->SetOrthographicSize(10.0f);
    controller->FromFieldOfView(4.0f);
    // Four frames make 0.08 s, still inside the delay. The camera is at 6 with a target of 10, so
    // an easing left running would show here.
    Frames(4);
    EXPECT_FLOAT_EQ(Size(), 6.0f) << "the camera must hold still during the delay";
    Frames(3);
    EXPECT_GE(Size(), 4.0f);
    EXPECT_LT(Size(), 5.0f) << "after the delay the zoom starts from the given size";
    EXPECT_NEAR(controller->transform().localScale().x, Size() / 10.0f, 1e-5f)
        << "the scale follows the replay";
    StepSeconds(0.9f, kFrame);
    EXPECT_GT(Size(), 8.0f);
    EXPECT_LT(Size(), 10.0f) << "the zoom takes the animation time";
    // Comes to 1.2 s in all, past the end of the replay at 1.1 s. The one frame after the new
    // target then eases by (12 - 10) × 0.02 = 0.04.
    StepSeconds(0.16f, kFrame);
    EXPECT_FLOAT_EQ(Size(), 10.0f);
    controller->SetOrthographicSize(12.0f);
    Frames(1);
    EXPECT_NEAR(Size(), 10.04f, 1e-4f) << "the easing takes over again after the replay";
}

TEST_F(CameraZoom, TargetChangedDuringTheReplayIsReachedByTheEasingAfterwards) {
    camera->SetOrthographicSize(10.0f);
    controller->FromFieldOfView(4.0f);
    StepSeconds(0.5f, kFrame);
    controller->SetOrthographicSize(20.0f);
    // At 1.06 s the replay has a little left to run. Had it picked up the new target of 20, the
    // size would already be well above 10.
    StepSeconds(0.56f, kFrame);
    EXPECT_LT(Size(), 10.0f) << "the replay runs to the target it started with";
    StepSeconds(10.0f, kFrame);
    EXPECT_NEAR(Size(), 20.0f, 0.01f);
}

TEST_F(CameraZoom, ANewReplayReplacesOneStillRunning) {
    camera->SetOrthographicSize(10.0f);
    controller->FromFieldOfView(4.0f);
    StepSeconds(0.5f, kFrame);
    controller->FromFieldOfView(2.0f);
    StepSeconds(0.16f, kFrame);
    EXPECT_LT(Size(), 3.0f) << "the second replay starts from its own size";
    // A distant target makes any easing during the second replay easy to see, since one frame
    // would move the size by nearly 2% of the way to 100.
    controller->SetOrthographicSize(100.0f);
    StepSeconds(0.54f, kFrame);  // past the end of the first replay
    // The second zoom, 0.6 s into its second, out-quad from 2 to 10. An easing let loose by
    // the first replay's end would pull about 1.8 further toward 100.
    EXPECT_NEAR(Size(), 2.0f + 8.0f * (1.0f - 0.4f * 0.4f), 0.5f);
    StepSeconds(0.5f, kFrame);
    EXPECT_GT(Size(), 10.0f) << "once the second replay is over the easing heads for the new target";
}

TEST_F(CameraZoom, AReplayCutShortLeavesTheEasingFree) {
    camera->SetOrthographicSize(10.0f);
    controller->SetOrthographicSize(10.0f);
    controller->FromFieldOfView(4.0f);
    // Only 0.04 s have passed, so the replay is cut off in its delay, before any tween exists. If
    // the hold on the easing survived the deactivation, the size would stay at 10 instead of
    // reaching 10 + 10 × 0.02 = 10.2.
    Frames(2);
    controller->gameObject().SetActive(false);
    Frames(1);
    controller->gameObject().SetActive(true);
    controller->SetOrthographicSize(20.0f);
    Frames(1);
    EXPECT_NEAR(Size(), 10.2f, 1e-4f);
}

TEST_F(CameraZoom, AReplayCutShortDuringItsZoomTakesItsTweenWithIt) {
    camera->SetOrthographicSize(10.0f);
    controller->SetOrthographicSize(10.0f);
    controller->FromFieldOfView(4.0f);
    // At 0.3 s the delay is over and the zoom is 0.2 s in, so this time a tween is running and has
    // to be ended along with the replay.
    StepSeconds(0.3f, kFrame);
    ASSERT_LT(Size(), 9.0f) << "the zoom is under way";
    controller->gameObject().SetActive(false);
    controller->gameObject().SetActive(true);
    const float before = Size();
    // With the target at the present size the easing adds nothing, so any change in the next
    // frames could come only from a leftover tween.
    controller->SetOrthographicSize(before);
    Frames(5);
    EXPECT_NEAR(Size(), before, 1e-4f) << "only the easing moves the size, and it is at its target";
}

TEST_F(CameraZoom, WithoutACameraNothingMoves) {
    controller->camera = nullptr;
    controller->FromFieldOfView(4.0f);
    StepSeconds(1.5f, kFrame);
    // The fixture still holds the camera, which keeps its initial size of 5. The controller's
    // object keeps scale 1 as well; following the size would have made it 0.5.
    EXPECT_FLOAT_EQ(Size(), 5.0f);
    EXPECT_EQ(controller->transform().localScale(), engine::Vector3::one());
}

}  // namespace
