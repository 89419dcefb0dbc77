/*
 * Tells a swipe from a long-press drag with one state machine. A press goes from Idle to Delay,
 * then to Swipe if the pointer starts moving first, or to Drag when the timer fires. From then on
 * movement goes to that gesture's handler, and lifting the pointer ends it and returns to Idle.
 * The last pointer event is stored because the timer's call brings none of its own.
 */
#include "foundation/drag_and_drop_handler.h"

#include "engine/core/method_table.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace UI {

void DragAndDropHandler::Start() {
    if (engine::Transform* moved = dragging.Get()) startPosition = moved->localPosition();
    main = engine::Camera::main();
}

const engine::MethodTable* DragAndDropHandler::Methods() const {
    // Ties the name given to Invoke and CancelInvoke to the method, so the strings must match.
    static const engine::MethodTable table = engine::MethodTable::Of<DragAndDropHandler>({
        {"StartDragging", &DragAndDropHandler::StartDragging},
    });
    return &table;
}

void DragAndDropHandler::OnPointerDown(engine::PointerEventData& eventData) {
    currentEventData = eventData;
    // A press that arrives during a gesture only refreshes currentEventData and cannot start a
    // second timer.
    if (state != DragAndDropState::Idle) return;
    state = DragAndDropState::Delay;
    Invoke("StartDragging", delay);
}

void DragAndDropHandler::StartDragging() {
    // The press may have become a swipe while the timer ran, and must then stay one. With dragging
    // disabled the state remains Delay, so a swipe can still begin.
    if (state != DragAndDropState::Delay || !dragEnabled) return;
    // The handler is told before the object jumps to the pointer, so it still finds it at its
    // starting place.
    BeginDrag(dragHandler.Get(), currentEventData);
    state = DragAndDropState::Drag;
    Drag(currentEventData);
}

void DragAndDropHandler::OnBeginDrag(engine::PointerEventData& eventData) {
    currentEventData = eventData;
    if (state == DragAndDropState::Drag) {
        // The long press has already sent the begin call, so only the position is updated.
        Drag(eventData);
    } else if (state == DragAndDropState::Delay && swipeEnabled) {
        state = DragAndDropState::Swipe;
        BeginDrag(swipeHandler.Get(), eventData);
    }
}

void DragAndDropHandler::OnDrag(engine::PointerEventData& eventData) {
    currentEventData = eventData;
    if (state == DragAndDropState::Swipe) {
        DragOn(swipeHandler.Get(), eventData);
    } else if (state == DragAndDropState::Drag) {
        // The object moves first, so the handler sees its new position.
        Drag(eventData);
        DragOn(dragHandler.Get(), eventData);
    }
}

void DragAndDropHandler::OnEndDrag(engine::PointerEventData& eventData) {
    currentEventData = eventData;
}

void DragAndDropHandler::OnPointerUp(engine::PointerEventData& eventData) {
    currentEventData = eventData;
    // A press that lifts before its long press is over must not turn into a drag later.
    CancelInvoke("StartDragging");
    if (state == DragAndDropState::Swipe) {
        EndDrag(swipeHandler.Get(), eventData);
    } else if (state == DragAndDropState::Drag) {
        // The handler runs before the object is put back, so it can still read where it was
        // dropped.
        EndDrag(dragHandler.Get(), eventData);
        if (engine::Transform* moved = dragging.Get()) moved->SetLocalPosition(startPosition);
    }
    state = DragAndDropState::Idle;
}

void DragAndDropHandler::Drag(const engine::PointerEventData& eventData) {
    engine::Transform* moved = dragging.Get();
    if (!main) main = engine::Camera::main();
    engine::Camera* camera = main.Get();
    if (!moved || !camera) return;
    moved->SetPosition(camera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0.0f}));
    // Whatever depth the conversion gave is dropped, which keeps the object in its parent's plane.
    engine::Vector3 local = moved->localPosition();
    local.z = 0.0f;
    moved->SetLocalPosition(local);
}

void DragAndDropHandler::BeginDrag(engine::Component* handler, engine::PointerEventData& eventData) {
    // A null handler or one without the interface makes the cast yield null and is passed over.
    if (auto* receiver = dynamic_cast<engine::IBeginDragHandler*>(handler)) receiver->OnBeginDrag(eventData);
}

void DragAndDropHandler::DragOn(engine::Component* handler, engine::PointerEventData& eventData) {
    if (auto* receiver = dynamic_cast<engine::IDragHandler*>(handler)) receiver->OnDrag(eventData);
}

void DragAndDropHandler::EndDrag(engine::Component* handler, engine::PointerEventData& eventData) {
    if (auto* receiver = dynamic_cast<engine::IEndDragHandler*>(handler)) receiver->OnEndDrag(eventData);
}

}  // namespace UI
