#pragma once

#include "engine/core/component.h"

namespace Zorv::World::Areas {
class AreaWorld;
}

namespace Zorv::World::Areas::Configuration {

// Adjusts the world's tags before anything spawns; tuners run in the world's list order.
class AreaTuner : public engine::Component {
public:
    virtual void Tune(AreaWorld& world) = 0;
};

}  // namespace Zorv::World::Areas::Configuration
