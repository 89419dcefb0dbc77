/*
 * Draws one status effect: InitInfluence sets the picture and colour once, then Update refreshes
 * the fill and removes the icon when the effect is gone.
 */
#include "world/influence_state_icon.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "microbe/influence.h"

namespace Zorv::UI {

void StateIcon::DestroySelf() {
    // Lets this be called again without destroying the object twice.
    if (destroyed) return;
    destroyed = true;
    engine::Destroy(&gameObject());
}

void InfluenceStateIcon::InitInfluence(Zorv::Mechanics::Influences::Influence* shown) {
    influence = shown;
    const auto* data = shown ? shown->Data().get() : nullptr;
    if (engine::Image* image = icon.Get(); image && data) image->SetSprite(data->icon);
    if (engine::Image* sector = sectorCompleted.Get()) {
        // Missing data counts as not good, so the sector turns red.
        const bool good = data && data->isGood;
        sector->SetColor(good ? engine::Color{0.47f, 0.76f, 0.15f, 1.0f}
                              : engine::Color{0.66f, 0.15f, 0.15f, 1.0f});
    }
}

void InfluenceStateIcon::Update() {
    Zorv::Mechanics::Influences::Influence* shown = influence.Get();
    if (!shown) {
        DestroySelf();
        return;
    }
    const auto* data = shown->Data().get();
    // With 3 left of 12 the fill is 0.25. Missing data or a duration of 0 gives an empty sector
    // instead of a division by zero.
    const float duration = data ? data->time.Value() : 0.0f;
    if (engine::Image* sector = sectorCompleted.Get())
        sector->SetFillAmount(duration > 0.0f ? shown->time / duration : 0.0f);
}

}  // namespace Zorv::UI
