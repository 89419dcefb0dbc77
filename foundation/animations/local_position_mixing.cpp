/*
 * Chains random local moves, each one's completion starting the next, until disabling ends the
 * chain.
 */
#include "foundation/animations/local_position_mixing.h"

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/vector2_extensions.h"

namespace Animations {

using Extensions::Engine::Vector2Extensions;

void LocalPositionMixing::GoAnyWhere() {
    // OnDisable completes the tween, which calls back here; the ending flag stops that call from
    // starting another move.
    if (ending || !isActiveAndEnabled()) return;
    // The circle point is scaled by the drawn radius, so the target lies no further out than that.
    const engine::Vector2 point =
        engine::Random::insideUnitCircle() * Vector2Extensions::RandomInRange(radiusBounds);
    const float seconds = Vector2Extensions::RandomInRange(timeBounds);
    everStarted = true;
    engine::Ref<LocalPositionMixing> self(this);
    // A call from outside during a drift replaces it, so two chains do not pull at the object.
    tween.Kill();
    tween = engine::DOLocalMove(transform(), {point.x, point.y, 0.0f}, seconds)
                .SetEase(engine::Ease::InOutSine)
                .OnComplete([self] {
                    if (LocalPositionMixing* live = self.Get()) live->GoAnyWhere();
                });
}

void LocalPositionMixing::OnEnable() {
    if (!everStarted) GoAnyWhere();
}

void LocalPositionMixing::OnDisable() {
    // Completing it lands the object on its target; the completion then starts no next drift.
    ending = true;
    tween.Complete();
    ending = false;
}

}  // namespace Animations
