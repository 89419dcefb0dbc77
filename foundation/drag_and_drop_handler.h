#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace UI {

enum class DragAndDropState { Idle = 0, Delay = 1, Swipe = 2, Drag = 3 };

// One finger, two gestures: a press that starts moving before delay has passed is a swipe,
// handed to the swipe handler; a press held still for delay picks dragging up, moves it under
// the finger for the drag handler, and puts it back when the finger lifts. Other components
// may hand their pointer events over by calling these handlers.
class DragAndDropHandler : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    engine::Ref<engine::Transform> dragging;
    float delay = 0.5f;
    // Each must handle begin-drag, drag and end-drag.
    engine::Ref<engine::Component> swipeHandler;
    engine::Ref<engine::Component> dragHandler;

    bool DragEnabled() const { return dragEnabled; }
    void SetDragEnabled(bool value) { dragEnabled = value; }
    bool SwipeEnabled() const { return swipeEnabled; }
    void SetSwipeEnabled(bool value) { swipeEnabled = value; }
    DragAndDropState State() const { return state; }

    // The long press: a press still waiting becomes a drag.
    void StartDragging();
    // Moves dragging under the pointer.
    void Drag(const engine::PointerEventData& eventData);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    static void BeginDrag(engine::Component* handler, engine::PointerEventData& eventData);
    static void DragOn(engine::Component* handler, engine::PointerEventData& eventData);
    static void EndDrag(engine::Component* handler, engine::PointerEventData& eventData);

    engine::Vector3 startPosition;
    engine::PointerEventData currentEventData;
    engine::Ref<engine::Camera> main;
    DragAndDropState state = DragAndDropState::Idle;
    bool dragEnabled = true;
    bool swipeEnabled = true;
};

}  // namespace UI
