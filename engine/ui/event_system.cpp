/*
 * Turns the frame's input events into handler calls on UI objects, or into world signals when a
 * press misses the UI. Down raycasts, records the targets in a Gesture kept by pointer id, and
 * Move and Up work from that record until Up removes it. Scroll keeps no gesture. Targets are
 * found by walking up from the object hit, and calls go out through Execute, which tolerates
 * handlers that change the object.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// The first object from this one upward with an active component that handles H.
template <class H>
GameObject* FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            // The handler interfaces are separate from Component, hence the dynamic_cast. An
            // inactive handler is passed over, so one further up can still take the event.
            if (dynamic_cast<H*>(component.get()) && component->isActiveAndEnabled()) return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls every active handler of H on the object; handlers may add or remove components.
template <class H, class Call>
void Execute(GameObject* object, Call&& call) {
    if (!object) return;
    // References are collected first because a handler may change the component list, which would
    // upset a loop running over it.
    std::vector<Ref<Component>> handlers;
    for (const auto& component : object->components()) {
        if (dynamic_cast<H*>(component.get())) handlers.emplace_back(component.get());
    }
    for (const auto& ref : handlers) {
        Component* component = ref.Get();
        // Checked right before each call, since an earlier handler may have removed or disabled
        // this one.
        if (!component || !component->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(component));
    }
}

// What the UI has under a screen point; nothing without a UI.
RaycastResult RaycastUI(Vector2 screen) {
    UISystem* ui = Runtime::Current().FindSystem<UISystem>();
    return ui ? ui->Raycast(screen) : RaycastResult{};
}
}  // namespace

EventSystem::EventSystem() : input_(Runtime::Current().GetSystem<InputSystem>()) {}

EventSystem& EventSystem::current() {
    return Runtime::Current().GetSystem<EventSystem>();
}

bool EventSystem::IsPointerOverUI(Vector2 screen) const {
    return RaycastUI(screen).isValid();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerState* pointer = input_.pointer(pointerId);
    return pointer && IsPointerOverUI(pointer->position);
}

const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = gestures_.find(pointerId);
    return it == gestures_.end() ? nullptr : &it->second.data;
}

void EventSystem::OnFrameStart() {
    input_.Poll();
    // Layout is updated before any event is routed, so that the raycasts below test current
    // rectangles.
    if (UISystem* ui = Runtime::Current().FindSystem<UISystem>()) ui->UpdateLayout();
    // Copied: handlers may inject more input, which waits for the next frame.
    std::vector<InputEvent> events = input_.frameEvents();
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEventType::PointerDown:
                Down(e.pointerId, e.position);
                break;
            case InputEventType::PointerMove:
                Move(e.pointerId, e.position);
                break;
            case InputEventType::PointerUp:
                Up(e.pointerId, e.position);
                break;
            case InputEventType::Scroll:
                Scroll(e.position, e.scrollDelta);
                break;
            default:
                break;
        }
    }
}

void EventSystem::Down(int id, Vector2 position) {
    Gesture& gesture = gestures_[id];
    // A second press with the same id, without a release between, starts over and inherits nothing
    // from the old gesture.
    gesture = Gesture{};
    PointerEventData& data = gesture.data;
    data.pointerId = id;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;

    RaycastResult hit = RaycastUI(position);
    data.pointerCurrentRaycast = hit;
    data.pointerPressRaycast = hit;
    if (!hit.isValid()) {
        // The flag fixes the route for the whole gesture: Move and Up stay with the world even if
        // the pointer later passes over UI.
        gesture.world = true;
        OnWorldPointerDown.Invoke(data);
        return;
    }
    GameObject* raw = hit.gameObject.Get();
    data.rawPointerPress = raw;
    // Click, drag and press targets are searched separately and may be different objects. A press
    // on a child inside a button within a scrolling list can find the button for the click and the
    // list for the drag.
    GameObject* clickTarget = FindHandler<IPointerClickHandler>(raw);
    gesture.clickTarget = clickTarget;
    data.pointerDrag = FindHandler<IDragHandler>(raw);
    GameObject* pressTarget = FindHandler<IPointerDownHandler>(raw);
    // With no down handler, the click target stands in as pointerPress, so Up can still deliver
    // OnPointerUp to it.
    data.pointerPress = pressTarget ? pressTarget : clickTarget;
    Execute<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int id, Vector2 position) {
    auto it = gestures_.find(id);
    if (it == gestures_.end()) return;  // a hovering mouse
    Gesture& gesture = it->second;
    PointerEventData& data = gesture.data;
    // Has to come before position is overwritten, as it measures the step from the last event.
    data.delta = position - data.position;
    data.position = position;
    if (gesture.world) {
        OnWorldPointerMove.Invoke(data);
        return;
    }
    if (UISystem* ui = Runtime::Current().FindSystem<UISystem>())
        data.pointerCurrentRaycast = ui->Raycast(position);
    GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Squared lengths avoid a root. With the threshold at 10, a move of (6, 7) gives 85 < 100
        // and waits, while (6, 8) gives 100 and starts the drag. The distance counts from the
        // press, so slow moves add up.
        if ((position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // The target is read again because OnBeginDrag may have changed or destroyed it. The move that
    // starts a drag also delivers its first OnDrag.
    Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(int id, Vector2 position) {
    auto it = gestures_.find(id);
    if (it == gestures_.end()) return;
    // Taken out of the map before any handler runs, so pointerData already returns null for this
    // pointer during the calls below.
    Gesture gesture = std::move(it->second);
    gestures_.erase(it);
    PointerEventData& data = gesture.data;
    data.delta = position - data.position;
    data.position = position;
    if (gesture.world) {
        OnWorldPointerUp.Invoke(data);
        return;
    }
    data.pointerCurrentRaycast = RaycastUI(position);
    Execute<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* releasedOn = FindHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.Get());
    // Handler objects are compared, not the objects hit, so releasing over another child of the
    // same button still clicks. The null check matters: with no click target at the press and none
    // at the release, both sides would be null and match.
    if (data.eligibleForClick && releasedOn && releasedOn == gesture.clickTarget.Get()) {
        Execute<IPointerClickHandler>(releasedOn, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // End-drag comes last, after OnPointerUp, and goes out wherever the pointer was released.
    if (data.dragging) {
        Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 notches) {
    // Fresh data leaves a gesture in progress on the mouse untouched.
    PointerEventData data;
    data.pointerId = kMousePointerId;
    data.position = position;
    data.pressPosition = position;
    data.scrollDelta = notches;
    data.pointerCurrentRaycast = RaycastUI(position);
    GameObject* target = FindHandler<IScrollHandler>(data.pointerCurrentRaycast.gameObject.Get());
    Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace engine
