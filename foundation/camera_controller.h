#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Camera;
}

namespace Mechanics {

// Eases the orthographic camera toward a target size and scales its own object with the
// camera (scale 1 at size 10), so decorations under it keep their size on screen.
class CameraController : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    float animationTime = 1.0f;  // seconds of a replayed zoom
    float delay = 0.1f;          // seconds before a replayed zoom
    float orthographicSize = 10.0f;

    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }

    // Holds the camera, then zooms it from the given size to the target; a new replay
    // replaces one still running.
    void FromFieldOfView(float initFieldOfView);

    void LateUpdate() override;

private:
    engine::Routine ReplayZoom(float initFieldOfView);

    // The lock is held exactly while a replay runs, so a replay cut short (its object
    // switched off) cannot leave the easing suspended.
    bool lockFOVControl() const { return replay.IsRunning(); }

    engine::RoutineHandle replay;
    engine::Tween zoom;  // the replay's; it ends with the replay
};

}  // namespace Mechanics
