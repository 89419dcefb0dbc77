#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// The canvases of the run: lays them out for the screen, draws them over the world (as
// the render system's overlay) and finds what a pointer hits.
class UISystem : public System {
public:
    static constexpr SystemPhase kPhase = SystemPhase::UI;

    UISystem();
    ~UISystem() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Layout controllers (components that are a LayoutController), run in every layout pass.
    void RegisterLayout(Component& controller);
    void UnregisterLayout(Component& controller);

    // Fits every root canvas to the screen, re-places rectangles whose parents changed, then
    // runs the layout controllers, phase by phase.
    void UpdateLayout();
    // Canvases that draw on their own (roots and those overriding sorting), in draw order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // The top-most raycast target under a screen point: canvases from the highest sort
    // order down, and within one the last drawn first. Invalid when nothing is hit.
    RaycastResult Raycast(Vector2 screen) const;
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // A screen point in a rectangle's local space; false when it has no canvas mapping.
    bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local) const;

    void Draw(DrawList& list);

private:
    struct Visit {
        Graphic* graphic;
        Affine2 localToScreen;
        GroupState group;
        int sortingOrder;
        std::optional<Rect> clip;  // screen pixels it may cover, under masks
    };
    void Collect(Canvas& canvas, std::vector<Visit>& out) const;

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Component>> layouts_;
    int overlayId_ = 0;
};

// The nearest enabled canvas on the object or above it.
Canvas* CanvasOf(const GameObject& object);

}  // namespace engine
