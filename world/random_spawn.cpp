/*
 * Creates randomly chosen objects around a centre. Awake draws how many and calls Spawn that
 * often; each Spawn asks GetRandomOption for a template, copies it, then draws distance, turn and
 * scale from their bounds before switching the copy on.
 */
#include "world/random_spawn.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/vector2_extensions.h"

namespace Zorv::Mechanics::Spawn {

namespace {
float InRange(engine::Vector2 bounds) {
    return Extensions::Engine::Vector2Extensions::RandomInRange(bounds);
}
}  // namespace

void RandomSpawn::Awake() {
    const int count = engine::Mathf::SaturatingToInt(InRange(awakeSpawnBounds));
    for (int i = 0; i < count; ++i) Spawn();
}

void RandomSpawn::Spawn() {
    const SpawnOption* option = GetRandomOption();
    if (!option) {
        engine::Log::WarningFormat("{0} has no options to spawn from", gameObject().name);
        return;
    }
    // An option with an empty template still takes its share of the draw, and when it is chosen
    // nothing is made.
    if (!option->obj.valid()) return;
    engine::GameObject& made = engine::Instantiate(option->obj, parent.Get());
    const engine::Transform& centre = target ? *target : transform();
    const engine::Vector3 at = centre.position();
    const engine::Vector2 direction = engine::Random::insideUnitCircle();
    const engine::Vector2 offset = direction * InRange(radiusBounds);
    engine::Transform& placed = made.transform();
    placed.SetPosition({at.x + offset.x, at.y + offset.y, at.z});
    placed.Rotate(InRange(rotatingBounds));
    // Multiplies the scale the copy came with, so bounds of 1 to 1 leave it as it was.
    placed.SetLocalScale(placed.localScale() * InRange(scaleBounds));
    made.SetActive(true);
}

// The first option whose chance covers what is left of the draw; rounding may leave a draw
// just past the last one, which then takes it.
const SpawnOption* RandomSpawn::GetRandomOption() const {
    if (options.empty()) return nullptr;
    float sum = 0.0f;
    for (const SpawnOption& option : options) sum += option.chance;
    // With chances 1 and 3 the sum is 4; a draw of 2.5 passes the first option, leaves 1.5 and
    // lands on the second.
    float left = engine::Random::Range(0.0f, sum);
    for (const SpawnOption& option : options) {
        if (option.chance >= left) return &option;
        left -= option.chance;
    }
    return &options.back();
}

}  // namespace Zorv::Mechanics::Spawn
