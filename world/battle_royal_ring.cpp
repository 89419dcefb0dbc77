/*
 * Draws the shrinking death radius. Start keeps the radius and each transform's size as the
 * reference, and Update scales against them every frame, so the world's radius must be set before
 * Start runs.
 */
#include "world/battle_royal_ring.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "world/battle_royal_world.h"

namespace Zorv::World::Areas::BattleRoyal {

void BattleRoyalRing::Start() {
    const BattleRoyalWorld* world = battleRoyalWorld.Get();
    startRadius = world ? world->DeathRadius() : 0.0f;
    for (TransformSizeMultiplier& multiplier : transforms) {
        // Only the x scale is remembered as the starting size.
        if (const engine::Transform* scaled = multiplier.transform.Get())
            multiplier.initValue = scaled->localScale().x;
    }
}

void BattleRoyalRing::Update() {
    const BattleRoyalWorld* world = battleRoyalWorld.Get();
    if (!world) return;
    // The radius goes on below zero; a negative size would draw the ring growing back.
    const float radius = std::max(world->DeathRadius(), 0.0f);
    for (const engine::Ref<engine::ParticleSystem>& particles : particleRadiusConfig) {
        if (engine::ParticleSystem* system = particles.Get()) system->shapeRadius = radius;
    }
    // Starting at 80 and now at 20 gives 0.25. A start of zero cannot be divided by, so it gives
    // 0.
    const float multiplier = startRadius > 0.0f ? radius / startRadius : 0.0f;
    for (TransformSizeMultiplier& scaled : transforms) scaled.SetMultiplier(multiplier);
}

}  // namespace Zorv::World::Areas::BattleRoyal
