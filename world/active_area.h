#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/advanced_parameter.h"

namespace engine {
class Camera;
}

namespace Zorv::World::Areas {

class AreaPresence;

// Switches the listed presences off beyond a radius around itself and on again within it,
// every checkTime seconds, to save the work of far-away content.
class ActiveArea : public engine::Component {
public:
    // The active area of the running scene: the last one created enabled.
    static engine::Ref<ActiveArea> current;

    AdvancedParameter radius;
    float checkTime = 3.0f;
    float clusters = 1.0f;  // kept as the scenes hold it; nothing reads it
    std::vector<engine::Ref<AreaPresence>> activatingList;

    // The radius value widened by as much as the main camera's view exceeds a size of 10.
    float Radius() const;
    // A presence already listed is not listed twice.
    void Add(AreaPresence& presence);
    void Remove(AreaPresence& presence);
    void Check();

    void Awake() override;
    void Start() override;
    const engine::MethodTable* Methods() const override;

private:
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace Zorv::World::Areas
