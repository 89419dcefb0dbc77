/*
 * Plays pointer presses, moves and waits against a DragAndDropHandler and checks which gesture it
 * takes them for. A press starts in Delay; moving early turns it into Swipe, holding still long
 * enough turns it into Drag, and a release returns it to Idle. The fixture wires two recorders and
 * a movable piece to the handler, so the tests can compare the state, the order of forwarded
 * events and the piece's position. The waits place the delay between 0.45 s and 0.55 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "foundation/drag_and_drop_handler.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using UI::DragAndDropState;

// A 200 × 200 control at screen (100, 100) whose handler hands swipes and drags to two
// recorders, and moves a piece under a main camera while it drags.
class DragAndDrop : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& camera = Make("Camera");
        camera.tag = engine::Camera::kMainCameraTag;
        camera.AddComponent<engine::Camera>();
        piece = &Make("Piece").transform();
        piece->SetLocalPosition(kPieceStart);
        auto& canvas = MakeCanvas("Canvas");
        auto& control = MakeImage("Control", canvas.transform(), {100, 100, 200, 200});
        handler = &control.gameObject().AddComponent<UI::DragAndDropHandler>();
        handler->dragging = piece;
        auto& swipes = Make("Swipe").AddComponent<uitest::PointerRecorder>();
        // Both recorders append to the same list, so a test sees the order across them as well as
        // the events of each. The name of the recorder's object is the prefix: "Swipe:begin" or
        // "Drag:begin".
        swipes.events = &heard;
        auto& drags = Make("Drag").AddComponent<uitest::PointerRecorder>();
        drags.events = &heard;
        handler->swipeHandler = &swipes;
        handler->dragHandler = &drags;
        Step();
    }
    // Moves the pressed pointer in steps of 20 pixels up.
    void MoveUp(int steps) {
        for (int i = 0; i < steps; ++i) {
            // The member itself moves, so a later Release(at) lets go where the last move ended.
            // From y = 150, three steps end at 210, still inside the control, which spans 100 to
            // 300.
            at.y += 20.0f;
            MoveTo(at);
        }
    }
    static constexpr Vector3 kPieceStart{1.0f, 2.0f, 0.0f};
    Vector2 at{200.0f, 150.0f};
    engine::Transform* piece = nullptr;
    UI::DragAndDropHandler* handler = nullptr;
    std::vector<std::string> heard;
};

TEST_F(DragAndDrop, ATapShorterThanTheDelayReachesNoHandler) {
    Press(at);
    EXPECT_EQ(handler->State(), DragAndDropState::Delay);
    StepSeconds(0.3f);
    Release(at);
    // Waiting well past the delay after the release shows that the tap leaves no long press
    // pending.
    StepSeconds(1.0f);
    EXPECT_EQ(handler->State(), DragAndDropState::Idle);
    EXPECT_TRUE(heard.empty());
}

TEST_F(DragAndDrop, APressThatMovesEarlyIsASwipeAndLeavesThePieceAlone) {
    Press(at);
    StepSeconds(0.2f);
    MoveUp(3);
    EXPECT_EQ(handler->State(), DragAndDropState::Swipe);
    // The press is now 0.7 s old, longer than the delay, yet it stays a swipe: once chosen, the
    // gesture does not change into a drag. The four "Swipe:drag" entries are the three moves
    // before this wait and the one after it.
    StepSeconds(0.5f);
    MoveUp(1);
    Release(at);
    EXPECT_EQ(heard, (std::vector<std::string>{"Swipe:begin", "Swipe:drag", "Swipe:drag", "Swipe:drag",
                                               "Swipe:drag", "Swipe:end"}));
    EXPECT_EQ(piece->localPosition(), kPieceStart);
    EXPECT_EQ(handler->State(), DragAndDropState::Idle);
}

TEST_F(DragAndDrop, APressHeldForTheDelayDragsThePieceAndPutsItBack) {
    Press(at);
    StepSeconds(0.45f);
    EXPECT_TRUE(heard.empty());
    // This brings the hold to 0.55 s. The drag begins here from time alone, with no pointer move,
    // and the piece jumps to the finger at once.
    StepSeconds(0.1f);
    EXPECT_EQ(handler->State(), DragAndDropState::Drag);
    EXPECT_EQ(heard, (std::vector<std::string>{"Drag:begin"}));
    const Vector3 underFinger = piece->localPosition();
    EXPECT_NE(underFinger, kPieceStart) << "picked up under the finger";
    EXPECT_EQ(underFinger.z, 0.0f);
    MoveUp(3);
    EXPECT_GT(piece->localPosition().y, underFinger.y) << "it follows the finger";
    Release(at);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Drag:begin", "Drag:drag", "Drag:drag", "Drag:drag", "Drag:end"}))
        << "the event system's own begin-drag only moves the piece";
    EXPECT_EQ(piece->localPosition(), kPieceStart);
    EXPECT_EQ(handler->State(), DragAndDropState::Idle);
}

TEST_F(DragAndDrop, WithDraggingOffALongPressDoesNothing) {
    handler->SetDragEnabled(false);
    Press(at);
    // Longer than the hold that starts a drag in the test above, but the state stays at Delay
    // until the release.
    StepSeconds(0.8f);
    EXPECT_EQ(handler->State(), DragAndDropState::Delay);
    Release(at);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(piece->localPosition(), kPieceStart);
}

TEST_F(DragAndDrop, WithSwipesOffAnEarlyMoveDoesNothingAndHoldingStillDrags) {
    handler->SetSwipeEnabled(false);
    Press(at);
    StepSeconds(0.2f);
    MoveUp(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(handler->State(), DragAndDropState::Delay);
    // The early moves neither start a swipe nor cancel the long press: at 0.6 s in total the drag
    // begins. Moves made before that point are not replayed, so the list below holds a single
    // "Drag:drag".
    StepSeconds(0.4f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Drag:begin"}));
    MoveUp(1);
    Release(at);
    EXPECT_EQ(heard, (std::vector<std::string>{"Drag:begin", "Drag:drag", "Drag:end"}));
}

TEST_F(DragAndDrop, APressSoonAfterATapWaitsForItsOwnDelay) {
    Press(at);
    Release(at);
    StepSeconds(0.3f);
    Press(at);
    // 0.6 s have passed since the first press but only 0.3 s since the second. A long press left
    // over from the tap would have fired by now; the second press's own fires within the next 0.25
    // s, at 0.55 s.
    StepSeconds(0.3f);
    EXPECT_TRUE(heard.empty()) << "the tap's long press ended with the tap";
    EXPECT_EQ(handler->State(), DragAndDropState::Delay);
    StepSeconds(0.25f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Drag:begin"}));
}

TEST_F(DragAndDrop, AHandlerWithoutHandlersOrPieceFollowsTheSameStates) {
    // All three references are optional: the states must advance from the hold and the release
    // alone, with nothing to notify or move.
    handler->swipeHandler = nullptr;
    handler->dragHandler = nullptr;
    handler->dragging = nullptr;
    Press(at);
    StepSeconds(0.6f);
    EXPECT_EQ(handler->State(), DragAndDropState::Drag);
    MoveUp(2);
    Release(at);
    EXPECT_EQ(handler->State(), DragAndDropState::Idle);
    EXPECT_EQ(piece->localPosition(), kPieceStart);
}

}  // namespace
