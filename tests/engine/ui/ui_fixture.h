/*
 * Gives UI tests a null screen, builders for canvases and images, and pointer helpers that drive
 * the engine through its real input system. A helper such as Press queues one input and steps a
 * frame, so its effects can be checked when it returns. PointerRecorder sits at the receiving end
 * and writes the events it is handed into a list owned by the test. Corner works on its own, for
 * layouts pinned to the parent's top left.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/headless.h"

namespace uitest {

// The top left corner of a laid-out child in its parent's rectangle, from the parent's top left.
inline engine::Vector2 Corner(const engine::RectTransform& child) {
    const engine::Vector2 at = child.anchoredPosition();
    const engine::Vector2 pivot = child.pivot();
    // Holds for a child with both anchors at the parent's top left, where sizeDelta is the full
    // size. A 270 × 30 child with a centred pivot at (145, -20) gives (145 - 135, -20 + 15) = (10,
    // -5); y falls going down.
    return {at.x - pivot.x * child.sizeDelta().x, at.y + (1.0f - pivot.y) * child.sizeDelta().y};
}

// A screen of 1280 × 720 and helpers to build canvases and press on them.
class UiTest : public testsupport::HeadlessTest {
protected:
    // A fixture that overrides SetUp has to call this one before it builds its own objects.
    void SetUp() override { screen_ = &engine::Display::UseNull({1280, 720}); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& canvas = Make(name).AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An image whose rectangle covers screen pixels [x, x + w) × [y, y + h) on an unscaled canvas.
    engine::Image& MakeImage(const std::string& name, engine::Transform& parent, engine::Rect screen) {
        auto& object = Make(name, &parent);
        auto& image = object.AddComponent<engine::Image>();
        auto& rect = engine::RectTransform::Of(object);
        // Anchors and pivot at the bottom left make the anchored position an offset from the
        // parent's bottom left corner. Under a nested parent, the rectangle therefore counts from
        // that parent and not from the screen.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({screen.width, screen.height});
        rect.SetAnchoredPosition({screen.x, screen.y});
        return image;
    }

    engine::InputSystem& input() { return runtime().GetSystem<engine::InputSystem>(); }

    // One input and one frame. To put several inputs into the same frame, queue them on input()
    // and step once.
    void Press(engine::Vector2 at, int pointer = engine::kMousePointerId) {
        input().PointerDown(pointer, at);
        Step();
    }
    void MoveTo(engine::Vector2 at, int pointer = engine::kMousePointerId) {
        input().PointerMove(pointer, at);
        Step();
    }
    void Release(engine::Vector2 at, int pointer = engine::kMousePointerId) {
        input().PointerUp(pointer, at);
        Step();
    }
    // Takes two frames and sends no move between them.
    void Click(engine::Vector2 at, int pointer = engine::kMousePointerId) {
        Press(at, pointer);
        Release(at, pointer);
    }

    // Steps first, so the list reflects changes made just before the call. It is handed back by
    // reference, not copied here.
    const engine::DrawList& Frame() {
        Step();
        return runtime().GetSystem<engine::RenderSystem>().lastFrame();
    }

    engine::NullRenderBackend* screen_ = nullptr;
};

// Writes down every pointer event it receives, with its object's name.
class PointerRecorder : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
public:
    // Not owned; the list must outlive the events sent to this recorder. While it is null, only
    // last is kept up to date.
    std::vector<std::string>* events = nullptr;
    // A copy of the most recent event's data, so it can be read after the event has been handled.
    engine::PointerEventData last;

    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Note("end", e); }

private:
    void Note(const char* what, engine::PointerEventData& e) {
        last = e;
        if (events) events->push_back(gameObject().name + ":" + what);
    }
};

}  // namespace uitest
