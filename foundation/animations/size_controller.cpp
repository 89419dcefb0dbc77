/*
 * Tweens the object's scale to zero and back, replacing the running tween each time.
 */
#include "foundation/animations/size_controller.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

namespace Animations {

void SizeController::Start() {
    RememberSize();
}

void SizeController::RememberSize() {
    // Only the first call may read the scale: a later one, mid-collapse, would take a shrunken
    // size as the default.
    if (remembered) return;
    remembered = true;
    defaultSize = transform().localScale();
}

void SizeController::Collapse(float duration) {
    RememberSize();
    ScaleTo(engine::Vector3::zero(), duration);
}

void SizeController::UnCollapse(float duration) {
    RememberSize();
    ScaleTo(defaultSize, duration);
}

void SizeController::ScaleTo(engine::Vector3 scale, float duration) {
    tween.Kill();
    tween = engine::DOScale(transform(), scale, duration);
}

}  // namespace Animations
