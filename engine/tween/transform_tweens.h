#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

enum class RotateMode {
    Fast,           // the shortest way round to the end angle
    FastBeyond360,  // straight to the end angle as given, whole turns included
};

// Tweens of a transform; the transform is their target (Tweens::Kill(transform) stops them).
Tween DOMove(Transform& transform, Vector3 to, float duration);
Tween DOMoveX(Transform& transform, float x, float duration);
Tween DOMoveY(Transform& transform, float y, float duration);
Tween DOLocalMove(Transform& transform, Vector3 to, float duration);
Tween DOScale(Transform& transform, Vector3 to, float duration);
Tween DOScale(Transform& transform, float uniform, float duration);
// The angle about the depth axis in degrees; the x and y Euler angles stay. A relative
// rotation (SetRelative) turns by exactly the given angle, past 360 as well.
Tween DORotate(Transform& transform, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, float z, float duration, RotateMode mode = RotateMode::Fast);
// Additive moves by an offset: several on one transform add up, and other writes to the
// position in between are kept.
Tween DOBlendableMoveBy(Transform& transform, Vector3 by, float duration);
Tween DOBlendableLocalMoveBy(Transform& transform, Vector3 by, float duration);
// Along straight segments from the position at the start through the world waypoints,
// at constant speed.
Tween DOPath(Transform& transform, std::vector<Vector3> waypoints, float duration);

}  // namespace engine
