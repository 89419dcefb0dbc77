/*
 * Resets the lights to offColor, then starts one delayed colour tween for each light that is to
 * come on.
 */
#include "foundation/animations/light_on_sequence.h"

#include <algorithm>

#include "engine/tween/property_tweens.h"
#include "engine/ui/image.h"

namespace Animations {

void LightOnSequence::Start() {
    if (autoAppear) On();
}

void LightOnSequence::On() {
    On(static_cast<int>(lights.size()));
}

void LightOnSequence::On(int count) {
    // Tweens from an earlier call would go on recolouring lights after the reset below.
    for (engine::Tween& tween : tweens) tween.Kill();
    tweens.clear();
    for (const engine::Ref<engine::Image>& light : lights) {
        if (engine::Image* image = light.Get()) image->SetColor(offColor);
    }
    // With five lights, a count of 8 becomes 5 and -2 becomes 0, which leaves all dark.
    const size_t lit = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(lights.size())));
    for (size_t i = 0; i < lit; ++i) {
        engine::Image* image = lights[i].Get();
        if (!image) continue;
        const float start = delay + static_cast<float>(i) * timeSpace;
        tweens.push_back(engine::DOColor(*image, onColor, duration).SetDelay(start));
    }
}

}  // namespace Animations
