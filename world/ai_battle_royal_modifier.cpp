/*
 * Draws an AI controller to the centre of a battle royale world by way of one shared weight
 * record. Start puts that record into slot 0 of the controller's external factors; Update then
 * changes only its weight, so the target set on the first frame stays. The controller reads the
 * record each time it sums its steering.
 */
#include "world/ai_battle_royal_modifier.h"

#include <cmath>
#include <memory>

#include "engine/core/transform.h"
#include "world/ai_controller.h"
#include "world/battle_royal_world.h"

namespace Zorv::Microbes::Control::AI {

void AIBattleRoyalModifier::Start() {
    if (auto* world = battleRoyalWorld.Get()) StartPull(world->Centre(), world->DeathRadius());
}

void AIBattleRoyalModifier::Update() {
    if (auto* world = battleRoyalWorld.Get()) FollowPull(world->Centre(), world->DeathRadius());
}

bool AIBattleRoyalModifier::WeightAt(const engine::Transform& centre, float deathRadius, float& ratio,
                                     float& weight) const {
    const AIController* pulled = controller.Get();
    // The closing ring reaches a radius of 0: the weight would be infinite or NaN.
    if (!pulled || !(deathRadius > 0.0f)) return false;
    const float distance = engine::Vector2::Distance(engine::Vector2(pulled->transform().position()),
                                                     engine::Vector2(centre.position()));
    ratio = distance / deathRadius;
    // Linear in the ratio: -90 at the centre, 30 at 1.2 times the radius.
    weight = 100.0f * ratio - 100.0f * kPullStart;
    return std::isfinite(weight);
}

void AIBattleRoyalModifier::StartPull(engine::Transform& centre, float deathRadius) {
    AIController* pulled = controller.Get();
    if (!pulled) return;
    float ratio = 0.0f;
    float weight = factor;
    // The result is not checked: with a radius of 0, weight keeps the previous factor and the
    // record is still made.
    WeightAt(centre, deathRadius, ratio, weight);
    pulled->externalFactors[0] = std::make_shared<ObjectFactor>(&centre, weight);
    factor = weight;
}

void AIBattleRoyalModifier::FollowPull(const engine::Transform& centre, float deathRadius) {
    float ratio = 0.0f;
    float weight = 0.0f;
    // Coming back from 1.2 to 1.0 of the radius lowers the weight from 30 to 10; at 0.9 or less
    // nothing is written and the last weight stays.
    if (WeightAt(centre, deathRadius, ratio, weight) && ratio > kPullStart) Write(weight);
}

void AIBattleRoyalModifier::Write(float weight) {
    factor = weight;
    if (AIController* pulled = controller.Get()) {
        if (auto& entry = pulled->externalFactors[0]) entry->factor = weight;
    }
}

}  // namespace Zorv::Microbes::Control::AI
