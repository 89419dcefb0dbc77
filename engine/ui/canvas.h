#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // UI world coordinates are screen pixels; drawn over every camera
    ScreenSpaceCamera,   // the canvas covers a camera's view, in that camera's world coordinates
    WorldSpace,          // placed and sized by its content in world units, seen through a camera
};

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is fitted to the screen
};

// A UI root. A screen-space root canvas sizes and places its own RectTransform to cover
// the screen (or its camera's view) every frame, scaled as its scale mode says; a world-space
// one keeps the place and size it is given and is drawn through its world camera (the main
// camera unless one is set), clipped to that camera's rectangle. Canvases draw over the world,
// world-space ones first, each group in increasing sortingOrder (then creation order), and
// the same order, reversed, decides which one a pointer hits. A canvas under another canvas
// is part of it, unless it overrides sorting: then it draws and takes pointers at its own order.
class Canvas : public Component {
public:
    Canvas();

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);
    // 0 fits the width, 1 the height, in between blends them (logarithmically).
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
    // The constant mode's scale; in the other mode, the scale in use.
    float scaleFactor() const;
    void SetScaleFactor(float s);

    bool isRootCanvas() const;
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    // Whether it draws as its own entry (a root canvas, or one that overrides sorting).
    bool drawsOnItsOwn() const { return isRootCanvas() || overrideSorting_; }
    // The canvas's effective camera: the world camera in camera mode, that or the main camera
    // in world space, else null.
    Camera* renderCamera() const;
    // Whether its root canvas is in world space.
    bool isWorldSpace() const { return rootCanvas().renderMode_ == CanvasRenderMode::WorldSpace; }
    // A world-space canvas without a camera to be seen through is neither drawn nor hit.
    bool isVisible() const { return !isWorldSpace() || rootCanvasCamera(); }
    // UI world coordinates to screen pixels.
    Affine2 worldToScreen() const;
    // Screen pixels to UI world coordinates.
    Vector2 ScreenToWorld(Vector2 screen) const;

    // Sizes and places a screen-space root canvas for the current screen.
    void UpdateRoot();

    void OnEnable() override;
    void OnDisable() override;

private:
    Rect ScreenArea() const;
    Camera* rootCanvasCamera() const;  // the pixels this canvas covers
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace engine
