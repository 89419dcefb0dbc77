/*
 * Converts points between world, viewport and screen space for an orthographic camera, and keeps
 * the camera registered with the RenderSystem while it is enabled. Viewport space is the middle
 * step: world to screen and back are each built from two conversions through it. All of them
 * derive from the transform, the orthographic size and the pixel rectangle, read afresh on each
 * call, so a moved camera or resized screen needs no update. The static lookups search the
 * registered cameras and cope with having no runtime.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace engine {

namespace {
// Keeps the view's height above zero, as the conversions divide by it.
constexpr float kMinSize = 1e-5f;

// Positive angles turn counter-clockwise: (1, 0) by 90 degrees becomes about (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

Camera* Camera::main() {
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
    if (!system) return nullptr;
    // This goes by the system's registration list, not by draw order, so depth does not decide
    // between several tagged cameras.
    for (Camera* camera : system->registeredCameras()) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    Runtime* runtime = Runtime::TryCurrent();
    RenderSystem* system = runtime ? runtime->FindSystem<RenderSystem>() : nullptr;
    return system ? system->CamerasInDrawOrder() : std::vector<Camera*>{};
}

void Camera::SetOrthographicSize(float size) {
    if (std::isfinite(size)) orthographicSize_ = size;
}

void Camera::SetRect(Rect r) {
    float x = Mathf::Clamp01(r.x);
    float y = Mathf::Clamp01(r.y);
    // Size is limited to what remains beyond the corner: x 0.75 with width 0.5 gives width 0.25.
    // The rectangle therefore never leaves the screen.
    rect_ = {x, y, Mathf::Clamp(r.width, 0.0f, 1.0f - x), Mathf::Clamp(r.height, 0.0f, 1.0f - y)};
}

Rect Camera::pixelRect() const {
    Vector2Int screen = Screen::size();
    auto w = static_cast<float>(screen.x);
    auto h = static_cast<float>(screen.y);
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rectangle without height, such as that of a zero-sized screen, counts as square to avoid
    // dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::ViewSize() const {
    // The size is half the height: 5 gives 10 units, and on a 1920 by 1080 rectangle a width of
    // about 17.8.
    float h = 2.0f * std::max(orthographicSize_, kMinSize);
    return {h * aspect(), h};
}

float Camera::pixelsPerUnit() const {
    return pixelRect().height / ViewSize().y;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 eye = transform().position();
    // Moves the eye to the origin first, then turns by the negative angle; the other order would
    // rotate about the world's origin. ViewportToWorldPoint undoes these steps in reverse.
    Vector2 local = Rotate(Vector2{world.x - eye.x, world.y - eye.y}, -transform().rotation());
    Vector2 view = ViewSize();
    return {local.x / view.x + 0.5f, local.y / view.y + 0.5f, world.z - eye.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 eye = transform().position();
    Vector2 view = ViewSize();
    Vector2 local{(viewport.x - 0.5f) * view.x, (viewport.y - 0.5f) * view.y};
    Vector2 world = Vector2{eye.x, eye.y} + Rotate(local, transform().rotation());
    return {world.x, world.y, eye.z + viewport.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = pixelRect();
    // An empty rectangle divides by 1, which keeps the result finite.
    float w = r.width > 0.0f ? r.width : 1.0f;
    float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Affine2 Camera::worldToScreenMatrix() const {
    Vector3 eye = transform().position();
    Rect r = pixelRect();
    Vector2 view = ViewSize();
    Affine2 toEye = Affine2::TRS({-eye.x, -eye.y}, 0.0f, {1.0f, 1.0f});
    Affine2 unrotate = Affine2::TRS({}, -transform().rotation(), {1.0f, 1.0f});
    Affine2 toPixels = Affine2::TRS(r.center(), 0.0f, {r.width / view.x, r.height / view.y});
    // The rightmost map applies first: shift to the eye, undo the rotation, then scale and move to
    // the rectangle's centre. This must agree with WorldToScreenPoint for x and y.
    return toPixels * unrotate * toEye;
}

Rect Camera::worldViewBounds() const {
    Vector2 corners[4];
    const Vector3 viewport[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // All four corners are needed because a rotated view's bounds exceed the view: a 10 by 10 view
    // turned 45 degrees has bounds about 14.1 wide.
    for (int i = 0; i < 4; ++i) corners[i] = ViewportToWorldPoint(viewport[i]);
    return BoundsOf(corners, 4);
}

void Camera::OnEnable() {
    Runtime::Current().GetSystem<RenderSystem>().Register(*this);
}

void Camera::OnDisable() {
    // The system is looked up rather than required, so disabling still works when it is not there.
    if (auto* system = Runtime::Current().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace engine
