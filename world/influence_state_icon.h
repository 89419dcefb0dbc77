#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}
namespace Zorv::Mechanics::Influences {
class Influence;
}

namespace Zorv::UI {

// An icon of the HUD that removes its own object.
class StateIcon : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> sectorCompleted;  // its fill shows the time left
    bool destroyed = false;

    virtual void DestroySelf();
};

// The icon of one status effect on the player: its picture, green or red, draining as the
// effect runs out, gone with it.
class InfluenceStateIcon : public StateIcon {
public:
    engine::Ref<Zorv::Mechanics::Influences::Influence> influence;
    float targetTime = 0.0f;  // not used

    void InitInfluence(Zorv::Mechanics::Influences::Influence* shown);
    void Update() override;
};

}  // namespace Zorv::UI
