#pragma once

#include <map>

#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/input/input_event.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class InputSystem;

// Routes this frame's pointer events, at the start of the frame, to the UI: a press goes
// to the top-most raycast target and stays with what took it until release. Moving a
// pressed pointer by pixelDragThreshold pixels or more starts a drag (and rules out the
// click); releasing over what took the press, without a drag, clicks it. Presses that hit
// no UI go to the world through the OnWorldPointer... signals and stay there until release.
// A turn of the mouse wheel goes to the nearest scroll handler over the UI under the mouse.
class EventSystem : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::Events;

    EventSystem();

    // The current run's event system (made on first use).
    static EventSystem& current();

    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = std::max(0, pixels); }

    // Whether a raycast target lies under the pointer's current position.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    bool IsPointerOverUI(Vector2 screen) const;
    // The gesture a pointer is making, while it is pressed.
    const PointerEventData* pointerData(int pointerId) const;

    Event<const PointerEventData&> OnWorldPointerDown;
    Event<const PointerEventData&> OnWorldPointerMove;
    Event<const PointerEventData&> OnWorldPointerUp;

    void OnFrameStart() override;

private:
    struct Gesture {
        PointerEventData data;
        Ref<GameObject> clickTarget;
        bool world = false;
    };
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    void Scroll(Vector2 position, Vector2 notches);

    InputSystem& input_;
    std::map<int, Gesture> gestures_;
    int dragThreshold_ = 10;
};

}  // namespace engine
