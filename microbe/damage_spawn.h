#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "microbe/injurable.h"

namespace engine {
class Transform;
}

namespace Zorv::Mechanics {

struct SpawnAtPointData {
    std::vector<engine::Template> originals;
};

// Places hit effects (blood and the like) where a body is struck: sized by how hurt the
// body is, pointing out of it, following it and tinted with its colour.
class DamageSpawn : public engine::Component {
public:
    engine::Ref<Injurable> injurable;
    std::vector<SpawnAtPointData> spawn;

    void OnDamage(Injurable* victim, float damage, float rest, engine::Transform* point);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Injurable> subscribed;
};

}  // namespace Zorv::Mechanics
