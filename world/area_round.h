#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "world/area_world.h"

namespace engine {
class Transform;
}

namespace Zorv::World::Areas::Round {

// A world centred on a target with a death radius: content starts inside the death circle
// and later arrives on a fixed spawn ring; every 2 seconds whatever lies beyond the death
// radius (plus its margin) is in the dead zone and is dealt with.
class AreaRound : public AreaWorld {
public:
    static constexpr float kSweepPeriod = 2.0f;

    engine::Ref<engine::Transform> target;  // the centre; the world's own position without one
    engine::Vector2 spawnRingRadius;        // inner and outer radius of the spawn ring

    float DeathRadius() const { return deathRadius; }
    // The transform the rings are centred on: the target, or the world itself without one.
    engine::Transform& Centre();
    // The radius the scene starts with.
    void SetDeathRadius(float radius) { deathRadius = radius; }

    // Switches a tag on, with its spawner's object, and spawns its amount again through the
    // spawner's queue; switching off stops its spawner. An unknown tag is ignored.
    void EnableTag(const std::string& tag);
    void DisableTag(const std::string& tag);
    // The dead-zone sweep: every presence beyond the death radius and its margin.
    void CheckPresences();

    void Start() override;
    const engine::MethodTable* Methods() const override;

protected:
    void Initialize() override {}
    // The tag's amount spread uniformly inside the death circle.
    void SpawnOnStart(AreaTag& tag) override;
    // A point on the spawn ring, widened by the key's tag offset.
    std::optional<engine::Vector2> CalculateSpawnPosition(const std::string& key) override;
    // Terminates each presence found in the dead zone, the last found first.
    virtual void ProcessDeadZoneStack(std::vector<engine::Ref<AreaPresence>>& deadZoneStack);

    engine::Vector3 TargetPosition() const;

    float deathRadius = 0.0f;
};

}  // namespace Zorv::World::Areas::Round
