/*
 * Turns input events into the key, button, pointer and scroll state of a frame. Once per frame
 * Poll clears the last frame's edges, applies the events waiting in pending_ together with those
 * of the source, and then measures how far the pointers moved. Apply also passes quit, focus and
 * pause on to the runtime. The static Input functions at the end read this state from the current
 * runtime's input system.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {
InputSystem* CurrentInput() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindSystem<InputSystem>() : nullptr;
}

// To be checked before a key code indexes keys_; None and Count themselves are refused.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}
}  // namespace

void InputSystem::PressKey(KeyCode key) {
    Inject({InputEventType::KeyDown, key});
}
void InputSystem::ReleaseKey(KeyCode key) {
    Inject({InputEventType::KeyUp, key});
}

void InputSystem::PointerDown(int pointerId, Vector2 p) {
    Inject({InputEventType::PointerDown, KeyCode::None, pointerId, 0, p});
}
void InputSystem::PointerMove(int pointerId, Vector2 p) {
    Inject({InputEventType::PointerMove, KeyCode::None, pointerId, 0, p});
}
void InputSystem::PointerUp(int pointerId, Vector2 p) {
    Inject({InputEventType::PointerUp, KeyCode::None, pointerId, 0, p});
}
void InputSystem::Scroll(Vector2 p, Vector2 notches) {
    Inject({InputEventType::Scroll, KeyCode::None, kMousePointerId, 0, p, notches});
}

const InputSystem::Key& InputSystem::KeyState(KeyCode key) const {
    // Static, so the returned reference outlives the call; a key out of range reads as a default
    // Key.
    static const Key none;
    return ValidKey(key) ? keys_[static_cast<size_t>(key)] : none;
}

bool InputSystem::anyKey() const {
    // Of the mouse only the primary button counts here, through mouse_; touches and the other
    // buttons don't.
    return std::any_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.held; }) || mouse_.pressed;
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Key& k) { return k.down; }) || mouse_.down;
}

const InputSystem::Key& InputSystem::MouseButtonState(int button) const {
    static const Key none;
    return button >= 0 && button < static_cast<int>(mouseButtons_.size())
               ? mouseButtons_[static_cast<size_t>(button)]
               : none;
}

PointerState& InputSystem::PointerFor(int id) {
    if (id == kMousePointerId) return mouse_;
    // An unknown id gets a new entry, so moves and lifts check touches_ before they come here. The
    // const pointer() below answers null instead.
    PointerState& state = touches_[id];
    state.id = id;
    return state;
}

const PointerState* InputSystem::pointer(int id) const {
    if (id == kMousePointerId) return &mouse_;
    auto it = touches_.find(id);
    return it == touches_.end() ? nullptr : &it->second;
}

std::vector<Touch> InputSystem::touches() const {
    std::vector<Touch> out;
    for (const auto& [id, state] : touches_) {
        Touch touch;
        touch.fingerId = id;
        touch.position = state.position;
        touch.deltaPosition = state.delta;
        // The order decides when several flags are set: a finger that touched and lifted within
        // one frame reads as Began.
        touch.phase = state.down    ? TouchPhase::Began
                      : state.up    ? TouchPhase::Ended
                      : state.moved ? TouchPhase::Moved
                                    : TouchPhase::Stationary;
        out.push_back(touch);
    }
    return out;
}

void InputSystem::Poll() {
    Runtime* runtime = Runtime::TryCurrent();
    uint64_t frame = runtime ? runtime->time().frameCount : 0;
    // A repeated call in one frame must not clear the edges that others have yet to read. The
    // polled_ flag lets the very first call through even when the frame count is 0.
    if (polled_ && polledFrame_ == frame) return;
    polled_ = true;
    polledFrame_ = frame;

    // down and up are edges that last one frame; held carries over.
    for (Key& key : keys_) key.down = key.up = false;
    for (Key& button : mouseButtons_) button.down = button.up = false;
    scrollDelta_ = {};
    // A finger that went up and down again last frame (its id reused at once) stays.
    std::erase_if(touches_, [](const auto& entry) { return entry.second.up && !entry.second.pressed; });
    // Rebuilt after lifted fingers are dropped, so a new touch that reuses an id doesn't take its
    // delta from the old finger's last position.
    previousPositions_.clear();
    auto reset = [this](PointerState& p) {
        p.down = p.up = p.moved = false;
        p.delta = {};
        previousPositions_[p.id] = p.position;
    };
    reset(mouse_);
    for (auto& [id, touch] : touches_) reset(touch);
    frameEvents_.clear();

    std::vector<InputEvent> events;
    // Taken out before any is applied, so pending_ is empty again for whatever arrives meanwhile.
    events.swap(pending_);
    // The source is handed a list that already holds the pending events, so it has to append;
    // clearing the list would lose them.
    if (source_) source_->PollInput(events);
    for (const InputEvent& event : events) Apply(event);

    auto delta = [this](PointerState& p) {
        auto it = previousPositions_.find(p.id);
        // Measured from the frame's start to the last event, so several moves add up: from 10 to
        // 12 to 15 gives 5.
        p.delta = it == previousPositions_.end() ? Vector2{} : p.position - it->second;
    };
    delta(mouse_);
    for (auto& [id, touch] : touches_) delta(touch);
}

bool InputSystem::suspended() const {
    return paused_ && !Application::runInBackground();
}

bool InputSystem::WaitWhileSuspended(double seconds) {
    // Without a source nothing outside can restore the run, so it is never held.
    if (!suspended() || !source_) return true;
    source_->WaitForInput(seconds);
    // The events are only looked at here and stay in pending_ in their order. paused_ changes when
    // the next Poll applies them, so a true result has to be followed by a Poll.
    source_->PollInput(pending_);
    return std::any_of(pending_.begin(), pending_.end(), [](const InputEvent& event) {
        return event.type == InputEventType::Restored || event.type == InputEventType::Quit;
    });
}

void InputSystem::Apply(const InputEvent& event) {
    switch (event.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (ValidKey(event.key))
                keys_[static_cast<size_t>(event.key)].Set(event.type == InputEventType::KeyDown);
            return;
        case InputEventType::PointerDown: {
            // Ids below the mouse's are dropped before PointerFor could make touches of them.
            if (event.pointerId < kMousePointerId) return;
            PointerState& p = PointerFor(event.pointerId);
            // Without a previous position the finger wasn't known when the frame began. Its
            // landing point becomes the start, so a touch at 100 that moves to 103 in the same
            // frame has a delta of 3.
            bool fresh = !previousPositions_.count(p.id);
            p.position = event.position;
            if (fresh) previousPositions_[p.id] = event.position;  // a new finger has no delta
            // A repeated down still updates the position but gives no second edge and no second
            // frame event.
            if (p.pressed) return;
            p.pressed = true;
            p.down = true;
            if (p.id == kMousePointerId) mouseButtons_[0].Set(true);
            frameEvents_.push_back(event);
            return;
        }
        case InputEventType::PointerMove: {
            // A finger is known only from its down, so a stray move is dropped rather than
            // creating a touch. The mouse may move unpressed.
            if (event.pointerId != kMousePointerId && !touches_.count(event.pointerId)) return;
            PointerState& p = PointerFor(event.pointerId);
            // A move to the same place doesn't count, so a resting finger stays Stationary.
            if (p.position == event.position) return;
            p.position = event.position;
            p.moved = true;
            frameEvents_.push_back(event);
            return;
        }
        case InputEventType::PointerUp: {
            if (event.pointerId != kMousePointerId && !touches_.count(event.pointerId)) return;
            PointerState& p = PointerFor(event.pointerId);
            // An up without a press gives no edge, so a lift isn't reported twice.
            if (!p.pressed) return;
            p.position = event.position;
            p.pressed = false;
            // The finger stays in touches_ so that this frame can see the lift; the next Poll
            // removes it unless it has been pressed again.
            p.up = true;
            if (p.id == kMousePointerId) mouseButtons_[0].Set(false);
            frameEvents_.push_back(event);
            return;
        }
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp: {
            // Button 0 is refused because PointerDown and PointerUp set it, in step with
            // mouse_.pressed.
            if (event.button <= 0 || event.button >= static_cast<int>(mouseButtons_.size())) return;
            mouseButtons_[event.button].Set(event.type == InputEventType::MouseButtonDown);
            return;
        }
        case InputEventType::Scroll:
            // A single NaN or infinity would spoil the sum for the rest of the frame.
            if (!std::isfinite(event.scrollDelta.x) || !std::isfinite(event.scrollDelta.y)) return;
            scrollDelta_ += event.scrollDelta;
            frameEvents_.push_back(event);
            return;
        case InputEventType::Quit:
            if (Runtime* runtime = Runtime::TryCurrent()) runtime->RequestQuit();
            return;
        // Focus changes are passed on as they come, repeats included, unlike the pause below.
        case InputEventType::FocusGained:
        case InputEventType::FocusLost:
            if (Runtime* runtime = Runtime::TryCurrent()) {
                runtime->SendApplicationFocus(event.type == InputEventType::FocusGained);
            }
            return;
        case InputEventType::Minimized:
        case InputEventType::Restored: {
            const bool pause = event.type == InputEventType::Minimized;
            // A second Minimized or Restored in a row is swallowed, so the runtime hears of a
            // pause only when it changes.
            if (pause == paused_) return;
            // Stored before the runtime is told, so code that runs from that call already sees the
            // new state in suspended().
            paused_ = pause;
            if (Runtime* runtime = Runtime::TryCurrent()) runtime->SendApplicationPause(pause);
            return;
        }
    }
}

namespace {
// Asks the current input system, or answers the fallback without one.
template <class Ask, class Result = std::invoke_result_t<Ask, const InputSystem&>>
Result AskInput(Ask&& ask, Result fallback = {}) {
    // Looked up on each call, since the current runtime may change or be gone. Callers below give
    // no fallback, so without a system they get a default value such as false or 0.
    InputSystem* input = CurrentInput();
    return input ? ask(*input) : fallback;
}
}  // namespace

bool Input::GetKey(KeyCode key) {
    return AskInput([key](const InputSystem& in) { return in.GetKey(key); });
}
bool Input::GetKeyDown(KeyCode key) {
    return AskInput([key](const InputSystem& in) { return in.GetKeyDown(key); });
}
bool Input::GetKeyUp(KeyCode key) {
    return AskInput([key](const InputSystem& in) { return in.GetKeyUp(key); });
}
bool Input::anyKey() {
    return AskInput([](const InputSystem& in) { return in.anyKey(); });
}
bool Input::anyKeyDown() {
    return AskInput([](const InputSystem& in) { return in.anyKeyDown(); });
}
bool Input::GetMouseButton(int button) {
    return AskInput([button](const InputSystem& in) { return in.GetMouseButton(button); });
}
bool Input::GetMouseButtonDown(int button) {
    return AskInput([button](const InputSystem& in) { return in.GetMouseButtonDown(button); });
}
bool Input::GetMouseButtonUp(int button) {
    return AskInput([button](const InputSystem& in) { return in.GetMouseButtonUp(button); });
}
Vector2 Input::mousePosition() {
    return AskInput([](const InputSystem& in) { return in.mousePosition(); });
}
int Input::touchCount() {
    // A finger lifted in this frame is still counted, as its entry lasts until the next Poll.
    return AskInput([](const InputSystem& in) { return static_cast<int>(in.touches().size()); });
}
Touch Input::GetTouch(int index) {
    // The list is built anew for each call, and an index is only a place in it: once a finger is
    // dropped, those after it move down. Use fingerId to follow a finger across frames.
    auto touches = AskInput([](const InputSystem& in) { return in.touches(); });
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                  : Touch{};
}

}  // namespace engine
