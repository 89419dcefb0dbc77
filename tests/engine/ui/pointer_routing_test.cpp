/*
 * Feeds pointer presses, moves and releases to overlapping images and checks which object is told
 * of them, and in what order. Target gives an image a PointerRecorder that appends to events_, so
 * one list shows the order of events across several objects. Press, MoveTo and Release queue their
 * input and then step a frame, so events_ can be read straight after them. Positions are screen
 * pixels counted from the bottom left.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;
using Events = std::vector<std::string>;

class PointerRouting : public uitest::UiTest {
protected:
    // The recorder sits on the image's own object, so its entries start with the name given here,
    // as in "Knob:down". The rectangle counts from the parent's bottom left corner.
    uitest::PointerRecorder& Target(engine::Transform& parent, const std::string& name, engine::Rect screen) {
        auto& image = MakeImage(name, parent, screen);
        auto& recorder = image.gameObject().AddComponent<uitest::PointerRecorder>();
        recorder.events = &events_;
        return recorder;
    }
    Events events_;
};

// Upper is made first, so Lower would win if the later canvas were on top. Order 5 beats 0, then
// -1 loses to 0, and the same click changes hands.
TEST_F(PointerRouting, APressGoesToTheTopCanvasBySortOrderNotCreation) {
    auto& upper = MakeCanvas("Upper", 5);
    auto& lower = MakeCanvas("Lower", 0);
    Target(upper.transform(), "OnUpper", {100, 100, 200, 200});
    Target(lower.transform(), "OnLower", {100, 100, 200, 200});
    Click({150, 150});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments; a list of one entry needs none.
    EXPECT_EQ(events_, (Events{"OnUpper:down", "OnUpper:up", "OnUpper:click"}));
    events_.clear();
    upper.SetSortingOrder(-1);
    Click({150, 150});
    EXPECT_EQ(events_, (Events{"OnLower:down", "OnLower:up", "OnLower:click"}));
}

TEST_F(PointerRouting, WithinACanvasTheLastDrawnIsOnTop) {
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "Below", {0, 0, 300, 300});
    auto& above = Target(canvas.transform(), "Above", {100, 100, 300, 300});
    Press({150, 150});
    EXPECT_EQ(events_, Events{"Above:down"});
    // The gesture is ended before the list is cleared, which keeps its up and click out of the
    // next check.
    Release({150, 150});
    events_.clear();
    above.transform().SetAsFirstSibling();
    Press({150, 150});
    EXPECT_EQ(events_, Events{"Below:down"}) << "moved to the back, it no longer takes the press";
    Release({150, 150});
    events_.clear();
    // Above starts at 100 on both axes, so (50, 50) lies on Below alone whatever the sibling
    // order.
    Click({50, 50});
    EXPECT_EQ(events_.front(), "Below:down");
}

TEST_F(PointerRouting, PointersPassThroughWhatIsNotARaycastTarget) {
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "Below", {0, 0, 300, 300});
    // Glass covers Below exactly and is drawn after it, so it would take the press but for the
    // settings tried here.
    auto& glass = Target(canvas.transform(), "Glass", {0, 0, 300, 300});
    glass.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Press({10, 10});
    EXPECT_EQ(events_, Events{"Below:down"}) << "raycastTarget off lets the press through";
    Release({10, 10});
    events_.clear();

    // Raycasts are turned back on so that only the group can be what lets the next press through.
    // The group is reset in the same way before the object is deactivated.
    glass.GetComponent<engine::Image>()->SetRaycastTarget(true);
    auto& group = glass.gameObject().AddComponent<engine::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    Press({10, 10});
    EXPECT_EQ(events_, Events{"Below:down"}) << "a group that doesn't block raycasts lets it through";
    Release({10, 10});
    events_.clear();

    group.SetBlocksRaycasts(true);
    glass.gameObject().SetActive(false);
    Press({10, 10});
    EXPECT_EQ(events_, Events{"Below:down"}) << "an inactive graphic is not hit";
}

TEST_F(PointerRouting, EventsBubbleToTheNearestHandlerAbove) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = Target(canvas.transform(), "Panel", {0, 0, 400, 400});
    // Icon has no recorder of its own, so a click that hits it at (20, 20) has to climb to its
    // parent Panel.
    MakeImage("Icon", panel.transform(), {10, 10, 50, 50});
    Click({20, 20});
    EXPECT_EQ(events_, (Events{"Panel:down", "Panel:up", "Panel:click"}));
    EXPECT_EQ(panel.last.rawPointerPress.Get(), engine::GameObject::Find("Icon")) << "the hit object is kept";
    events_.clear();
    // Only the recorder is disabled; both images stay in place under the pointer.
    panel.SetEnabled(false);
    Click({20, 20});
    EXPECT_TRUE(events_.empty()) << "a disabled handler receives nothing";
}

TEST_F(PointerRouting, ReleasingElsewhereIsNoClick) {
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "A", {0, 0, 100, 100});
    Target(canvas.transform(), "B", {200, 0, 100, 100});
    // The pointer travels 200 pixels. A threshold of 1000 keeps that from becoming a drag, which
    // would add begin, drag and end to the list.
    runtime().GetSystem<engine::EventSystem>().SetPixelDragThreshold(1000);
    Press({50, 50});
    MoveTo({250, 50});
    Release({250, 50});
    EXPECT_EQ(events_, (Events{"A:down", "A:up"}))
        << "the press stays with A; B gets nothing and nobody clicks";
}

// Distance and threshold are in screen pixels, and drags is the outcome expected of the pair.
struct DragCase {
    float distance;
    int threshold;
    bool drags;
};

class DragThreshold : public PointerRouting, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragThreshold, ASmallMoveStaysAClickALargerOneDrags) {
    const DragCase& c = GetParam();
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "Knob", {0, 0, 500, 500});
    runtime().GetSystem<engine::EventSystem>().SetPixelDragThreshold(c.threshold);
    Press({100, 100});
    // The factors 0.6 and 0.8 make a 3-4-5 triangle, so the straight-line move equals the
    // distance. A distance of 10 moves by (6, 8): neither axis reaches a threshold of 10, yet the
    // length does.
    MoveTo({100 + c.distance * 0.6f, 100 + c.distance * 0.8f});
    Release({100 + c.distance * 0.6f, 100 + c.distance * 0.8f});
    // A single move past the threshold gives both begin and drag. On release, up comes before end
    // and the click is left out.
    Events expected = c.drags ? Events{"Knob:down", "Knob:begin", "Knob:drag", "Knob:up", "Knob:end"}
                              : Events{"Knob:down", "Knob:up", "Knob:click"};
    EXPECT_EQ(events_, expected) << "moved " << c.distance << " px with a threshold of " << c.threshold;
}

// The pair 9.5 and 10 at a threshold of 10 pins the boundary: reaching the threshold is enough to
// drag. The same 15 pixels drag at 10 but not at 20, so the setting is what decides.
INSTANTIATE_TEST_SUITE_P(Distances, DragThreshold,
                         ::testing::Values(DragCase{5, 10, false}, DragCase{9.5f, 10, false},
                                           DragCase{10, 10, true}, DragCase{15, 10, true},
                                           DragCase{15, 20, false}, DragCase{1, 0, true}));

TEST_F(PointerRouting, DragsCarryPositionsAndDeltas) {
    auto& canvas = MakeCanvas("Canvas");
    auto& knob = Target(canvas.transform(), "Knob", {0, 0, 500, 500});
    Press({100, 100});
    MoveTo({130, 100});
    // The threshold is left at its default here, and a move of 30 pixels has to be enough to pass
    // it.
    EXPECT_TRUE(knob.last.dragging);
    EXPECT_EQ(knob.last.pressPosition, Vector2(100, 100));
    MoveTo({130, 140});
    EXPECT_EQ(knob.last.position, Vector2(130, 140));
    // The delta counts from the previous position (130, 100); counted from the press it would be
    // (30, 40).
    EXPECT_EQ(knob.last.delta, Vector2(0, 40));
    MoveTo({600, 600});
    EXPECT_EQ(events_.back(), "Knob:drag") << "a drag goes on outside the knob";
    Release({600, 600});
    EXPECT_EQ(events_.back(), "Knob:end");
}

TEST_F(PointerRouting, TouchesAndTheMouseArePointersOfTheirOwn) {
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "Left", {0, 0, 100, 100});
    Target(canvas.transform(), "Right", {200, 0, 100, 100});
    // Both presses are queued before one Step, so two pointers go down in the same frame and are
    // reported in the order they were queued.
    input().PointerDown(0, {50, 50});
    input().PointerDown(1, {250, 50});
    Step();
    EXPECT_EQ(events_, (Events{"Left:down", "Right:down"}));
    // These releases wait in the queue until the first Step inside Click, which handles them
    // before the mouse press. Pointer 1 is released first, so Right finishes before Left.
    input().PointerUp(1, {250, 50});
    input().PointerUp(0, {50, 50});
    Click({250, 50});
    EXPECT_EQ(events_, (Events{"Left:down", "Right:down", "Right:up", "Right:click", "Left:up", "Left:click",
                               "Right:down", "Right:up", "Right:click"}));
}

TEST_F(PointerRouting, PressesThatMissTheUiGoToTheWorld) {
    auto& canvas = MakeCanvas("Canvas");
    Target(canvas.transform(), "Button", {0, 0, 100, 100});
    auto& events = runtime().GetSystem<engine::EventSystem>();
    Events world;
    events.OnWorldPointerDown.AddListener([&](const engine::PointerEventData& e) {
        world.push_back("down " + std::to_string(static_cast<int>(e.position.x)));
    });
    events.OnWorldPointerMove.AddListener([&](const engine::PointerEventData&) { world.push_back("move"); });
    events.OnWorldPointerUp.AddListener([&](const engine::PointerEventData&) { world.push_back("up"); });

    Press({500, 500});
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // The hover answer follows the pointer's current position, while the gesture stays with
    // whoever took the press.
    MoveTo({50, 50});
    EXPECT_TRUE(events.IsPointerOverGameObject()) << "the pointer is over the button now";
    Release({50, 50});
    EXPECT_EQ(world, (Events{"down 500", "move", "up"})) << "a world press stays with the world";
    EXPECT_TRUE(events_.empty()) << "the button never took it";
    Click({50, 50});
    EXPECT_EQ(world.size(), 3u) << "a UI press never reaches the world";
}

TEST_F(PointerRouting, AHandlerDestroyedMidGestureIsLeftAlone) {
    auto& canvas = MakeCanvas("Canvas");
    auto& knob = Target(canvas.transform(), "Knob", {0, 0, 500, 500});
    Press({100, 100});
    engine::Destroy(knob.gameObject());
    // A frame runs between the destroy and the next input, so the gesture goes on without its
    // handler. The 100 pixel move and the release must then add nothing after the first down.
    Step();
    MoveTo({200, 200});
    Release({200, 200});
    EXPECT_EQ(events_, Events{"Knob:down"});
}

}  // namespace
