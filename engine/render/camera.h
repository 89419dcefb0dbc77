#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

// An orthographic camera looking down the depth axis. Its position and rotation come
// from its transform (scale is ignored); orthographicSize is half the view's height in
// world units and the aspect follows its pixel rectangle on the screen.
// Screen points are pixels from the bottom-left, y up; viewport points run 0..1 over
// the camera's rectangle; z of a screen point is the distance in depth from the camera.
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera tagged "MainCamera" in an active object, or null.
    static Camera* main();
    static std::vector<Camera*> allCameras();  // enabled ones, in draw order

    float orthographicSize() const { return orthographicSize_; }
    // Non-finite values are ignored; conversions treat sizes below 1e-5 as 1e-5.
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    // Cameras draw in increasing depth.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // The normalised rectangle of the screen this camera draws into.
    Rect rect() const { return rect_; }
    void SetRect(Rect r);

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // World (x, y) to screen pixels as one affine map, and the world area in view.
    Affine2 worldToScreenMatrix() const;
    Rect worldViewBounds() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 ViewSize() const;  // world units
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    float depth_ = 0.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
