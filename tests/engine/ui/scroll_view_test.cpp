/*
 * Scrolls tall content inside a fixed viewport by drag, wheel and normalised position, and checks
 * where it comes to rest. SetUp builds the viewport and content once for the whole suite of cases,
 * and ContentY reads the scrolled distance from the content's anchored position. Input goes
 * through the fixture's helpers, which step frames, so layout and clamping have run before a check
 * reads the result. Two small components stand in for game code: one resizes the content during
 * Update, the other passes drags on to the scroll view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::DrawKind;
using engine::Rect;
using engine::Vector2;

// Grows or shrinks a rectangle's height once, from inside a frame's Update.
class Resizer : public engine::Component {
public:
    // Looked up through Get before use, so a target that is gone is skipped.
    engine::Ref<engine::RectTransform> target;
    float height = 0.0f;
    void Update() override {
        if (auto* rect = target.Get()) rect->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
        // Disabling itself is what limits the resize to one Update; otherwise it would force the
        // height again in later frames.
        SetEnabled(false);
    }
};

// Hands the drags it receives over to a scroll view, as a drag-or-swipe recogniser would.
class DragRelay : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    // Must be set before the first drag arrives, as the handlers use it without a check.
    engine::Ref<engine::ScrollView> target;
    // The event is passed on unchanged, so the scroll view works from the pointer's real screen
    // positions although another object was hit.
    void OnBeginDrag(engine::PointerEventData& e) override { target->OnBeginDrag(e); }
    void OnDrag(engine::PointerEventData& e) override { target->OnDrag(e); }
    void OnEndDrag(engine::PointerEventData& e) override { target->OnEndDrag(e); }
};

// A 200 × 300 viewport at screen (100, 100) over content 1000 tall, its top at the viewport's top.
class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because it puts the 1280 × 720 screen in place before the
        // canvas is made.
        UiTest::SetUp();
        canvas_ = &MakeCanvas("Canvas");
        auto& viewport = MakeImage("Viewport", canvas_->transform(), {100, 100, 200, 300});
        scroll_ = &viewport.gameObject().AddComponent<engine::ScrollView>();
        auto& content = MakeImage("Content", viewport.transform(), {0, 0, 200, 1000});
        content_ = &engine::RectTransform::Of(content.gameObject());
        // MakeImage pins to the bottom left. Pinning anchors and pivot to the top left instead
        // makes an anchored y of 0 mean that the tops meet, and a positive y the distance
        // scrolled. Both anchors coincide, so the size stays 200 × 1000.
        content_->SetAnchors({0, 1}, {0, 1});
        content_->SetPivot({0, 1});
        content_->SetAnchoredPosition({0, 0});
        scroll_->SetContent(content_);
    }
    // Runs from 0 at the top to 1000 - 300 = 700 at the bottom.
    float ContentY() const { return content_->anchoredPosition().y; }
    // Spreads the way over equal moves, one frame apiece. The cast keeps i / steps from being an
    // integer division, which would stay at 0 until the last step.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }

    engine::Canvas* canvas_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithThePointerAndStopsAtEitherEnd) {
    Press({200, 200});
    MoveTo({200, 260});
    MoveTo({200, 350});
    EXPECT_FLOAT_EQ(ContentY(), 150.0f) << "pulled up by 150 pixels";
    EXPECT_TRUE(scroll_->dragging());
    // This is 1300 above the press, and the content is held at 700. The offset is still measured
    // from the press at y 200: 1000 gives 800 and stays held, while 800 gives 600 and moves.
    // Adding up clamped deltas would have given 200 already at y 1000.
    MoveTo({200, 1500});
    EXPECT_FLOAT_EQ(ContentY(), 700.0f) << "the bottom of 1000 rests at the bottom of 300";
    MoveTo({200, 1000});
    EXPECT_FLOAT_EQ(ContentY(), 700.0f) << "still past the end";
    MoveTo({200, 800});
    EXPECT_FLOAT_EQ(ContentY(), 600.0f) << "a pull back gives way at once";
    Release({200, 800});
    EXPECT_FALSE(scroll_->dragging());
    // From 600 this pulls down by 1250, well past the top, so the content has to stop at 0.
    Drag({200, 350}, {200, -900});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "the top rests at the top";
}

TEST_F(ScrollViewTest, OnlyTheEnabledAxesMove) {
    // Content 600 wide in a viewport of 200 has 400 pixels of sideways room, so an x that stays at
    // 0 is due to the switch and not to a lack of range.
    content_->SetSizeDelta({600, 1000});
    Drag({200, 200}, {120, 300});
    EXPECT_FLOAT_EQ(content_->anchoredPosition().x, 0.0f) << "horizontal scrolling is off";
    EXPECT_FLOAT_EQ(ContentY(), 100.0f);
    scroll_->horizontal = true;
    scroll_->vertical = false;
    Drag({200, 200}, {120, 100});
    EXPECT_FLOAT_EQ(content_->anchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(ContentY(), 100.0f) << "vertical scrolling is off now";
}

TEST_F(ScrollViewTest, TheWheelScrollsBySensitivityAndStopsAtTheEnds) {
    scroll_->scrollSensitivity = 40.0f;
    input().Scroll({200, 200}, {0, -1});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 40.0f) << "turned towards the user, the list moves on";
    // Five notches of 40 would lead from 40 to -160, which is held at 0.
    input().Scroll({200, 200}, {0, 5});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    input().Scroll({200, 200}, {0, -100});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 700.0f);
    // The viewport ends at x 300 and y 400. Had this turn counted, the content would be at 700 -
    // 120 = 580.
    input().Scroll({600, 600}, {0, 3});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 700.0f) << "a turn beside the viewport leaves it alone";
}

TEST_F(ScrollViewTest, ThePositionIsSetAndReadNormalised) {
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f) << "at the top";
    std::vector<Vector2> announced;
    scroll_->onValueChanged.AddListener([&announced](Vector2 p) { announced.push_back(p); });
    // Normalised positions run from 1 at the top to 0 at the bottom, so y is (1 - n) × 700: 0
    // gives 700 and 0.5 gives 350.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 700.0f);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 350.0f);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.5f);
    scroll_->SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "held to 0..1";
    scroll_->SetContentPosition({0, 900});
    EXPECT_FLOAT_EQ(ContentY(), 700.0f) << "a content position past the end is held at it";
    // Three normalised sets and one content position make four calls; reading the position
    // announces nothing.
    EXPECT_EQ(announced.size(), 4u);
    EXPECT_FLOAT_EQ(announced.back().y, 0.0f);
}

TEST_F(ScrollViewTest, ContentThatFitsRestsAtTheTopWhateverIsDone) {
    // With 120 in a viewport of 300 there is no range to scroll, so the normalised position has to
    // read 1 whatever was set.
    content_->SetSizeDelta({200, 120});
    content_->SetAnchoredPosition({0, -50});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "moved back up in the next layout pass";
    Drag({200, 350}, {200, 150});
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, ContentShrunkInUpdateIsHeldInRangeInTheSameFrame) {
    scroll_->SetVerticalNormalizedPosition(0.0f);
    auto& resizer = Make("Resizer").AddComponent<Resizer>();
    resizer.target = content_;
    resizer.height = 500.0f;
    // Frame runs one Step, in which the resizer's Update cuts the height to 500. The range drops
    // to 500 - 300 = 200, so the old 700 must be corrected after Update and before drawing.
    const auto& frame = Frame();
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);
    const auto* drawn = frame.FindFor(content_->gameObject(), DrawKind::Image);
    ASSERT_NE(drawn, nullptr);
    // The content's top is at 400 + 200 = 600, and 500 below that is 100.
    EXPECT_FLOAT_EQ(drawn->screenRect.y, 100.0f) << "drawn with its bottom on the viewport's bottom";
}

TEST_F(ScrollViewTest, ADragHandedOverByAnotherComponentScrolls) {
    // The handle lies beside the viewport, so the scroll view can learn of this drag only through
    // the relay.
    auto& handle = MakeImage("Handle", canvas_->transform(), {600, 100, 100, 300});
    auto& relay = handle.gameObject().AddComponent<DragRelay>();
    relay.target = scroll_;
    Drag({650, 150}, {650, 400});
    EXPECT_FLOAT_EQ(ContentY(), 250.0f);
    EXPECT_FALSE(scroll_->dragging());
}

TEST_F(ScrollViewTest, TheViewportClipsDrawingAndPointers) {
    EXPECT_NE(scroll_->GetComponent<engine::RectMask>(), nullptr) << "the viewport got its mask";
    // Placed from the content's bottom left, which starts 600 pixels under the screen.
    auto& inside = MakeImage("Inside", content_->transform(), {0, 900, 200, 50});
    // The content's bottom is at 400 - 1000 = -600, so this image spans 80 to 120 and crosses the
    // viewport's lower edge at 100. Inside spans 300 to 350, and Below ends at -550.
    auto& across = MakeImage("Across", content_->transform(), {0, 680, 200, 40});
    auto& below = MakeImage("Below", content_->transform(), {0, 0, 200, 50});
    std::vector<std::string> events;
    auto& recorder = across.gameObject().AddComponent<uitest::PointerRecorder>();
    recorder.events = &events;
    const auto& frame = Frame();
    // Collects the draw commands that belong to one object by way of the record they point at. A
    // negative record index refers to no record, so it is ruled out before the lookup.
    auto commandsOf = [&frame](const engine::GameObject& object) {
        std::vector<const engine::DrawCommand*> found;
        for (const auto& command : frame.commands) {
            const auto index = static_cast<size_t>(command.record);
            if (command.record >= 0 && frame.records[index].object.Get() == &object)
                found.push_back(&command);
        }
        return found;
    };
    // All three keep a record with the viewport as clip rectangle, even the one wholly outside;
    // what that one lacks is a draw command.
    for (engine::Image* image : {&inside, &across, &below}) {
        const auto* record = frame.FindFor(image->gameObject(), DrawKind::Image);
        ASSERT_NE(record, nullptr) << image->gameObject().name;
        EXPECT_TRUE(record->clipped);
        EXPECT_EQ(record->clipRect, (Rect{100, 100, 200, 300}));
    }
    EXPECT_FLOAT_EQ(frame.FindFor(inside.gameObject(), DrawKind::Image)->VisibleRect().height, 50.0f);
    EXPECT_FLOAT_EQ(frame.FindFor(across.gameObject(), DrawKind::Image)->VisibleRect().height, 20.0f)
        << "half of it shows";
    ASSERT_FALSE(commandsOf(across.gameObject()).empty());
    EXPECT_TRUE(commandsOf(across.gameObject()).front()->clipped);
    EXPECT_TRUE(commandsOf(below.gameObject()).empty()) << "wholly outside, it draws nothing";

    Click({200, 90});
    EXPECT_TRUE(events.empty()) << "the part outside the viewport takes no pointer";
    Click({200, 110});
    EXPECT_EQ(events.back(), "Across:click");
}

TEST_F(ScrollViewTest, AGridThatFitsItsCellsScrollsExactlyOverThem) {
    auto& grid = content_->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {90, 90};
    grid.spacing = {10, 10};
    grid.padding = {5, 5, 10, 10};
    grid.constraint = engine::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    // Seven cells in two columns need four rows: 4 × 90 + 3 × 10 + 20 of padding is 410 high, and
    // 2 × 90 + 10 + 10 is 200 wide.
    for (int i = 0; i < 7; ++i) Make("Cell", &content_->transform()).AddComponent<engine::Image>();
    Step();
    EXPECT_EQ(content_->sizeDelta(), (Vector2{200, 410}))
        << "2 columns of 90 and 4 rows, with gaps and padding";
    scroll_->SetVerticalNormalizedPosition(0.0f);
    // The scroll range follows the fitted height: 410 - 300 = 110.
    EXPECT_FLOAT_EQ(ContentY(), 110.0f);
    for (int i = 0; i < 4; ++i) engine::Destroy(content_->transform().GetChild(i)->gameObject());
    Step(2);
    // Three cells are left in two rows: 180 + 10 + 20 = 210, less than the viewport's 300, so the
    // content returns to the top.
    EXPECT_FLOAT_EQ(content_->sizeDelta().y, 210.0f);
    EXPECT_FLOAT_EQ(ContentY(), 0.0f) << "fewer cells fit the viewport";
}

}  // namespace
