#include "content/enemy_ai.h"

#include <memory>

#include "content/physics_layers.h"
#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "foundation/object_factor.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/microbe_detector.h"
#include "world/ai_controller.h"
#include "world/downgrade_deciding.h"
#include "world/preset_agression_point.h"

namespace content {

using Zorv::Microbes::Control::AI::AIController;

namespace {

Zorv::Microbes::Items::MicrobeDetector& BuildDetector(Zorv::Microbes::Microbe& microbe, float radius) {
    engine::GameObject& zone = engine::GameObject::Create("Detector", &microbe.transform());
    PutOnLayer(zone, kDetectorLayer);
    auto& trigger = zone.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(radius);
    trigger.SetIsTrigger(true);
    auto& detector = zone.AddComponent<Zorv::Microbes::Items::MicrobeDetector>();
    // Not on an item, so it has no owner to leave out by itself.
    detector.ignoreMicrobes.emplace_back(&microbe);
    return detector;
}

AIController& MakePlainController(engine::GameObject& object) {
    return object.AddComponent<AIController>();
}

}  // namespace

AIController& AddEnemyAI(Zorv::Microbes::Microbe& microbe, const EnemyAISpec& ai) {
    return AddEnemyAI(microbe, ai, &MakePlainController);
}

AIController& AddEnemyAI(Zorv::Microbes::Microbe& microbe, const EnemyAISpec& ai, MakeAIController make) {
    engine::BuildScope scope;  // wired before it wakes, so the detector waits for the brain
    Zorv::Microbes::Items::MicrobeDetector& detector = BuildDetector(microbe, ai.detectorRadius);
    // The modifiers wake first, so their values reach the brain.
    auto& slower = microbe.gameObject().AddComponent<Zorv::Microbes::Control::AI::DowngradeDeciding>();
    slower.levelManager = microbe.levelManager;
    slower.maxLevel = ai.beginnerMaxLevel;
    slower.multiplierRange = ai.beginnerSlowdown;
    auto& reluctant = microbe.gameObject().AddComponent<Zorv::Microbes::Control::AI::PresetAgressionPoint>();
    reluctant.chance = ai.reluctantChance;
    reluctant.value = ai.reluctantAggresionPoint;
    AIController& controller = make(microbe.gameObject());
    controller.microbe = &microbe;
    controller.motion = microbe.motion;
    controller.detector = &detector.gameObject();
    controller.maxProvocativeDistance = ai.maxProvocativeDistance;
    controller.frightPoint = ai.frightPoint;
    controller.fearFactor = ai.fearFactor;
    controller.greed = ai.greed;
    controller.aggresionPoint = ai.aggresionPoint;
    controller.idleSearchTime = ai.idleSearchTime;
    controller.decidePeriod = ai.decidePeriod;
    // The battle-royale zone and the virus pull through these; in this match neither does.
    controller.externalFactors = {std::make_shared<ObjectFactor>(), std::make_shared<ObjectFactor>()};
    detector.OnDetected.AddListener(&controller, &AIController::OnDetectedMicrobe);
    detector.OnLost.AddListener(&controller, &AIController::OnLostMicrobe);
    // A dead body neither hunts nor flees; HP coming back brings its mind back. Only a revival
    // does: a hit on a living body leaves a mind the AI manager switched off alone. HP changes
    // every frame while it regenerates, so the revival listener is muted while the body lives:
    // it hears HP only from a death until the revival it is waiting for.
    engine::Ref<AIController> mind = &controller;
    engine::Ref<Zorv::Mechanics::Injurable> health = microbe.mainInjuring;
    auto revival = std::make_shared<engine::ListenerId>(0);
    if (auto* hp = health.Get()) {
        *revival =
            hp->OnHPChanged.AddListener([mind, health, revival, body = engine::Ref(&microbe)](float value) {
                if (!mind || !body || !body->IsAlive() || !(value > 0.0f)) return;
                mind->SetEnabled(true);
                if (auto* live = health.Get()) live->OnHPChanged.SetMuted(*revival, true);
            });
        hp->OnHPChanged.SetMuted(*revival, true);
    }
    microbe.OnDeathEvent.AddListener([mind, health, revival](Zorv::Microbes::Microbe*) {
        if (mind) mind->SetEnabled(false);
        if (auto* hp = health.Get()) hp->OnHPChanged.SetMuted(*revival, false);
    });
    return controller;
}

}  // namespace content
