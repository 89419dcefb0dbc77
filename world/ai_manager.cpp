/*
 * Registers spawned AI controllers and switches them off and on as a group. A controller enters
 * through AddFromSpawn, which subscribes to its microbe's death and destruction and then runs the
 * setups in force on it. Those events lead to Remove, which undoes both the subscription and the
 * listing. The lists hold references that may go empty, so each use checks them.
 */
#include "world/ai_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "microbe/microbe.h"
#include "world/ai_controller.h"

namespace Zorv::Microbes::Control::AI {

namespace {

// Drops the controller and every entry whose controller no longer exists.
void Drop(std::vector<engine::Ref<AIController>>& list, const AIController* controller) {
    std::erase_if(list, [&](const engine::Ref<AIController>& entry) {
        const AIController* listed = entry.Get();
        return !listed || listed == controller;
    });
}

bool Lists(const std::vector<engine::Ref<AIController>>& list, const AIController* controller) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<AIController>& entry) { return entry.Get() == controller; });
}

// Falls back to a component lookup when the controller's own microbe field is still unset.
Microbe* MicrobeOf(AIController& controller) {
    if (Microbe* microbe = controller.microbe.Get()) return microbe;
    return controller.GetComponent<Microbe>();
}

}  // namespace

void AIManager::AddFromSpawn(engine::GameObject* obj, std::string /*key*/) {
    AIController* controller = obj ? obj->GetComponent<AIController>() : nullptr;
    // A controller spawned again while listed is ignored, so Remove is not subscribed twice.
    if (!controller || Lists(controllers, controller)) return;
    controllers.emplace_back(controller);
    if (Microbe* microbe = MicrobeOf(*controller)) Listen(*microbe);
    for (AISetup setup : currentAISetups) (this->*setup)(controller);
}

void AIManager::Remove(Microbe* microbe) {
    if (!microbe) return;
    StopListening(*microbe);
    AIController* controller = microbe->GetComponent<AIController>();
    // With no controller on the microbe, Drop removes only entries whose controller is gone.
    Drop(controllers, controller);
    Drop(disabledControllers, controller);
}

void AIManager::DisableAI(AIController* controller) {
    if (!controller) return;
    controller->SetEnabled(false);
    // Listed once however often it is disabled, so EnableAllAI wakes it once.
    if (!Lists(disabledControllers, controller)) disabledControllers.emplace_back(controller);
}

void AIManager::DisableAllAI() {
    // Over a copy: disabling a controller may reach back into the lists.
    const auto listed = controllers;
    for (const auto& controller : listed) DisableAI(controller.Get());
    // Added even when no controller is listed, so that later arrivals are switched off too.
    currentAISetups.push_back(&AIManager::DisableAI);
}

void AIManager::EnableAllAI() {
    // Erases a single entry. After two DisableAllAI calls, one EnableAllAI wakes the sleeping
    // controllers, yet newcomers are still disabled until a second.
    auto found = std::find(currentAISetups.begin(), currentAISetups.end(), &AIManager::DisableAI);
    if (found != currentAISetups.end()) currentAISetups.erase(found);
    // Emptied before the waking starts, so a controller that is disabled again during the loop
    // lands in the fresh list and stays there.
    const auto sleeping = std::exchange(disabledControllers, {});
    for (const auto& controller : sleeping) {
        if (AIController* live = controller.Get()) live->SetEnabled(true);
    }
}

void AIManager::OnDestroy() {
    // heard holds the microbes not yet passed to Remove, the ones whose events still point at this
    // manager.
    for (const auto& microbe : heard) {
        if (Microbe* live = microbe.Get()) {
            live->OnDeathEvent.RemoveListener(this, &AIManager::Remove);
            live->OnDestroyEvent.RemoveListener(this, &AIManager::Remove);
        }
    }
    heard.clear();
}

void AIManager::Listen(Microbe& microbe) {
    microbe.OnDeathEvent.AddListener(this, &AIManager::Remove);
    microbe.OnDestroyEvent.AddListener(this, &AIManager::Remove);
    heard.emplace_back(&microbe);
}

void AIManager::StopListening(Microbe& microbe) {
    microbe.OnDeathEvent.RemoveListener(this, &AIManager::Remove);
    microbe.OnDestroyEvent.RemoveListener(this, &AIManager::Remove);
    // Also clears out entries whose microbe no longer exists.
    std::erase_if(heard, [&](const engine::Ref<Microbe>& entry) {
        const Microbe* live = entry.Get();
        return !live || live == &microbe;
    });
}

}  // namespace Zorv::Microbes::Control::AI
