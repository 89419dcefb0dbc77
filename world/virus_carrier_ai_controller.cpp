/*
 * Steers a microbe around its team's virus on top of AIController. Start resolves the host, the
 * team and the pull kept in externalFactors[1]. Update then sets that pull's weight or the active
 * point according to who carries the virus, and SetVirusPointPosition supplies the bone used as
 * the delivery target. AddEnemy links carrier checks into an enemy's win factor nodes.
 */
#include "world/virus_carrier_ai_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "foundation/object_factor.h"
#include "microbe/injurable.h"
#include "microbe/item_point.h"
#include "microbe/microbe.h"
#include "microbe/microbe_detector.h"
#include "microbe/motion.h"
#include "microbe/team.h"
#include "world/ai_object_factor_methods.h"
#include "world/vc_team.h"
#include "world/virus.h"
#include "world/virus_host.h"

namespace Zorv::Microbes::Control::AI {

namespace {

using Methods = AiObjectFactorMethods;
using Mechanics::VirusCarrier::VirusHost;

// Looks for the Microbe on the same object as the base's Injurable; null when the base is gone or
// is no microbe.
Microbe* MicrobeOf(const engine::Ref<Mechanics::Injurable>& base) {
    const Mechanics::Injurable* health = base.Get();
    return health ? health->GetComponent<Microbe>() : nullptr;
}

}  // namespace

Mechanics::VirusCarrier::Virus* VirusCarrierAIController::Virus() const {
    const auto* team = myTeam.Get();
    return team ? team->virus.Get() : nullptr;
}

void VirusCarrierAIController::Start() {
    const Microbe* self = microbe.Get();
    // Host and team are looked up on the microbe's object, which may differ from the controller's
    // own; that one serves only when microbe is unset.
    const engine::GameObject& body = self ? self->gameObject() : gameObject();
    myHost = body.GetComponent<VirusHost>();
    // A team of another type casts to null; Virus() then returns null and Update does only the
    // base step.
    if (const auto* instance = body.GetComponent<Mechanics::Teams::TeamInstance>())
        myTeam = dynamic_cast<Mechanics::VirusCarrier::Teams::VCTeam*>(instance->Team());
    // Starts at zero weight, so nothing pulls until Update has measured the distance.
    auto pull = std::make_shared<TwoObjectsFactor>(nullptr, &transform(), 0.0f);
    if (auto* virus = Virus()) pull->obj = &virus->SelfTransform();
    externalFactors[1] = pull;

    const auto* team = myTeam.Get();
    engine::GameObject* zone = detector.Get();
    auto* seeing = zone ? zone->GetComponent<Items::MicrobeDetector>() : nullptr;
    if (!team || !seeing) return;
    for (Microbe* base : {MicrobeOf(team->myBase), MicrobeOf(team->enemyBase)}) {
        if (base) seeing->ignoreMicrobes.emplace_back(base);
    }
}

void VirusCarrierAIController::PointPullAtVirus(Mechanics::VirusCarrier::Virus& virus, float weight) {
    // The slot may be empty or hold another kind of factor; the cast then gives null and a new
    // pull takes the slot.
    auto pull = std::dynamic_pointer_cast<TwoObjectsFactor>(externalFactors[1]);
    if (!pull) {
        pull = std::make_shared<TwoObjectsFactor>(nullptr, nullptr, 0.0f);
        externalFactors[1] = pull;
    }
    pull->obj = &virus.SelfTransform();
    pull->obj2 = &transform();
    pull->factor = weight;
}

void VirusCarrierAIController::Update() {
    if (auto* virus = Virus()) {
        const VirusHost* carrier = virus->Hosted() ? virus->CurrentHost() : nullptr;
        // Carrying the virus itself, the microbe drops the pull and heads for delivery; the point
        // and target are set again on each Update, so a newly found bone takes effect.
        if (carrier && carrier == myHost.Get()) {
            if (externalFactors[1]) externalFactors[1]->factor = 0.0f;
            activePoint.point = virusItemPoint;
            activePoint.target = enemyBaseClosestPoint;
        } else if (carrier) {
            // Someone else carries it: the pull keeps following the virus but weighs nothing.
            PointPullAtVirus(*virus, 0.0f);
        } else {
            const float distance = engine::Vector2::Distance(
                engine::Vector2(virus->SelfTransform().position()), engine::Vector2(transform().position()));
            // The weight falls off linearly: 10 at distance 0, 7.5 at 25 units, 5 at 50. The clamp
            // keeps it at 0 beyond 100 instead of turning negative and pushing away.
            PointPullAtVirus(*virus,
                             (1.0f - std::clamp(distance / kVirusPullRange, 0.0f, 1.0f)) * kVirusPull);
        }
    }
    // Runs last so that the base step works with the pull and point chosen above.
    AIController::Update();
}

void VirusCarrierAIController::SetVirusPointPosition(Mechanics::VirusCarrier::Virus* virus) {
    if (!virus) return;
    const engine::Vector3 at = virus->SelfTransform().position();
    if (Items::ItemPoint* point = virusItemPoint.Get()) point->transform().SetPosition(at);
    const auto* team = myTeam.Get();
    const Mechanics::Injurable* base = team ? team->enemyBase.Get() : nullptr;
    const auto* baseBody = base ? base->GetComponent<::MicrobeMotion>() : nullptr;
    if (!baseBody) return;
    float distance = 0.0f;
    // When no bone is found, the previous closest point is kept.
    if (const auto bone = baseBody->GetClosestBone(at, distance)) enemyBaseClosestPoint = bone->transform();
}

std::shared_ptr<EnemyBrainArea> VirusCarrierAIController::AddEnemy(Microbe* enemy) {
    auto area = AIController::AddEnemy(enemy);
    if (!area) return area;
    const Microbe* self = microbe.Get();
    // myHost is filled by Start; an enemy added before that falls back to the microbe's own
    // component.
    VirusHost* own = myHost ? myHost.Get() : (self ? self->GetComponent<VirusHost>() : nullptr);
    n_virusHost = std::make_shared<RecordNode>(
        std::make_shared<ObjectFactor>(engine::Ref<engine::Object>(enemy->GetComponent<VirusHost>())));
    n_myVirusHost =
        std::make_shared<RecordNode>(std::make_shared<ObjectFactor>(engine::Ref<engine::Object>(own)));
    n_virusHostInfected = std::make_shared<SingleRecordNode>(n_virusHost, &Methods::IncreaseIfInfected);
    n_myVirusHostInfected = std::make_shared<SingleRecordNode>(n_myVirusHost, &Methods::IfInfected3IfNot1);
    // Chains the nodes: the distance factor and the enemy's infection node meet in Add, and that
    // result meets this microbe's infection node in DivideAndSaveFirst.
    n_affectEnemyInfected =
        std::make_shared<DoubleRecordNode>(area->n_winFactorByDistance, n_virusHostInfected, &Methods::Add);
    n_affectMeInfected = std::make_shared<DoubleRecordNode>(n_affectEnemyInfected, n_myVirusHostInfected,
                                                            &Methods::DivideAndSaveFirst);
    // Hooks the end of the chain into the revenge node, so the distance factor reaches it by way
    // of both infection checks.
    area->n_winFactorByRevenge->connected1 = n_affectMeInfected;
    return area;
}

}  // namespace Zorv::Microbes::Control::AI
