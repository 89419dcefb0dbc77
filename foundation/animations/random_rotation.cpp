/*
 * Turns the object by random relative angles without end, each tween's completion starting the
 * next.
 */
#include "foundation/animations/random_rotation.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/vector2_extensions.h"

namespace Animations {

using Extensions::Engine::Vector2Extensions;

void RandomRotation::Start() {
    CreateRotation();
}

void RandomRotation::CreateRotation() {
    const float angle = Vector2Extensions::RandomInRange(rotationBounds);
    const float seconds = Vector2Extensions::RandomInRange(timeBounds);
    engine::Ref<RandomRotation> self(this);
    tween.Kill();
    // The angle is added to the current rotation: from 20 degrees a draw of -30 ends at -10, so
    // successive turns can add up beyond rotationBounds.
    tween = engine::DOLocalRotate(transform(), angle, seconds, engine::RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([self] {
                    if (RandomRotation* live = self.Get()) live->CreateRotation();
                });
}

}  // namespace Animations
