/*
 * Each late frame eases the camera's size and then fits this object's scale to it; during a replay
 * a tween drives the size instead, while the scaling goes on.
 */
#include "foundation/camera_controller.h"

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/tween/property_tweens.h"

namespace Mechanics {

void CameraController::LateUpdate() {
    engine::Camera* view = camera.Get();
    if (!view) return;
    if (!lockFOVControl()) {
        view->SetOrthographicSize(
            engine::Mathf::Lerp(view->orthographicSize(), orthographicSize, engine::Time::deltaTime()));
    }
    // A size of 15 gives a scale of 1.5.
    float s = view->orthographicSize() / 10.0f;
    transform().SetLocalScale({s, s, 1.0f});
}

void CameraController::FromFieldOfView(float initFieldOfView) {
    StopCoroutine(replay);
    replay = StartCoroutine(ReplayZoom(initFieldOfView));
}

engine::Routine CameraController::ReplayZoom(float initFieldOfView) {
    // The routine's frame is freed when the replay ends, however it ends, and its zoom with it.
    struct EndsWithReplay {
        engine::Tween& zoom;
        ~EndsWithReplay() { zoom.Kill(); }
    } zoomGuard{zoom};
    co_await engine::WaitForSeconds(delay);
    if (engine::Camera* view = camera.Get()) {
        view->SetOrthographicSize(initFieldOfView);
        zoom = engine::DOOrthoSize(*view, orthographicSize, animationTime);
    }
    // This wait keeps the routine, and with it the guard and the lock, alive while the zoom plays;
    // without it the zoom would be killed at once.
    co_await engine::WaitForSeconds(animationTime);
}

}  // namespace Mechanics
