/*
 * Lays out, draws and hit-tests the registered canvases. Draw runs as an overlay of the render
 * system: it updates the layout first, then flattens each canvas through Collect into a list of
 * visits and draws them in order. RaycastAll walks the same canvases and visits backwards, so what
 * is drawn last is hit first. The registration lists hold references whose targets may be gone, so
 * entries are checked before use.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Searches from the object itself upwards, so the nearest enabled canvas wins.
Canvas* CanvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

UISystem::UISystem() {
    Runtime& runtime = Runtime::Current();
    runtime.GetSystem<EventSystem>();
    // The callback captures this, so the id is kept for the destructor to remove it by.
    overlayId_ = runtime.GetSystem<RenderSystem>().AddOverlay([this](DrawList& list) { Draw(list); });
}

UISystem::~UISystem() {
    // Looked up without assuming they exist, since the runtime or the render system may already be
    // gone at shutdown.
    if (Runtime* runtime = Runtime::TryCurrent()) {
        if (auto* render = runtime->FindSystem<RenderSystem>()) render->RemoveOverlay(overlayId_);
    }
}

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    // A second entry would make the same canvas draw twice or the same controller run twice in a
    // pass.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

// Also drops the entries whose target is gone.
template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& entry) { return !entry || entry.Get() == &item; });
}
}  // namespace

void UISystem::Register(Canvas& canvas) {
    AddOnce(canvases_, canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    RemoveFrom(canvases_, canvas);
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const auto& ref : canvases_) {
        Canvas* canvas = ref.Get();
        if (canvas && canvas->isActiveAndEnabled() && canvas->drawsOnItsOwn() && canvas->isVisible())
            out.push_back(canvas);
    }
    // World-space canvases sort first and so lie beneath the others: one with order 10 is still
    // drawn under a screen canvas with order 0. The instance id settles ties, which std::sort
    // would otherwise leave in no fixed order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void UISystem::RegisterLayout(Component& controller) {
    AddOnce(layouts_, controller);
}

void UISystem::UnregisterLayout(Component& controller) {
    RemoveFrom(layouts_, controller);
}

void UISystem::UpdateLayout() {
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        if (!canvas->isRootCanvas()) continue;
        canvas->UpdateRoot();
        RectTransform::Of(canvas->gameObject()).RevalidateChildren();
    }
    // Copied: a controller may enable or disable others.
    const std::vector<Ref<Component>> layouts = layouts_;
    // Scroll controllers wait until the whole Layout phase is done, because they hold their
    // content in a range that depends on the sizes set there.
    for (auto phase : {LayoutController::Phase::Layout, LayoutController::Phase::Scroll}) {
        for (const Ref<Component>& ref : layouts) {
            Component* component = ref.Get();
            // Checked at each turn, since a controller that ran earlier may have disabled or
            // destroyed this one. One enabled during the pass isn't in the copy and waits for the
            // next.
            if (!component || !component->isActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<LayoutController*>(component);
            if (!controller || controller->layoutPhase() != phase) continue;
            controller->SetLayout();
            RectTransform::Of(component->gameObject()).RevalidateChildren();
        }
    }
}

void UISystem::Collect(Canvas& canvas, std::vector<Visit>& out) const {
    const Transform* parent = canvas.transform().parent();
    // The walk combines groups only from the canvas's own object down, so those above it are
    // gathered here.
    GroupState above = parent ? GroupStateOf(parent->gameObject()) : GroupState{};
    Affine2 worldToScreen = canvas.worldToScreen();
    int order = canvas.sortingOrder();
    // Depth-first in sibling order; that is the draw order.
    auto walk = [&](auto&& self, const GameObject& object, GroupState state,
                    std::optional<Rect> clip) -> void {
        if (!object.activeInHierarchy()) return;
        if (&object != &canvas.gameObject()) {
            // Skips the whole subtree of such a canvas; walking it here as well would draw its
            // graphics twice.
            for (Canvas* nested : object.GetComponents<Canvas>()) {
                if (nested->isActiveAndEnabled() && nested->overrideSorting())
                    return;  // drawn as its own entry
            }
        }
        state = CombineGroups(state, object);
        const Affine2 localToScreen = worldToScreen * object.transform().localToWorldMatrix();
        // Runs before the object's graphics are collected, so a mask clips its own object as well
        // as the children. State and clip are passed by value, so siblings aren't affected.
        for (RectMask* mask : object.GetComponents<RectMask>()) {
            if (!mask->enabled()) continue;
            const Rect r = RectTransform::Of(mask->gameObject()).rect();
            const Vector2 corners[4] = {
                localToScreen.MultiplyPoint(r.min()), localToScreen.MultiplyPoint({r.xMax(), r.y}),
                localToScreen.MultiplyPoint(r.max()), localToScreen.MultiplyPoint({r.x, r.yMax()})};
            const Rect bounds = BoundsOf(corners, 4);
            // Nested masks narrow each other: 0 to 100 within 50 to 150 leaves 50 to 100. A
            // rotated mask clips to its upright bounds.
            clip = clip ? clip->Intersection(bounds) : bounds;
        }
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            out.push_back({graphic, localToScreen, state, order, clip});
        }
        // Children follow their parent's graphics and are therefore drawn over them.
        for (Transform* child : object.transform().children()) self(self, child->gameObject(), state, clip);
    };
    std::optional<Rect> view;
    // A world-space canvas starts out clipped to its camera's area of the screen; others start
    // unclipped.
    if (canvas.isWorldSpace()) view = canvas.rootCanvas().renderCamera()->pixelRect();
    walk(walk, canvas.gameObject(), above, view);
}

std::vector<RaycastResult> UISystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> hits;
    auto canvases = CanvasesInDrawOrder();
    std::vector<Visit> visits;
    // Both loops run in reverse draw order, so the first hit is the topmost and Raycast can take
    // the front entry.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        visits.clear();
        Collect(**it, visits);
        for (auto v = visits.rbegin(); v != visits.rend(); ++v) {
            if (!v->graphic->raycastTarget() || !v->group.blocksRaycasts) continue;
            if (v->clip && !v->clip->Contains(screen)) continue;
            // A transform flattened to almost no area has no usable inverse, so its graphic can't
            // be hit.
            if (std::fabs(v->localToScreen.Determinant()) < 1e-12f) continue;
            Vector2 local = v->localToScreen.Inverse().MultiplyPoint(screen);
            if (!v->graphic->HitTest(local)) continue;
            RaycastResult hit;
            hit.gameObject = &v->graphic->gameObject();
            hit.graphic = v->graphic;
            hit.screenPosition = screen;
            hit.sortingOrder = v->sortingOrder;
            hits.push_back(hit);
        }
    }
    return hits;
}

RaycastResult UISystem::Raycast(Vector2 screen) const {
    auto hits = RaycastAll(screen);
    return hits.empty() ? RaycastResult{} : hits.front();
}

// Without a canvas the screen point is taken as a world point. On false, local is left untouched,
// and ScrollView and Slider then ignore the pointer event.
bool UISystem::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screen, Vector2& local) const {
    Canvas* canvas = CanvasOf(rect.gameObject());
    Vector2 world = canvas ? canvas->ScreenToWorld(screen) : screen;
    Affine2 toLocal = rect.transform().worldToLocalMatrix();
    if (std::fabs(rect.transform().localToWorldMatrix().Determinant()) < 1e-12f) return false;
    local = toLocal.MultiplyPoint(world);
    return true;
}

void UISystem::Draw(DrawList& list) {
    UpdateLayout();
    std::vector<Visit> visits;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        visits.clear();
        Collect(*canvas, visits);
        for (const Visit& v : visits) {
            const Affine2& m = v.localToScreen;
            // The length of (c, d) gives the scale independently of a rotation when scaling is
            // uniform: 0 and 2 give 2, and so do 1.2 and 1.6.
            UIDrawContext context{list,  m, v.group.alpha, v.sortingOrder, std::sqrt(m.c * m.c + m.d * m.d),
                                  v.clip};
            // Set for each visit, even when empty, so that one graphic's clip doesn't carry over
            // to the next.
            list.SetClip(v.clip);
            v.graphic->Draw(context);
        }
    }
    // Cleared so that whatever is added to the list afterwards isn't cut by the last graphic's
    // clip.
    list.SetClip(std::nullopt);
}

}  // namespace engine
