#include "world/area_background_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "world/deep_background.h"

namespace Zorv::World::Areas::Spawners {

namespace {
// From the far end (y) at depth 0 to the near end (x) at depth 1.
float ByDepth(engine::Vector2 coef, float depth) {
    return coef.y + depth * (coef.x - coef.y);
}
}  // namespace

void AreaBackgroundSpawner::ApplyDeepBackground(engine::GameObject* object, const std::string& /*key*/) {
    auto* deep = object ? object->GetComponent<Backgrounds::DeepBackground>() : nullptr;
    if (!deep) return;
    const float depth = engine::Random::value();
    const engine::Color color = furthestColor + (closestColor - furthestColor) * depth;
    deep->Apply(followingTarget.Get(), depth, ByDepth(zCoef, depth), color,
                {ByDepth(parallaxXCoef, depth), ByDepth(parallaxYCoef, depth)}, ByDepth(scaleCoef, depth));
}

}  // namespace Zorv::World::Areas::Spawners
