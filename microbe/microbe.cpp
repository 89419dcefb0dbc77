/*
 * Holds the shared editing reference, the starting influence multiplier and the restart of the HP
 * watch.
 */
#include "microbe/microbe.h"

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"

namespace Zorv::Microbes {

engine::Ref<Microbe> Microbe::editing;

Microbe::Microbe() : healthInfluenceMultiplier(1.0f) {
    healthInfluenceMultiplier.tags = {"HealthInfluenceMultiplier"};
}

void Microbe::RestartHPChecking() {
    static constexpr const char* kWatch = "HPChecking";
    // Stopped before the checks, so an editable or inactive microbe is left with no watch running.
    StopCoroutine(kWatch);
    if (editable || !gameObject().activeInHierarchy()) return;
    const engine::MethodTable* table = Methods();
    if (table && table->FindRoutine(kWatch)) StartCoroutine(kWatch);
}

}  // namespace Zorv::Microbes
