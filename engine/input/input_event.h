#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

// Pointer ids: the mouse's left button is -1, touches count from 0.
inline constexpr int kMousePointerId = -1;

enum class InputEventType {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    MouseButtonDown,  // buttons other than the left one (1 right, 2 middle)
    MouseButtonUp,
    Quit,
    FocusGained,
    FocusLost,
    Minimized,  // the application went to the background
    Restored,   // it came back; also sent when a maximised window is restored
    Scroll,     // the mouse wheel turned over `position`
};

// One input event; positions are screen pixels from the bottom-left, y up.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    KeyCode key = KeyCode::None;
    int pointerId = kMousePointerId;
    int button = 0;
    Vector2 position;
    Vector2 scrollDelta;  // Scroll: notches turned, y up (away from the user) and x right
};

// Something that produces input events: the window.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void PollInput(std::vector<InputEvent>& out) = 0;
    // Sleeps until an event is waiting or the time is up.
    virtual void WaitForInput(double seconds) = 0;
};

}  // namespace engine
