#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_event.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// One pointer (the mouse's left button or a finger) as of this frame.
struct PointerState {
    int id = kMousePointerId;
    Vector2 position;
    Vector2 delta;         // since the previous frame
    bool pressed = false;  // held now
    bool down = false;     // went down this frame
    bool up = false;       // went up this frame
    bool moved = false;    // moved this frame
};

// Gathers input at the start of every frame, before the fixed steps: events injected by
// tests (in the order given) and then those of the input source (the window). Key and
// pointer states answer for the whole frame; this frame's events stay listed in order
// for the UI.
class InputSystem : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Input;

    InputSystem() = default;

    void OnFrameStart() override { Poll(); }
    // Processes the pending events once per frame; later calls in the same frame do nothing.
    void Poll();
    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }

    // From a minimise until the restore that follows. OnApplicationPause(true) and (false)
    // mark both ends; nothing is sent at start-up.
    bool applicationPaused() const { return paused_; }
    // Paused while the application may not run in the background: no frames should run.
    bool suspended() const;
    // While suspended, sleeps up to the given time for the source's events and keeps them
    // for the next frame. True when frames may run: not suspended, no source (nothing could
    // restore the run), or a restore (or quit) waits among the kept events.
    bool WaitWhileSuspended(double seconds);

    // Injection, processed at the next frame start.
    void Inject(const InputEvent& event) { pending_.push_back(event); }
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    void Scroll(Vector2 screenPosition, Vector2 notches);

    bool GetKey(KeyCode key) const { return KeyState(key).held; }
    bool GetKeyDown(KeyCode key) const { return KeyState(key).down; }
    bool GetKeyUp(KeyCode key) const { return KeyState(key).up; }
    bool anyKey() const;
    bool anyKeyDown() const;

    bool GetMouseButton(int button) const { return MouseButtonState(button).held; }
    bool GetMouseButtonDown(int button) const { return MouseButtonState(button).down; }
    bool GetMouseButtonUp(int button) const { return MouseButtonState(button).up; }
    Vector2 mousePosition() const { return mouse_.position; }
    // The wheel's turn this frame, in notches.
    Vector2 mouseScrollDelta() const { return scrollDelta_; }

    std::vector<Touch> touches() const;
    const PointerState* pointer(int pointerId) const;
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

private:
    struct Key {
        bool held = false;
        bool down = false;
        bool up = false;
        // A press or a release; one that repeats the state the key is in changes nothing.
        void Set(bool pressed) {
            if (pressed && !held) down = true;
            if (!pressed && held) up = true;
            held = pressed;
        }
    };
    const Key& KeyState(KeyCode key) const;
    const Key& MouseButtonState(int button) const;
    void Apply(const InputEvent& event);
    PointerState& PointerFor(int id);

    std::shared_ptr<InputSource> source_;
    std::vector<InputEvent> pending_;
    std::vector<InputEvent> frameEvents_;
    std::array<Key, kKeyCodeCount> keys_{};
    std::array<Key, 4> mouseButtons_{};
    PointerState mouse_;
    Vector2 scrollDelta_;
    std::map<int, PointerState> touches_;
    std::map<int, Vector2> previousPositions_;
    uint64_t polledFrame_ = 0;
    bool polled_ = false;
    bool paused_ = false;
};

// The current run's input, for game code. Without an input system nothing is held.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch for an index out of range
};

}  // namespace engine
