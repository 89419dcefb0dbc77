#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Mechanics {
class Damagable;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Microbes::Items::Mechanics {

// Damage that grows with the owner's maximum HP: each Apply adds maximum HP x multiplier to
// the base damage of every listed dealer (once on the first frame; each further call adds again).
class DamageByHP : public engine::Component {
public:
    std::vector<engine::Ref<Zorv::Mechanics::Damagable>> damagables;
    engine::Ref<Item> item;
    float multiplier = 0.0f;

    void Apply();

    void Start() override { Apply(); }
};

}  // namespace Zorv::Microbes::Items::Mechanics
