/*
 * Checks where anchored rectangles end up on screen as windows, parents, anchors and canvas modes
 * change. The fixture builds one HUD; tests alter it and read the result through ScreenRectOf,
 * which draws a frame first, so pending changes are laid out before the comparison. Other tests
 * read RectTransform and Transform values directly, to check that the two agree even between
 * layout passes. Screen rectangles start at the bottom-left with y growing upwards, while sizes
 * and offsets on a RectTransform are in canvas units that the scale factor turns into pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Compares each component within a hundredth of a pixel, since scaled layouts involve irrational
// factors, and names the one that failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what << ": x";
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what << ": y";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what << ": width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what << ": height";
}

// A HUD laid out for 1280 × 720: a button in the top-right corner, a bar stretched along
// the bottom and a centred panel.
class AnchoredLayout : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &MakeCanvas("HUD");
        canvas_->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
        canvas_->SetReferenceResolution({1280, 720});
        canvas_->SetMatchWidthOrHeight(0.5f);
        auto& root = canvas_->transform();

        auto& button = Make("Corner", &root).AddComponent<engine::Image>();
        auto& corner = RectTransform::Of(button.gameObject());
        // Anchors and pivot are all at the top-right, so the position is the gap between the two
        // corners: the right edge is at 1280 - 20 = 1260 and the top at 720 - 20 = 700.
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        corner.SetSizeDelta({100, 50});
        corner.SetAnchoredPosition({-20, -20});

        auto& bar = Make("Bar", &root).AddComponent<engine::Image>();
        auto& stretch = RectTransform::Of(bar.gameObject());
        stretch.SetAnchors({0, 0}, {1, 0});
        stretch.SetPivot({0.5f, 0});
        // Across stretched anchors the size is a difference from the parent's: 1280 - 40 = 1240
        // wide, with the centred pivot leaving 20 on either side. Vertically both anchors
        // coincide, so 30 is the height itself.
        stretch.SetSizeDelta({-40, 30});
        stretch.SetAnchoredPosition({0, 10});

        auto& panel = Make("Panel", &root).AddComponent<engine::Image>();
        RectTransform::Of(panel.gameObject()).SetSizeDelta({400, 200});
    }

    // Returns the rectangle of the first drawn record whose object has this name, so names looked
    // up here must be unique among drawn objects. A record may have no object. If nothing matches,
    // the test is marked failed but carries on with an empty rectangle.
    Rect ScreenRectOf(const std::string& name) {
        const auto& frame = Frame();
        for (const auto& r : frame.records) {
            if (r.object && r.object->name == name) return r.screenRect;
        }
        ADD_FAILURE() << name << " was not drawn";
        return {};
    }

    engine::Canvas* canvas_ = nullptr;
};

TEST_F(AnchoredLayout, AtTheReferenceResolution) {
    ExpectRect(ScreenRectOf("Corner"), {1160, 650, 100, 50}, "corner button");
    ExpectRect(ScreenRectOf("Bar"), {20, 10, 1240, 30}, "bottom bar");
    ExpectRect(ScreenRectOf("Panel"), {440, 260, 400, 200}, "centred panel");
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 1.0f);
}

TEST_F(AnchoredLayout, ScaledUpOnALargerWindow) {
    // Width and height both grow by 1.5, so the blend has no effect here: the 20 unit margin
    // becomes 30 pixels and the panel starts at (1920 - 600) / 2 = 660.
    screen_->Resize({1920, 1080});
    ExpectRect(ScreenRectOf("Corner"), {1920 - 30 - 150, 1080 - 30 - 75, 150, 75}, "corner button at 1.5×");
    ExpectRect(ScreenRectOf("Bar"), {30, 15, 1860, 45}, "bottom bar at 1.5×");
    ExpectRect(ScreenRectOf("Panel"), {660, 390, 600, 300}, "centred panel at 1.5×");
}

TEST_F(AnchoredLayout, AWiderWindowBlendsWidthAndHeight) {
    screen_->Resize({2560, 720});
    float scale = std::sqrt(2.0f);  // halfway (in log) between 2 for the width and 1 for the height
    // An even match averages the logarithms: 2 to the power (1 + 0) / 2 is about 1.414. The factor
    // is read before a frame is requested, so it must follow the resize without waiting for one.
    EXPECT_NEAR(canvas_->scaleFactor(), scale, 1e-4f);
    ExpectRect(ScreenRectOf("Corner"), {2560 - 120 * scale, 720 - 70 * scale, 100 * scale, 50 * scale},
               "the corner stays in the corner");
    ExpectRect(ScreenRectOf("Bar"), {20 * scale, 10 * scale, 2560 - 40 * scale, 30 * scale},
               "the bar spans the width");
}

TEST_F(AnchoredLayout, ConstantPixelSizeKeepsSizesAndFollowsTheEdges) {
    canvas_->SetScaleMode(engine::CanvasScaleMode::ConstantPixelSize);
    screen_->Resize({1920, 1080});
    // Sizes and margins stay in pixels while the edges move: 1920 - 20 - 100 = 1800 and 1080 - 20
    // - 50 = 1010.
    ExpectRect(ScreenRectOf("Corner"), {1800, 1010, 100, 50}, "corner button");
    ExpectRect(ScreenRectOf("Bar"), {20, 10, 1880, 30}, "bottom bar");
}

TEST_F(AnchoredLayout, AnchoredPositionAndTheTransformStayInStep) {
    // The first step lays the HUD out, so the positions below are measured against a settled
    // canvas.
    Step();
    auto& panel = RectTransform::Of(*engine::GameObject::Find("Panel"));
    panel.SetAnchoredPosition({50, -30});
    EXPECT_EQ(panel.transform().localPosition(), engine::Vector3(50, -30, 0))
        << "the centre anchor is the origin";
    // Only x and y belong to the anchored position. The depth of 5 must survive the later layout
    // pass, as the last check shows.
    panel.transform().SetLocalPosition({10, 20, 5});
    EXPECT_EQ(panel.anchoredPosition(), Vector2(10, 20))
        << "moving the transform moves the anchored position";
    auto& corner = RectTransform::Of(*engine::GameObject::Find("Corner"));
    EXPECT_EQ(corner.transform().localPosition(), engine::Vector3(620, 340, 0))
        << "the top-right anchor of a 1280 × 720 rectangle centred on its pivot, less 20";
    screen_->Resize({1920, 1080});
    Step();
    // At a scale of 1.5 the canvas is still 1280 × 720 in its own units, so neither position has a
    // reason to change.
    EXPECT_EQ(corner.anchoredPosition(), Vector2(-20, -20)) << "the anchored position survives a resize";
    EXPECT_EQ(panel.transform().localPosition(), engine::Vector3(10, 20, 5));
}

TEST_F(AnchoredLayout, AfterAReparentingTheAnchoredPositionIsMeasuredFromTheNewParent) {
    Step();
    auto& panel = *engine::GameObject::Find("Panel");  // 400 x 200, centred
    auto& row = Make("Row");
    auto& rect = RectTransform::Of(row);
    rect.SetAnchors({0, 1}, {0, 1});
    // Passing false keeps the local position rather than the world one. The anchor lies at (-200,
    // 100) from the panel's centre, so the same point now reads as (0 + 200, 0 - 100).
    row.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(row.transform().localPosition(), engine::Vector3(0, 0, 0)) << "the local position is kept";
    EXPECT_EQ(rect.anchoredPosition(), Vector2(200, -100))
        << "the panel's centre, seen from its top-left anchor, before any layout pass";
    // Reading and writing must measure from the same parent rectangle. If one of them used the old
    // parent's, this round trip would shift the row.
    rect.SetAnchoredPosition(rect.anchoredPosition());
    EXPECT_EQ(row.transform().localPosition(), engine::Vector3(0, 0, 0))
        << "writing back the anchored position just read must not move the row";
}

TEST_F(AnchoredLayout, OffsetsAndSizesWithCurrentAnchors) {
    Step();
    auto& bar = RectTransform::Of(*engine::GameObject::Find("Bar"));
    // Each offset runs from an anchor to the matching corner. The upper one is measured from the
    // bottom-right anchor, so its y is the bar's top, 10 + 30 = 40.
    EXPECT_EQ(bar.offsetMin(), Vector2(20, 10));
    EXPECT_EQ(bar.offsetMax(), Vector2(-20, 40));
    // Moving the lower-left corner leaves the right edge at 1260, so the width becomes 1260 - 100
    // = 1160.
    bar.SetOffsetMin({100, 10});
    ExpectRect(ScreenRectOf("Bar"), {100, 10, 1160, 30}, "the left edge moved in");
    bar.SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, 60);
    // Size is read with no frame in between, so the new height must be visible at once, and the
    // width must not have changed.
    EXPECT_FLOAT_EQ(bar.rect().height, 60);
    EXPECT_FLOAT_EQ(bar.size().x, 1160);
}

TEST_F(AnchoredLayout, ChildrenFollowTheirParentsRectangle) {
    auto& panel = *engine::GameObject::Find("Panel");
    auto& fill = Make("Fill", &panel.transform()).AddComponent<engine::Image>();
    auto& rect = RectTransform::Of(fill.gameObject());
    rect.SetAnchors({0, 0}, {0.5f, 1});
    // With no size difference the image fills exactly the span between its anchors, half of the
    // panel's 400.
    rect.SetSizeDelta({0, 0});
    ExpectRect(ScreenRectOf("Fill"), {440, 260, 200, 200}, "the left half of the panel");
    RectTransform::Of(panel).SetSizeDelta({800, 200});
    // The panel grows about its centre, so its left edge moves from 440 to 240 and half its width
    // is now 400.
    ExpectRect(ScreenRectOf("Fill"), {240, 260, 400, 200}, "still the left half after the panel grew");
}

// The walk that places rectangles hands each level its parent's new rectangle: a knob pinned
// to the bar's right end, and a dot in the knob's top-right corner, move with a wider window.
TEST_F(AnchoredLayout, RectanglesSeveralLevelsDownFollowAWindowResize) {
    auto& bar = *engine::GameObject::Find("Bar");
    auto& knob = Make("Knob", &bar.transform()).AddComponent<engine::Image>();
    auto& knobRect = RectTransform::Of(knob.gameObject());
    knobRect.SetAnchors({1, 0}, {1, 1});
    knobRect.SetPivot({1, 0.5f});
    // The knob takes the bar's height less 10, centred: 20 high, from y 15 to 35, with its right
    // edge on the bar's at 1260.
    knobRect.SetSizeDelta({60, -10});
    auto& dot = Make("Dot", &knob.transform()).AddComponent<engine::Image>();
    auto& dotRect = RectTransform::Of(dot.gameObject());
    dotRect.SetAnchors({1, 1}, {1, 1});
    dotRect.SetPivot({1, 1});
    dotRect.SetSizeDelta({8, 6});
    ExpectRect(ScreenRectOf("Knob"), {1200, 15, 60, 20}, "the knob at the bar's right end");
    // The dot hangs from the knob's corner at (1260, 35): 1260 - 8 = 1252 and 35 - 6 = 29.
    ExpectRect(ScreenRectOf("Dot"), {1252, 29, 8, 6}, "the dot in the knob's corner");
    screen_->Resize({2560, 720});
    const float scale = std::sqrt(2.0f);
    const float barRight = 2560 - 20 * scale;
    ExpectRect(ScreenRectOf("Knob"), {barRight - 60 * scale, 15 * scale, 60 * scale, 20 * scale},
               "the knob still at the bar's right end");
    ExpectRect(ScreenRectOf("Dot"), {barRight - 8 * scale, 29 * scale, 8 * scale, 6 * scale},
               "the dot still in the knob's corner");
}

// A dot anchored and pivoted top-right, 8 x 6.
void Pin(engine::GameObject& dot) {
    dot.AddComponent<engine::Image>();
    auto& rect = RectTransform::Of(dot);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({8, 6});
}

// A layout pass reaches every rectangle below the canvases as the tree stands at that pass:
// a dot pinned to the top-right corner of a frame that covers the screen joins the frame after
// a pass (moved in, given its rectangle late, or made where another was destroyed), and once
// the frame is moved into the panel, and so shrinks to it, the dot is carried to the panel's
// top-right corner.
TEST_F(AnchoredLayout, ARectangleThatJoinedAParentAfterAPassFollowsItsParentsRectangle) {
    struct Case {
        const char* what;
        // A plain function pointer allows no captures, so the joins look up their objects by name,
        // and each name must be unique when they run.
        void (*join)(engine::Transform& frame);
    };
    const Case cases[] = {
        {"moved in",
         [](engine::Transform& frame) {
             engine::GameObject::Find("Dot")->transform().SetParent(&frame, false);
         }},
        {"given its rectangle late",
         [](engine::Transform&) {
             engine::GameObject& dot = *engine::GameObject::Find("Bare");
             dot.name = "Dot";
             Pin(dot);
         }},
        {"made where another was destroyed",
         [](engine::Transform& frame) {
             engine::Destroy(*engine::GameObject::Find("Old Dot"));
             Pin(engine::GameObject::Create("Dot", &frame));
         }},
    };
    for (const Case& c : cases) {
        auto& frame = Make("Frame", &canvas_->transform());
        RectTransform& frameRect = RectTransform::Of(frame);
        frameRect.SetAnchors({0, 0}, {1, 1});
        // Stretched with no size difference, the frame always takes its parent's rectangle: the
        // whole canvas now, the panel's 400 × 200 later.
        frameRect.SetSizeDelta({0, 0});
        Pin(Make("Old Dot", &frame.transform()));
        Make("Bare", &frame.transform());
        auto& waiting = Make("Dot", &canvas_->transform());
        Pin(waiting);
        // The spare dot is needed only by the case that moves it in. Elsewhere it would be a
        // second object called "Dot" and could be found in place of the one under test.
        if (std::string(c.what) != "moved in") engine::Destroy(waiting);
        // This pass must come before the join, so that the frame has already been laid out without
        // the newcomer.
        Frame();
        c.join(frame.transform());
        // A second pass takes in the newcomer before the frame moves, so the last pass has to
        // carry it along with its parent.
        Frame();
        frame.transform().SetParent(&engine::GameObject::Find("Panel")->transform(), false);
        Frame();
        // The panel's top-right corner is (840, 460), so the dot starts at 840 - 8 = 832 and 460 -
        // 6 = 454.
        ExpectRect(ScreenRectOf("Dot"), {832, 454, 8, 6},
                   std::string("at the panel's top-right corner, ") + c.what);
        // Destroying the frame takes its children too, and the frame drawn after it leaves the
        // names free for the next case.
        engine::Destroy(frame);
        Frame();
    }
}

TEST_F(AnchoredLayout, ACameraCanvasLaysOutInThatCamerasWorld) {
    auto& cameraObject = Make("Main Camera");
    cameraObject.tag = "MainCamera";
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(10.0f);
    // The camera stands away from the origin, so a canvas that ignored its position would miss the
    // expected screen points.
    cameraObject.transform().SetPosition({100, 50, -10});
    canvas_->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(&camera);
    ExpectRect(ScreenRectOf("Corner"), {1160, 650, 100, 50}, "the same place on screen");
    auto& corner = *engine::GameObject::Find("Corner");
    engine::Vector3 world = corner.transform().position();
    engine::Vector3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, 1260, 0.01f) << "the corner's pivot in the camera's world";
    EXPECT_NEAR(screen.y, 700, 0.01f);
    Vector2 local;
    auto& ui = runtime().GetSystem<engine::UISystem>();
    // The point is the button's middle, (1160 + 50, 650 + 25). The answer is in canvas units, not
    // in the camera's world units, which is why it is half the button's size.
    ASSERT_TRUE(ui.ScreenPointToLocalPoint(RectTransform::Of(corner), {1210, 675}, local));
    EXPECT_NEAR(local.x, -50, 0.01f) << "the middle of the button, from its top-right pivot";
    EXPECT_NEAR(local.y, -25, 0.01f);
}

}  // namespace
