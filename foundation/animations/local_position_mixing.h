#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Animations {

// An endless wobble: the object drifts to random points around its parent, one after another.
class LocalPositionMixing : public engine::Component {
public:
    engine::Vector2 radiusBounds{0.0f, 1.0f};  // the range of the distance from the middle
    engine::Vector2 timeBounds{1.0f, 2.0f};    // the range of seconds per drift

    // The drift under way; others may retime it (a slippery surface changes its time scale).
    engine::Tween Tween() const { return tween; }
    void GoAnyWhere();

    // Enabling again carries on no chain: the first enable starts the one drift chain there is.
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween tween;
    bool everStarted = false;
    bool ending = false;
};

}  // namespace Animations
