/*
 * Drives the input system through a headless runtime: events are injected or polled from a
 * scripted source, a frame is stepped, and the static queries are read back. Injected events wait
 * in a queue until a frame starts, and what they change then holds for that whole frame. So the
 * order inject, step, check matters throughout, and a second step is what shows that a one-frame
 * state has ended. The later tests cover pausing, where events gathered while no frame runs must
 * still reach the next one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "tests/support/headless.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

class InputTest : public testsupport::HeadlessTest {
protected:
    // The first call brings the input system into being, so a test that needs a runtime without
    // one must not call this.
    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }
};

// Samples the keys from inside a frame, as game code would.
class KeyWatcher : public engine::Component {
public:
    std::vector<std::string> seen;
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }

private:
    // The suffixes are added in the fixed order held, down, up, and the tests compare whole
    // strings, so a changed order or spacing here breaks them.
    void Note(const char* phase) {
        std::string s = phase;
        if (Input::GetKey(KeyCode::W)) s += " held";
        if (Input::GetKeyDown(KeyCode::W)) s += " down";
        if (Input::GetKeyUp(KeyCode::W)) s += " up";
        seen.push_back(s);
    }
};

TEST_F(InputTest, KeysAreHeldPressedAndReleasedForTheWholeFrame) {
    input().PressKey(KeyCode::W);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "injected input waits for the next frame start";
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "pressed only in the frame it went down";
    input().ReleaseKey(KeyCode::W);
    // The release is injected after the second frame, so this third frame is the first to see it.
    // Held turns false in the same frame in which up turns true.
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, FixedStepsAndUpdateSeeTheSameKeys) {
    auto& watcher = Make("Watcher").AddComponent<KeyWatcher>();
    input().PressKey(KeyCode::W);
    // A frame of 0.05 s holds two fixed steps and leaves 0.01 s over. Both must report the key as
    // down, because the key state is settled once before them and not used up by the first reader.
    Step(1, 0.05f);  // two fixed steps of 0.02 s
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"fixed held down", "fixed held down", "update held down"}));
}

TEST_F(InputTest, ATapWithinOneFrameIsBothPressedAndReleased) {
    // Both events land in one frame. Keeping just the final state of the key would lose the tap,
    // so the press and the release are recorded apart from whether the key is held.
    input().PressKey(KeyCode::Escape);
    input().ReleaseKey(KeyCode::Escape);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << "the back key's release is seen";
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, KeysAreIndependentAndUnknownOnesAreIgnored) {
    for (KeyCode key : {KeyCode::A, KeyCode::D, KeyCode::Keypad1, KeyCode::UpArrow}) input().PressKey(key);
    input().PressKey(KeyCode::None);
    // A value far outside the known keys must be dropped on the way in and answered with false on
    // the way out, not used as an index.
    input().PressKey(static_cast<KeyCode>(9999));
    input().ReleaseKey(KeyCode::S);  // never pressed
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A) && Input::GetKey(KeyCode::D) && Input::GetKey(KeyCode::Keypad1) &&
                Input::GetKey(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::Keypad2));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::S)) << "releasing a key that was never held is no release";
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_EQ(engine::KeyCodeName(KeyCode::Keypad5), "Keypad5");
}

TEST_F(InputTest, WithoutAnInputSystemNothingIsHeld) {
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2());
    // The static queries above answer with defaults when there is no system. Creating one as a
    // side effect of asking would make this lookup succeed.
    EXPECT_EQ(runtime().FindSystem<engine::InputSystem>(), nullptr) << "asking must not make one";
}

TEST_F(InputTest, TheMouseIsPointerMinusOneWithButtons) {
    input().PointerMove(engine::kMousePointerId, {10, 20});
    Step();
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20)) << "the mouse moves without a button";
    EXPECT_FALSE(Input::GetMouseButton(0));
    input().PointerDown(engine::kMousePointerId, {15, 25});
    // A pointer-down for the mouse id stands for button 0, so the other button is injected as a
    // raw event. Its fourth value, 1, is the button that is asked for below.
    input().Inject({engine::InputEventType::MouseButtonDown, KeyCode::None, engine::kMousePointerId, 1, {}});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(1)) << "the right button";
    const auto* mouse = input().pointer(engine::kMousePointerId);
    ASSERT_NE(mouse, nullptr);
    // The delta is measured from the position of the previous frame: (15, 25) minus (10, 20).
    EXPECT_EQ(mouse->delta, Vector2(5, 5));
    input().PointerUp(engine::kMousePointerId, {15, 25});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is not a touch";
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    input().PointerDown(3, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2()) << "a new finger has no delta";
    Step();
    // No event arrived for the finger in this frame, so its phase moves on from Began by itself.
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    input().PointerMove(3, {130, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The move runs from (100, 100) to (130, 90), which gives 30 and -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));
    input().PointerUp(3, {130, 90});
    Step();
    ASSERT_EQ(Input::touchCount(), 1) << "an ending touch is listed in its last frame";
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input().PointerMove(7, {1, 1});
    input().PointerUp(7, {1, 1});
    Step();
    EXPECT_EQ(Input::touchCount(), 0) << "a finger that never went down is ignored";
    // No touch is listed at this point, so the index has nothing to refer to. The finger id 0
    // comes from the default value and does not mean that finger 0 is down.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "an index out of range gives a default touch";
}

TEST_F(InputTest, AFingerLiftedAndPutDownAgainInOneFrameStaysDown) {
    input().PointerDown(0, {10, 10});
    Step();
    // A quick second tap: the window hands the freed id 0 to the new finger at once.
    input().PointerUp(0, {10, 10});
    input().PointerDown(0, {40, 40});
    Step();
    // The second step is the one that matters. The first handles the release and the new press of
    // id 0 together; if ended touches were then cleared by id alone, the new finger would vanish
    // here.
    Step();
    ASSERT_EQ(Input::touchCount(), 1) << "the new finger must not be dropped with the lifted one";
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    input().PointerMove(0, {60, 40});
    Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0)) << "its moves must still arrive";
    input().PointerUp(0, {60, 40});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended) << "and so must its release";
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FrameEventsKeepTheirOrder) {
    input().PointerDown(0, {1, 1});
    input().PointerMove(0, {2, 2});
    input().PointerUp(0, {3, 3});
    Step();
    const auto& events = input().frameEvents();
    // The size is asserted, not just expected, because the lines below index the list and must not
    // run on a shorter one.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, engine::InputEventType::PointerDown);
    EXPECT_EQ(events[1].type, engine::InputEventType::PointerMove);
    EXPECT_EQ(events[2].type, engine::InputEventType::PointerUp);
    Step();
    EXPECT_TRUE(input().frameEvents().empty());
}

TEST_F(InputTest, TheWheelAddsUpItsNotchesForOneFrame) {
    input().Scroll({10, 10}, {0.0f, -1.0f});
    input().Scroll({10, 10}, {0.5f, -2.0f});
    input().Scroll({10, 10}, {std::numeric_limits<float>::quiet_NaN(), 1.0f});
    Step();
    // The two good turns add up to 0 + 0.5 and -1 - 2. The third is dropped whole: had its valid
    // part been kept, the second sum would be -2. It is left out of the frame's events as well,
    // hence two and not three.
    EXPECT_EQ(input().mouseScrollDelta(), (Vector2{0.5f, -3.0f})) << "a turn that is not a number is dropped";
    EXPECT_EQ(input().frameEvents().size(), 2u);
    Step();
    EXPECT_EQ(input().mouseScrollDelta(), Vector2{});
}

// Plays back a list of events in place of a window. Each script is delivered once, since polling
// empties it, and it is appended so that events already in the output stay ahead of it. Waiting
// returns at once and adds up the requested time, which lets a test check the sleep without
// spending it.
struct ScriptedSource : engine::InputSource {
    std::vector<engine::InputEvent> next;
    void PollInput(std::vector<engine::InputEvent>& out) override {
        out.insert(out.end(), next.begin(), next.end());
        next.clear();
    }
    void WaitForInput(double seconds) override { waited += seconds; }
    double waited = 0.0;
};

TEST_F(InputTest, TheSourceFeedsInputAndAQuitRequest) {
    // The test keeps its own share of the source so that it can refill the script and read the
    // waited time after handing it over.
    auto source = std::make_shared<ScriptedSource>();
    input().SetSource(source);
    source->next = {{engine::InputEventType::KeyDown, KeyCode::Space}, {engine::InputEventType::Quit}};
    EXPECT_FALSE(runtime().quitRequested());
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(runtime().quitRequested()) << "closing the window asks the run to end";
}

}  // namespace

// Keeps every pause notice it is sent.
class PauseWatcher : public engine::Component {
public:
    std::vector<bool> notices;
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST_F(InputTest, MinimisingPausesAndRestoringResumesWithNoNoticeAtStartUp) {
    auto& watcher = Make("Watcher").AddComponent<PauseWatcher>();
    Step(3);
    EXPECT_TRUE(watcher.notices.empty()) << "nothing is sent at start-up";
    input().Inject({engine::InputEventType::Restored});
    Step();
    EXPECT_TRUE(watcher.notices.empty()) << "restoring a window that was never minimised is no resume";
    input().Inject({engine::InputEventType::Minimized});
    // The second minimise changes nothing, as the run is already paused. The watcher must
    // therefore end up with one true and one false, not two trues.
    input().Inject({engine::InputEventType::Minimized});
    Step();
    EXPECT_TRUE(input().applicationPaused());
    input().Inject({engine::InputEventType::Restored});
    Step();
    EXPECT_EQ(watcher.notices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(input().applicationPaused());
}

TEST_F(InputTest, WithoutRunningInTheBackgroundAMinimisedRunWaitsForTheRestore) {
    auto source = std::make_shared<ScriptedSource>();
    input().SetSource(source);
    source->next = {{engine::InputEventType::Minimized}};
    Step();
    EXPECT_FALSE(input().suspended()) << "the run goes on in the background by default";
    // True means that a frame may run. With running in the background allowed, a minimised window
    // does not hold the loop back.
    EXPECT_TRUE(input().WaitWhileSuspended(0.25));
    engine::Application::SetRunInBackground(false);
    EXPECT_TRUE(input().suspended());

    // The script is empty now, so the call finds no restore, waits once in the source for the time
    // given and reports that no frame may run.
    EXPECT_FALSE(input().WaitWhileSuspended(0.25)) << "no frame while minimised";
    EXPECT_DOUBLE_EQ(source->waited, 0.25) << "it sleeps in the source instead of spinning";
    source->next = {{engine::InputEventType::KeyDown, KeyCode::Space}, {engine::InputEventType::Restored}};
    // This call has to poll the source to learn of the restore, and in doing so it also takes the
    // key press out of it. The press must be held for the next step, or the last check would fail.
    EXPECT_TRUE(input().WaitWhileSuspended(0.25)) << "a restore is waiting";
    Step();
    EXPECT_FALSE(input().suspended());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space)) << "events that came while waiting are kept, in order";
}
