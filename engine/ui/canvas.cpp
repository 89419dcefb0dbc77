/*
 * Works out which canvas heads a hierarchy, which camera it is seen through and how large a canvas
 * unit is, then fits a screen-space root to that. UpdateRoot combines ScreenArea, scaleFactor and
 * renderCamera; the coordinate conversions use the root's camera, so nested canvases share its
 * mapping. Canvases register with the UI system while enabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas::Canvas() {
    RectTransform::Of(gameObject());
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
}

void Canvas::SetReferenceResolution(Vector2 r) {
    // Only positive, finite sizes are kept, because scaleFactor divides by them and takes a
    // logarithm; other values leave the old size in place.
    if (r.x > 0.0f && r.y > 0.0f && std::isfinite(r.x) && std::isfinite(r.y)) referenceResolution_ = r;
}

void Canvas::SetScaleFactor(float s) {
    if (s > 0.0f && std::isfinite(s)) constantScale_ = s;
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    return !parent || !CanvasOf(parent->gameObject());
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            // The walk goes upward and a later match overwrites an earlier one, so the topmost
            // enabled canvas wins; with none above, the canvas is its own root.
            if (c->enabled()) root = c;
        }
    }
    return *root;
}

Canvas& Canvas::rootCanvas() {
    return const_cast<Canvas&>(std::as_const(*this).rootCanvas());
}

Camera* Canvas::renderCamera() const {
    if (renderMode_ == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = worldCamera_.Get();
    if (camera && camera->isActiveAndEnabled()) return camera;
    // In camera mode a missing or inactive camera gives null, and ScreenArea then falls back to
    // the whole screen.
    return renderMode_ == CanvasRenderMode::WorldSpace ? Camera::main() : nullptr;
}

Camera* Canvas::rootCanvasCamera() const {
    return rootCanvas().renderCamera();
}

Rect Canvas::ScreenArea() const {
    if (Camera* camera = renderCamera()) return camera->pixelRect();
    Vector2Int screen = Screen::size();
    return {0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    Rect area = ScreenArea();
    if (area.width <= 0.0f || area.height <= 0.0f) return 1.0f;
    float logWidth = std::log2(area.width / referenceResolution_.x);
    float logHeight = std::log2(area.height / referenceResolution_.y);
    // Blending logarithms makes doubling and halving weigh the same. A 1600x600 area against
    // 800x600 gives logs 1 and 0, so match 0 yields 2, match 1 yields 1 and match 0.5 yields about
    // 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

Affine2 Canvas::worldToScreen() const {
    Camera* camera = rootCanvasCamera();
    return camera ? camera->worldToScreenMatrix() : Affine2{};
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
    Camera* camera = rootCanvasCamera();
    return camera ? Vector2(camera->ScreenToWorldPoint(screen)) : screen;
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas() || renderMode_ == CanvasRenderMode::WorldSpace) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    // The position set below is the centre of the area, so the pivot has to be the centre too.
    if (rt.pivot() != Vector2{0.5f, 0.5f}) rt.SetPivot({0.5f, 0.5f});
    float scale = scaleFactor();
    Rect area = ScreenArea();
    Transform& t = transform();
    Vector3 position = t.position();
    float rotation = 0.0f;
    float worldScale = scale;
    Vector2 center = area.center();
    if (Camera* camera = renderCamera()) {
        center = camera->ScreenToWorldPoint(center);
        rotation = camera->transform().rotation();
        // Turns pixels per canvas unit into world units: scale 2 at 100 pixels per unit gives
        // 0.02.
        worldScale = scale / camera->pixelsPerUnit();
    }
    if (position.x != center.x || position.y != center.y) t.SetPosition({center.x, center.y, position.z});
    if (t.rotation() != rotation) t.SetRotation(rotation);
    Vector3 s = t.lossyScale();
    if (s.x != worldScale || s.y != worldScale) t.SetLocalScale({worldScale, worldScale, 1.0f});
    // Dividing by the scale cancels it again: 1600 pixels at scale 2 make a rectangle 800 units
    // wide.
    rt.SetSizeDelta({area.width / scale, area.height / scale});
}

void Canvas::OnEnable() {
    Runtime::Current().GetSystem<UISystem>().Register(*this);
}

void Canvas::OnDisable() {
    if (auto* system = Runtime::Current().FindSystem<UISystem>()) system->Unregister(*this);
}

}  // namespace engine
