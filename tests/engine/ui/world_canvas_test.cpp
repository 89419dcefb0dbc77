/*
 * Places a canvas in the world and checks how the main camera maps it to the screen, for drawing,
 * for text and for pointers. SetUp fixes a scale of 72 pixels a unit with the camera's centre at
 * pixel (640, 360), and the expected numbers follow from that. Bar adds an image in canvas units,
 * and Frame or Click then sends it through the render or input path. Later cases change the camera
 * or add a screen canvas and look again.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::Vector2;
using Events = std::vector<std::string>;

// A main camera at (10, 5) seeing 10 units of height on 1280 × 720 (72 pixels a unit),
// and a world-space canvas of 4 × 2 units centred on (10, 5).
class WorldCanvas : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& cameraObject = Make("Main Camera");
        // Nothing here ties the canvas to a camera directly; the tag is what marks this one as the
        // main camera.
        cameraObject.tag = engine::Camera::kMainCameraTag;
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        // The orthographic size is half the visible height, so 5 shows 10 units and 720 / 10 gives
        // 72 pixels a unit.
        camera_->SetOrthographicSize(5.0f);
        cameraObject.transform().SetPosition({10.0f, 5.0f, -10.0f});
        canvas_ = &MakeCanvas("World");
        canvas_->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
        canvas_->transform().SetPosition({10.0f, 5.0f, 0.0f});
        RectTransform::Of(canvas_->gameObject()).SetSizeDelta({4.0f, 2.0f});
    }

    // An image filling a rectangle of the canvas, in world units from its centre.
    engine::Image& Bar(const std::string& name, engine::Rect local) {
        auto& object = Make(name, &canvas_->transform());
        auto& image = object.AddComponent<engine::Image>();
        auto& rect = RectTransform::Of(object);
        // With the pivot at the bottom left, the position names that corner of the bar. The
        // anchors are left as they come, and the checks rely on them being at the canvas's centre.
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({local.width, local.height});
        rect.SetAnchoredPosition({local.x, local.y});
        return image;
    }

    static void ExpectRect(const engine::DrawRecord* record, engine::Rect expected, const char* what) {
        // A failed ASSERT returns from this helper only and the test carries on, but it does keep
        // the lines below from using a null record.
        ASSERT_NE(record, nullptr) << what << ": not drawn";
        EXPECT_NEAR(record->screenRect.x, expected.x, 0.05f) << what;
        EXPECT_NEAR(record->screenRect.y, expected.y, 0.05f) << what;
        EXPECT_NEAR(record->screenRect.width, expected.width, 0.05f) << what;
        EXPECT_NEAR(record->screenRect.height, expected.height, 0.05f) << what;
    }

    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

TEST_F(WorldCanvas, KeepsThePlaceAndSizeItIsGiven) {
    Frame();
    EXPECT_EQ(canvas_->transform().position(), (engine::Vector3{10.0f, 5.0f, 0.0f}))
        << "a screen canvas would have moved onto the screen's centre";
    EXPECT_EQ(RectTransform::Of(canvas_->gameObject()).sizeDelta(), (Vector2{4.0f, 2.0f}));
    EXPECT_EQ(canvas_->transform().lossyScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
}

TEST_F(WorldCanvas, ItsUnitsAreWorldUnitsSeenThroughTheMainCamera) {
    Bar("Bar", {-1.0f, 0.0f, 2.0f, 0.5f});
    const engine::DrawList& frame = Frame();
    // The bar starts one unit left of the centre, at 640 - 72 = 568, and measures 2 × 72 = 144 by
    // 0.5 × 72 = 36.
    ExpectRect(frame.FindFor(*engine::GameObject::Find("Bar"), engine::DrawKind::Image),
               {640.0f - 72.0f, 360.0f, 144.0f, 36.0f}, "two units wide, half a unit high, over the centre");
    // Two units to the right for the camera shift the bar left by 2 × 72 = 144 pixels.
    camera_->transform().SetPosition({12.0f, 5.0f, -10.0f});
    ExpectRect(Frame().FindFor(*engine::GameObject::Find("Bar"), engine::DrawKind::Image),
               {640.0f - 72.0f - 144.0f, 360.0f, 144.0f, 36.0f}, "the camera moved right, the bar stays put");
}

TEST_F(WorldCanvas, DrawsOverTheWorldAndUnderTheScreenCanvases) {
    auto& sprite = Make("Sprite").AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite("circle");
    sprite.transform().SetPosition({10.0f, 5.0f, 0.0f});
    // The orders are set against the expected result, 100 for the world canvas and -5 for the
    // screen one, so sorting order alone would put the world bar on top.
    canvas_->SetSortingOrder(100);
    Bar("World Bar", {-1.0f, 0.0f, 2.0f, 0.5f});
    MakeImage("Screen Image", MakeCanvas("Screen", -5).transform(), {600, 340, 80, 40});
    const engine::DrawList& frame = Frame();
    // Records drawn later have higher indices. The loop runs to the end, so the last record with
    // the name counts, and -1 stands for none.
    auto indexOf = [&frame](const char* name) {
        const engine::DrawRecord* record = nullptr;
        for (const engine::DrawRecord& r : frame.records) {
            if (r.object && r.object->name == name) record = &r;
        }
        return record ? record - frame.records.data() : -1;
    };
    // With the sprite known to be present, the two comparisons below also prove that the bar and
    // the screen image were drawn.
    ASSERT_GE(indexOf("Sprite"), 0);
    EXPECT_GT(indexOf("World Bar"), indexOf("Sprite")) << "over the world";
    EXPECT_GT(indexOf("Screen Image"), indexOf("World Bar"))
        << "under a screen canvas, whatever their sorting orders";
}

TEST_F(WorldCanvas, TextsAreRasterisedAtTheCamerasZoom) {
    auto& object = Make("Label", &canvas_->transform());
    // A font size of 25 at a scale of 0.02 is 0.5 units high, which is 36 pixels at 72 a unit.
    object.transform().SetLocalScale({0.02f, 0.02f, 1.0f});
    auto& label = object.AddComponent<engine::Text>();
    label.SetFontSize(25);
    label.SetText("Name");
    RectTransform::Of(object).SetSizeDelta({200.0f, 50.0f});
    // Draws a new frame on each call and takes the first line of text in it. Without any text it
    // gives 0, which fails the comparison.
    auto pixelSize = [this] {
        const engine::DrawList& frame = Frame();
        for (const engine::DrawCommand& command : frame.commands) {
            if (command.type == engine::DrawCommand::Type::TextLine) return command.pixelSize;
        }
        return 0;
    };
    EXPECT_EQ(pixelSize(), 36) << "half a unit of text at 72 pixels a unit";
    // Half the orthographic size shows 5 units on 720 pixels, so a unit takes 144 pixels and the
    // text 72.
    camera_->SetOrthographicSize(2.5f);
    EXPECT_EQ(pixelSize(), 72) << "zoomed in twice, the text is drawn from twice the pixels";
}

TEST_F(WorldCanvas, PointersHitItThroughTheCameraAndScreenCanvasesFirst) {
    Events events;
    auto& bar =
        Bar("World Bar", {-1.0f, 0.0f, 2.0f, 0.5f}).gameObject().AddComponent<uitest::PointerRecorder>();
    bar.events = &events;
    // The bar covers 568 to 712 across and 360 to 396 up, so y 370 hits it and y 350 passes under
    // it.
    Click({640.0f, 370.0f});
    EXPECT_EQ(events, (Events{"World Bar:down", "World Bar:up", "World Bar:click"}));
    events.clear();
    Click({640.0f, 350.0f});
    EXPECT_TRUE(events.empty()) << "below the bar";
    // The cover spans 600 to 680 by 340 to 400 and so holds the point clicked before. Its order of
    // -5 is below the world canvas's 0, yet it has to win.
    auto& cover = MakeImage("Cover", MakeCanvas("Screen", -5).transform(), {600, 340, 80, 60})
                      .gameObject()
                      .AddComponent<uitest::PointerRecorder>();
    cover.events = &events;
    Click({640.0f, 370.0f});
    EXPECT_EQ(events.front(), "Cover:down") << "a screen canvas is over the world one";
    Vector2 local;
    // The point lies 72 pixels right of the centre and 36 below it, which is (1, -0.5) in canvas
    // units.
    ASSERT_TRUE(runtime().GetSystem<engine::UISystem>().ScreenPointToLocalPoint(
        RectTransform::Of(canvas_->gameObject()), {640.0f + 72.0f, 360.0f - 36.0f}, local));
    EXPECT_NEAR(local.x, 1.0f, 1e-4f) << "screen to canvas goes through the camera";
    EXPECT_NEAR(local.y, -0.5f, 1e-4f);
}

TEST_F(WorldCanvas, IsNeitherDrawnNorHitWithoutACamera) {
    Events events;
    auto& bar =
        Bar("World Bar", {-1.0f, 0.0f, 2.0f, 0.5f}).gameObject().AddComponent<uitest::PointerRecorder>();
    bar.events = &events;
    // Deactivating the camera's object leaves the scene with no active camera, while the canvas
    // and the bar stay active.
    camera_->gameObject().SetActive(false);
    EXPECT_EQ(Frame().FindFor(bar.gameObject(), engine::DrawKind::Image), nullptr);
    Click({640.0f, 370.0f});
    EXPECT_TRUE(events.empty());
}

TEST_F(WorldCanvas, IsClippedToItsCamerasRectangle) {
    // The rectangle is given in fractions of the screen: half of 1280 and all of 720 make the clip
    // of 640 × 720 expected below.
    camera_->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
    Bar("World Bar", {-1.0f, 0.0f, 2.0f, 0.5f});
    const engine::DrawRecord* record =
        Frame().FindFor(*engine::GameObject::Find("World Bar"), engine::DrawKind::Image);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->clipped);
    EXPECT_EQ(record->clipRect, (engine::Rect{0.0f, 0.0f, 640.0f, 720.0f}));
}

}  // namespace
