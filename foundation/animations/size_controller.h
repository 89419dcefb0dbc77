#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Animations {

// Shrinks its object to nothing and grows it back to the size it had on its first frame.
class SizeController : public engine::Component {
public:
    void Collapse(float duration);
    void UnCollapse(float duration);

    void Start() override;

private:
    // The size is taken on the first frame, or by whichever call comes before it.
    void RememberSize();
    void ScaleTo(engine::Vector3 scale, float duration);

    engine::Vector3 defaultSize = engine::Vector3::one();
    bool remembered = false;
    engine::Tween tween;
};

}  // namespace Animations
