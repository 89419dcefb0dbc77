/*
 * Checks the pixels that end up in a saved picture. The fixture opens an offscreen display, a test
 * builds a scene and steps the runtime, then Display::SaveScreenshot() writes a PNG that is loaded
 * back and sampled with At() and Near(). Sample points are worked out from the camera's scale so
 * that they lie inside or outside a shape, away from its blended edges. Where a whole area
 * matters, the tests count wrong pixels and expect none. A frame must have been stepped before a
 * save can work.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/headless.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};
const Color kCircle{0.9f, 0.2f, 0.1f, 1.0f};
const Color kMesh{0.1f, 0.8f, 0.2f, 1.0f};

// Alpha is left out of the comparison. The tolerance of 0.03 is about 7 steps of an 8-bit channel,
// room for rounding in blending and in the PNG.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

std::string Describe(Color c) {
    return c.ToHtmlRGBA();
}

// A pixel of the picture in screen coordinates (y up).
Color At(const engine::Texture& picture, int x, int y) {
    // Row 0 of the loaded picture is its top, so y = 0 reads row 239 of a 240-pixel picture.
    return picture.GetPixel(x, picture.height() - 1 - y);
}

class Screenshot : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        std::string error;
        // A failed ASSERT here ends SetUp(), and gtest then skips the test body, so no test runs
        // without a display.
        ASSERT_TRUE(engine::Display::OpenOffscreen(kWidth, kHeight, &error)) << error;
        path_ = std::filesystem::path(MICROBES_TEST_BINARY_DIR) / "screenshot_test.png";
        // The tests share one file name, so a file found later must have been written by the
        // current test.
        std::filesystem::remove(path_);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // The main camera, looking at the origin over the background colour.
    engine::Camera& MakeCamera(float orthographicSize) {
        auto& object = Make("Main Camera");
        object.tag = "MainCamera";
        auto& camera = object.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(orthographicSize);
        camera.SetBackgroundColor(kBackground);
        object.transform().SetPosition({0.0f, 0.0f, -10.0f});
        return camera;
    }

    // A camera 10 units tall over a 320 x 240 screen: 24 pixels a unit, the origin at the centre.
    void BuildScene() {
        MakeCamera(5.0f);

        auto& circle = Make("Circle");
        circle.transform().SetPosition({-3.0f, 0.0f, 0.0f});
        // Three units across, the circle has a radius of 36 pixels around (88, 120).
        circle.transform().SetLocalScale({3.0f, 3.0f, 1.0f});
        auto& sprite = circle.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite("circle");
        sprite.SetColor(kCircle);

        auto& meshObject = Make("Triangle");
        meshObject.transform().SetPosition({3.0f, 0.0f, 0.0f});
        auto& mesh = meshObject.AddComponent<engine::MeshRenderer>();
        engine::Mesh m;
        // With its object at pixel (232, 120), the triangle spans x 196 to 268 and y 84 to 156.
        m.vertices = {{-1.5f, -1.5f, 0}, {1.5f, -1.5f, 0}, {0.0f, 1.5f, 0}};
        m.colors = {kMesh, kMesh, kMesh};
        m.triangles = {0, 1, 2};
        mesh.SetMesh(m);

        auto& canvasObject = Make("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        auto& label = Make("Label", &canvasObject.transform());
        auto& text = label.AddComponent<engine::Text>();
        text.SetText("HELLO");
        text.SetFontSize(28);
        text.SetColor(Color::white());
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        auto& rect = engine::RectTransform::Of(label);
        // Anchors and pivot are both at the top centre, so the label hangs 10 pixels below the top
        // edge: x 60 to 260, y 190 to 230.
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({200.0f, 40.0f});
        rect.SetAnchoredPosition({0.0f, -10.0f});
    }

    std::filesystem::path path_;
};

TEST_F(Screenshot, CircleMeshAndTextAreDrawnIntoThePng) {
    BuildScene();
    Step();
    std::string error;
    ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
    auto picture = engine::Texture::LoadFile(path_.string(), &error);
    ASSERT_NE(picture, nullptr) << "the PNG can't be read back: " << error;
    ASSERT_EQ(picture->width(), kWidth);
    ASSERT_EQ(picture->height(), kHeight);

    // The circle's centre is at world (-3, 0): pixel (160 - 72, 120).
    Color centre = At(*picture, 88, 120);
    EXPECT_TRUE(Near(centre, kCircle)) << "circle centre is " << Describe(centre);
    Color triangle = At(*picture, 160 + 72, 110);
    EXPECT_TRUE(Near(triangle, kMesh)) << "mesh centre is " << Describe(triangle);
    // (88, 170) lies between the top of the circle at 156 and the bottom of the label at 190;
    // (160, 60) lies below the gap between the two shapes.
    for (auto [x, y] : {std::pair{5, 5}, {314, 5}, {160, 60}, {88, 170}}) {
        Color c = At(*picture, x, y);
        EXPECT_TRUE(Near(c, kBackground))
            << "pixel (" << x << ", " << y << ") should be background, is " << Describe(c);
    }

    const auto* label = runtime().GetSystem<engine::RenderSystem>().lastFrame().FindText("HELLO");
    ASSERT_NE(label, nullptr) << "the label was not drawn";
    int ink = 0;
    int outside = 0;
    const engine::Rect& r = label->screenRect;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Color c = At(*picture, x, y);
            // Only the white text can pass this: the circle, the mesh and the background each have
            // a channel at or below 0.2. Dim edge pixels of the letters count neither as ink nor
            // as outside.
            bool bright = c.r > 0.8f && c.g > 0.8f && c.b > 0.8f;
            if (!bright) continue;
            bool inside = x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
            (inside ? ink : outside) += 1;
        }
    }
    EXPECT_GT(ink, 40) << "too little text ink inside the label's rectangle";
    EXPECT_EQ(outside, 0) << "white pixels outside the label's rectangle";
}

// A triangle pointing up, turned by a quarter turn either way, must point sideways in the
// picture: the software rasteriser's shortcut for upright rectangles drew it unturned.
TEST_F(Screenshot, SpritesTurnedByAQuarterTurnAreDrawnTurned) {
    // 270 degrees is the same turn as -90 written differently; 180 keeps the sides upright but
    // puts the apex at the bottom.
    for (float angle : {90.0f, -90.0f, 270.0f, 180.0f}) {
        BuildScene();
        auto& triangle = Make("Triangle");
        triangle.transform().SetPosition({0.0f, 3.0f, 0.0f});
        triangle.transform().SetRotation(angle);
        auto& sprite = triangle.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite(engine::Sprites::Polygon(3));
        sprite.SetSize({1.0f, 2.0f});
        Step();
        std::string error;
        ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
        auto picture = engine::Texture::LoadFile(path_.string(), &error);
        ASSERT_NE(picture, nullptr) << error;
        // 24 pixels a unit, the world origin at the picture's centre.
        Vector2 apex = Vector2{0.0f, 1.0f}.normalized();
        float r = angle * engine::Mathf::Deg2Rad;
        // Both sums are worked out before the assignment, so the second still reads the old x. At
        // 90 degrees (0, 1) becomes (-1, 0).
        apex = {apex.x * std::cos(r) - apex.y * std::sin(r), apex.x * std::sin(r) + apex.y * std::cos(r)};
        Vector2 side = Vector2::Perpendicular(apex);
        auto pixel = [&](Vector2 world) {
            return At(*picture, 160 + int(world.x * 24), 120 + int(world.y * 24));
        };
        Vector2 centre{0.0f, 3.0f};
        // Both points lie 0.3 units to the same side of the triangle's axis. Near the base the
        // triangle is wide enough to cover that, near the apex it isn't, so the pair tells which
        // way it points.
        Color nearBase = pixel(centre - apex * 0.3f + side * 0.3f);
        Color nearApex = pixel(centre + apex * 0.7f + side * 0.3f);
        EXPECT_TRUE(Near(nearBase, Color::white()))
            << angle << ": no ink beside the base, " << Describe(nearBase);
        EXPECT_TRUE(Near(nearApex, kBackground)) << angle << ": ink beside the apex, " << Describe(nearApex);
        // The next pass builds the whole scene again, so the old objects are destroyed and a step
        // is taken; otherwise a second camera and label would be drawn too.
        for (auto* object : runtime().AllObjects()) engine::Destroy(object);
        Step();
    }
}

struct UprightCase {
    const char* name;
    bool flipY;
    float alpha;
};

// Screenshot is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class UprightSprites : public Screenshot, public ::testing::WithParamInterface<UprightCase> {};

// An upright sprite goes to the picture as a blit: it must keep its tint, its alpha and its
// mirroring as the triangles would draw them.
TEST_P(UprightSprites, KeepTheirTintAlphaAndMirroring) {
    const UprightCase& c = GetParam();
    BuildScene();
    auto& triangle = Make("Triangle");
    triangle.transform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& sprite = triangle.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(engine::Sprites::Polygon(3));
    sprite.SetSize({1.0f, 2.0f});
    sprite.SetColor({kCircle.r, kCircle.g, kCircle.b, c.alpha});
    sprite.SetFlipY(c.flipY);
    Step();
    std::string error;
    ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
    auto picture = engine::Texture::LoadFile(path_.string(), &error);
    ASSERT_NE(picture, nullptr) << error;
    // 24 pixels a unit, the origin at the picture's centre; the apex points up unless mirrored.
    const float apex = c.flipY ? -1.0f : 1.0f;
    // 7 pixels are about 0.3 units to the side. Unmirrored, the ink point is at y = 120 + 64 = 184
    // and the empty one at 120 + 88 = 208; mirrored, they are at 199 and 175.
    const Color ink = At(*picture, 160 + 7, 120 + static_cast<int>((3.0f - 0.3f * apex) * 24.0f));
    const Color beside = At(*picture, 160 + 7, 120 + static_cast<int>((3.0f + 0.7f * apex) * 24.0f));
    // The tint is blended over the background: at alpha 0.6 red becomes 0.9 * 0.6 + 0.1 * 0.4 =
    // 0.58. At alpha 1 only the tint is left.
    const Color expected{kCircle.r * c.alpha + kBackground.r * (1.0f - c.alpha),
                         kCircle.g * c.alpha + kBackground.g * (1.0f - c.alpha),
                         kCircle.b * c.alpha + kBackground.b * (1.0f - c.alpha), 1.0f};
    EXPECT_TRUE(Near(ink, expected)) << "beside the base: " << Describe(ink) << ", expected "
                                     << Describe(expected);
    EXPECT_TRUE(Near(beside, kBackground)) << "beside the apex: " << Describe(beside);
}

INSTANTIATE_TEST_SUITE_P(Looks, UprightSprites,
                         ::testing::Values(UprightCase{"Plain", false, 1.0f},
                                           UprightCase{"Translucent", false, 0.6f},
                                           UprightCase{"Mirrored", true, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Triangles cut at the picture's edges are cut where they meet at the same points: a plain
// band reaching far past the picture covers every pixel of it that lies on the band, with
// no seam between its pieces.
TEST_F(Screenshot, GeometryCutAtThePicturesEdgesLeavesNoSeam) {
    std::string error;
    ASSERT_TRUE(engine::Display::OpenOffscreen(1280, 720, &error)) << error;
    engine::Camera& camera = MakeCamera(12.0f);  // 30 pixels a unit
    auto& band = Make("Band").AddComponent<engine::MeshRenderer>();
    band.SetMesh(engine::RingMesh(28.0f, 280.0f, 128));
    band.SetColor(kMesh);
    for (int view = 0; view < 12; ++view) {
        const float a = 0.5f * static_cast<float>(view);
        // The camera circles the origin at 24 units, half a radian a view, so the band's inner
        // edge at 28 crosses the picture at a different slant each time. The picture's corners are
        // about 24.5 units from its centre, so the outer edge at 280 is never in sight.
        const Vector2 centre = Vector2{std::cos(a), std::sin(a)} * 24.0f;
        camera.transform().SetPosition({centre.x, centre.y, -10.0f});
        Step();
        ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
        auto picture = engine::Texture::LoadFile(path_.string(), &error);
        ASSERT_NE(picture, nullptr) << error;
        int uncovered = 0;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                // Adding half a pixel takes the world point at the pixel's centre.
                const Vector2 world = centre + Vector2{x - 640.0f + 0.5f, y - 360.0f + 0.5f} / 30.0f;
                // The margin beyond the inner radius of 28 is half a unit, or 15 pixels, which
                // keeps blended edge pixels out of the count.
                if (world.magnitude() < 28.5f) continue;  // inside the band, or on its inner edge
                uncovered += Near(At(*picture, x, y), kMesh) ? 0 : 1;
            }
        }
        EXPECT_EQ(uncovered, 0) << "pixels on the band left uncovered, seen from " << centre.x << ", "
                                << centre.y;
    }
}

// A ring far larger than the screen, centred on it, passes wholly outside the picture:
// nothing of it may show (SDL's software rasteriser smeared such triangles across it).
TEST_F(Screenshot, AHugeSpriteReachingFarOffScreenLeavesNoSmear) {
    std::string error;
    ASSERT_TRUE(engine::Display::OpenOffscreen(1280, 720, &error)) << error;
    MakeCamera(10.0f);
    auto& rim = Make("Rim");
    auto& sprite = rim.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("ring");
    // Half of this is about 35.6 units, while the corners of the view are only about 20.4 from its
    // centre.
    sprite.SetSize({71.25f, 71.25f});
    sprite.SetColor({0.3f, 0.6f, 0.75f, 0.8f});
    Step();
    ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
    auto picture = engine::Texture::LoadFile(path_.string(), &error);
    ASSERT_NE(picture, nullptr) << error;
    int smeared = 0;
    // Reading every fourth pixel both ways gives 320 x 180 samples and still finds a smear at
    // least 4 pixels wide and high.
    for (int y = 0; y < picture->height(); y += 4) {
        for (int x = 0; x < picture->width(); x += 4)
            smeared += Near(At(*picture, x, y), kBackground) ? 0 : 1;
    }
    EXPECT_EQ(smeared, 0) << "pixels off the background although the ring lies outside the picture";
}

// A masked rectangle with a picture and a text reaching past it: nothing of either shows
// outside the mask.
TEST_F(Screenshot, AMaskClipsPicturesAndTextsToItsRectangle) {
    auto& cameraObject = Make("Main Camera");
    cameraObject.AddComponent<engine::Camera>().SetBackgroundColor(kBackground);
    auto& canvas = Make("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // With anchors and pivot at the lower left, the rectangle is an offset from the parent's
    // lower-left corner plus a size. For children of the mask it is thus relative to the mask, not
    // the screen.
    auto place = [](engine::GameObject& object, engine::Rect screen) {
        auto& rect = engine::RectTransform::Of(object);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({screen.width, screen.height});
        rect.SetAnchoredPosition({screen.x, screen.y});
    };
    auto& mask = Make("Mask", &canvas.transform());
    mask.AddComponent<engine::RectMask>();
    place(mask, {100, 60, 120, 120});
    auto& picture = Make("Picture", &mask.transform());
    picture.AddComponent<engine::Image>().SetColor(kCircle);
    // On screen this is x 40 to 280 and y 20 to 220, past the mask on all four sides.
    place(picture, {-60, -40, 240, 200});
    auto& label = Make("Label", &mask.transform());
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("WWWWWWWWWWWWWWWW");
    text.SetFontSize(28);
    text.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text.SetColor(Color::white());
    // On screen this is x 10 to 310 and y 100 to 140, past the mask to the left and right.
    place(label, {-90, 40, 300, 40});
    Step();
    std::string error;
    ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
    auto shot = engine::Texture::LoadFile(path_.string(), &error);
    ASSERT_NE(shot, nullptr) << error;
    // The mask covers x 100..220 and y 60..180; a pixel's width of its edge may blend.
    int ink = 0;
    int outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = At(*shot, x, y);
            const bool within = x >= 101 && x < 219 && y >= 61 && y < 179;
            const bool edge = !within && x >= 99 && x <= 220 && y >= 59 && y <= 180;
            if (edge) continue;
            if (within) {
                // The picture fills the whole mask, so a pixel in here that isn't its colour
                // belongs to the text.
                ink += Near(c, kCircle) ? 0 : 1;
            } else {
                outside += Near(c, kBackground) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(ink, 100) << "the text shows over the picture inside the mask";
    EXPECT_EQ(outside, 0) << "pixels drawn outside the mask";
    // y = 70 is below the label, so the picture alone must show here.
    EXPECT_TRUE(Near(At(*shot, 110, 70), kCircle));
}

// The display is open but nothing was stepped, so there is no frame to save. SetUp() removed the
// file, so its absence shows that the refused save left none behind.
TEST_F(Screenshot, SavingBeforeAnyFrameIsRefused) {
    std::string error;
    EXPECT_FALSE(engine::Display::SaveScreenshot(path_.string(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(Screenshot, TheNullBackendsFrameIsRenderedAgainInSoftware) {
    // This replaces the display that SetUp() opened, so the save has to draw the recorded list
    // itself. The size is the same, which lets the circle and corner points of the first test be
    // used again.
    engine::Display::UseNull({kWidth, kHeight});
    BuildScene();
    Step();
    std::string error;
    ASSERT_TRUE(engine::Display::SaveScreenshot(path_.string(), &error)) << error;
    auto picture = engine::Texture::LoadFile(path_.string(), &error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_TRUE(Near(At(*picture, 88, 120), kCircle));
    EXPECT_TRUE(Near(At(*picture, 5, 5), kBackground));
}

}  // namespace
