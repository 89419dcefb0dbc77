/*
 * Checks that 2D colliders show up as outlines in the drawn frame once debug drawing is switched
 * on, and not before. SetUp() picks the null backend at 1000 x 500, so the render system records a
 * draw list without a window. The test steps the runtime through Frame() and reads that list,
 * first with debug drawing off, then on.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "tests/support/headless.h"

namespace {

using engine::DrawKind;

class PhysicsDebugDraw : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        engine::Display::UseNull({1000, 500});
        auto& camera = Make("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>().SetOrthographicSize(5.0f);
    }
    const engine::DrawList& Frame() {
        Step();
        return runtime().GetSystem<engine::RenderSystem>().lastFrame();
    }
};

TEST_F(PhysicsDebugDraw, CollidersAreOutlinedWhileDebugDrawingIsOn) {
    auto& ball = Make("Ball");
    ball.transform().SetPosition({2, 1, 0});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>().SetRadius(1.0f);
    auto& wall = Make("Wall");
    wall.AddComponent<engine::BoxCollider2D>();
    EXPECT_TRUE(Frame().Find(DrawKind::DebugCircle).empty()) << "off by default";

    engine::DebugDraw::SetEnabled(true);
    const auto& frame = Frame();
    auto circles = frame.Find(DrawKind::DebugCircle);
    ASSERT_EQ(circles.size(), 1u) << "the ball's outline";
    // x is 500 + (2 - 1) * 50 = 550. Only x and the width are checked, so the test doesn't depend
    // on the rigidbody's height after two steps.
    EXPECT_NEAR(circles[0]->screenRect.x, 550.0f, 1.0f) << "a unit circle around (2, 1): 50 pixels a unit";
    EXPECT_NEAR(circles[0]->screenRect.width, 100.0f, 1.0f);
    EXPECT_GE(frame.Find(DrawKind::DebugLine).size(), 4u) << "the box's four sides";
}

}  // namespace
