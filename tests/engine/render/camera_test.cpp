/*
 * Checks an orthographic camera's conversions between world, screen and viewport, and the choice
 * of the main camera. Each test builds cameras through the fixture, usually after installing a
 * null display of a known pixel size, since screen results depend on that size. The parameterised
 * test sends points through the conversions and back for several shapes of view, while the others
 * compare single points with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "tests/support/headless.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CameraTest : public testsupport::HeadlessTest {
protected:
    // The tag is what makes a camera eligible for Camera::main(), so passing false gives one that
    // must be passed over. The name plays no part in the choice.
    engine::Camera& MakeCamera(const std::string& name = "Camera", bool main = true) {
        auto& object = Make(name);
        if (main) object.tag = "MainCamera";
        return object.AddComponent<engine::Camera>();
    }
};

struct ViewCase {
    int width;
    int height;
    // Half the height of the view in world units, not its full height.
    float size;
    Vector3 position;
    float rotation;
};

// The parameter interface is added separately because CameraTest already derives from a test
// fixture; TestWithParam would bring in a second test base.
class CameraConversions : public CameraTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraConversions, WorldScreenAndViewportRoundTrip) {
    const ViewCase& c = GetParam();
    engine::Display::UseNull({c.width, c.height});
    auto& camera = MakeCamera();
    camera.SetOrthographicSize(c.size);
    camera.transform().SetPosition(c.position);
    camera.transform().SetRotation(c.rotation);

    // The last point lies outside several of these views. Conversions must not clamp, or it could
    // not come back unchanged.
    for (Vector3 world : {Vector3{0, 0, 0}, Vector3{3.5f, -2.25f, 1.0f}, Vector3{-40.0f, 17.0f, 5.0f}}) {
        Vector3 screen = camera.WorldToScreenPoint(world);
        // The screen point carries the depth in z, which lets the way back restore all three
        // coordinates.
        Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_NEAR(back.x, world.x, 1e-3f) << "world x lost through the screen";
        EXPECT_NEAR(back.y, world.y, 1e-3f) << "world y lost through the screen";
        EXPECT_NEAR(back.z, world.z, 1e-4f) << "depth lost through the screen";
        Vector3 viewport = camera.WorldToViewportPoint(world);
        Vector3 fromViewport = camera.ViewportToWorldPoint(viewport);
        EXPECT_NEAR(fromViewport.x, world.x, 1e-3f);
        EXPECT_NEAR(fromViewport.y, world.y, 1e-3f);
        // Going by way of the screen must give the same viewport point as going there directly.
        Vector3 viewportFromScreen = camera.ScreenToViewportPoint(screen);
        EXPECT_NEAR(viewportFromScreen.x, viewport.x, 1e-5f);
        EXPECT_NEAR(viewportFromScreen.y, viewport.y, 1e-5f);
        // The matrix yields x and y only. Its tolerance is in pixels, and so is looser than the
        // one for viewport fractions.
        Vector2 matrix = camera.worldToScreenMatrix().MultiplyPoint(world);
        EXPECT_NEAR(matrix.x, screen.x, 1e-2f) << "the matrix disagrees with WorldToScreenPoint";
        EXPECT_NEAR(matrix.y, screen.y, 1e-2f) << "the matrix disagrees with WorldToScreenPoint";
    }
    // The view is orthographicSize tall and aspect wide, centred on the camera.
    Vector3 top = camera.WorldToViewportPoint(c.position + Vector3{0, c.size, 0});
    // Once the camera is rotated, world up no longer points to the top of the screen, so the edge
    // checks hold only for unrotated cases.
    if (c.rotation == 0.0f) {
        EXPECT_NEAR(top.y, 1.0f, 1e-5f) << "orthographicSize above the camera is the top edge";
        // For 1280x720 and size 5 this is 5 × 1280 / 720, about 8.89 units, and a point that far
        // to the right must land on pixel 1280.
        float halfWidth = c.size * static_cast<float>(c.width) / static_cast<float>(c.height);
        Vector3 right = camera.WorldToScreenPoint(c.position + Vector3{halfWidth, 0, 0});
        EXPECT_NEAR(right.x, static_cast<float>(c.width), 1e-2f)
            << "aspect × size to the right is the right edge";
    }
    EXPECT_NEAR(camera.aspect(), static_cast<float>(c.width) / static_cast<float>(c.height), 1e-5f);
}

// Landscape, portrait, square and very wide views with cameras away from the origin, and one
// rotated view to exercise the rotation in both directions.
INSTANTIATE_TEST_SUITE_P(SizesAndAspects, CameraConversions,
                         ::testing::Values(ViewCase{1280, 720, 5.0f, {0, 0, -10}, 0.0f},
                                           ViewCase{720, 1280, 10.0f, {3, -4, -10}, 0.0f},
                                           ViewCase{800, 800, 0.5f, {-100, 250, -1}, 0.0f},
                                           ViewCase{2560, 1080, 37.5f, {12.5f, 0, -10}, 0.0f},
                                           ViewCase{1024, 768, 8.0f, {1, 2, -10}, 30.0f}));

TEST_F(CameraTest, ScreenPointsArePixelsFromTheBottomLeft) {
    engine::Display::UseNull({1000, 500});
    auto& camera = MakeCamera();
    camera.SetOrthographicSize(5.0f);  // 10 units tall: 50 pixels a unit
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 500.0f);
    EXPECT_FLOAT_EQ(centre.y, 250.0f);
    // Two units right and one up move 100 and 50 pixels from the centre at (500, 250).
    Vector3 upRight = camera.WorldToScreenPoint({2, 1, 0});
    EXPECT_FLOAT_EQ(upRight.x, 600.0f);
    EXPECT_FLOAT_EQ(upRight.y, 300.0f) << "screen y grows upward";
    EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 50.0f);
}

TEST_F(CameraTest, ZoomFollowsTheOrthographicSize) {
    auto& camera = MakeCamera();
    camera.SetOrthographicSize(10.0f);
    // Only y is checked, because x depends on the aspect and this test sets no display size. With
    // size 10 the view is 20 units tall, so y is 0.5 + 10/20 = 1; with size 20 it becomes 0.5 +
    // 10/40 = 0.75.
    Vector3 far = camera.WorldToViewportPoint({10, 10, 0});
    EXPECT_NEAR(far.y, 1.0f, 1e-5f);
    camera.SetOrthographicSize(20.0f);
    EXPECT_NEAR(camera.WorldToViewportPoint({10, 10, 0}).y, 0.75f, 1e-5f) << "a larger size shows more";
    camera.SetOrthographicSize(std::nanf(""));
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 20.0f) << "a non-finite size must be ignored";
}

TEST_F(CameraTest, ScreenSizeFollowsAResizedWindow) {
    // The window is kept so it can be resized later. The camera must pick up the new size on its
    // next conversion, without being told.
    auto& window = engine::Display::UseNull({800, 600});
    auto& camera = MakeCamera();
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0, 0}).x, 400.0f);
    window.Resize({1200, 600});
    EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0, 0}).x, 600.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(CameraTest, ACameraRectangleMapsTheViewportOntoPartOfTheScreen) {
    engine::Display::UseNull({1000, 1000});
    auto& camera = MakeCamera();
    // Position and size are fractions of the screen, so this is the lower right quarter: 500 by
    // 500 pixels starting at x 500. Its centre is (750, 250), and the aspect comes from the
    // rectangle.
    camera.SetRect({0.5f, 0.0f, 0.5f, 0.5f});
    Vector3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_FLOAT_EQ(centre.x, 750.0f);
    EXPECT_FLOAT_EQ(centre.y, 250.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::main(), nullptr) << "no camera yet";
    auto& untagged = MakeCamera("Untagged", false);
    EXPECT_EQ(engine::Camera::main(), nullptr) << "an untagged camera is not the main one";
    auto& first = MakeCamera("First");
    auto& second = MakeCamera("Second");
    EXPECT_EQ(engine::Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &second) << "a disabled camera is skipped";
    // This camera's own enabled flag stays on; its inactive object alone must rule it out.
    second.gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(), &first);
    engine::Destroy(first.gameObject());
    // The result is checked after a step, which gives the requested destruction the chance to take
    // effect. The second camera is still inactive and the untagged one doesn't qualify, so nothing
    // is left to return.
    Step();
    EXPECT_EQ(engine::Camera::main(), nullptr) << "a destroyed camera must not be returned";
    (void)untagged;
}

}  // namespace
