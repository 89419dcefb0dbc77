#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes::Control::AI {

class AIController;

// Makes some AI microbes reluctant attackers: with probability chance, the controller beside
// it needs a weighted win factor of value before it attacks. Acts once, at creation, before
// the controller builds its brain.
class PresetAgressionPoint : public engine::Component {
public:
    float chance = 0.3f;
    float value = 2.0f;

    // The controller on the same object, found once.
    AIController* Ai();

    void Awake() override;

private:
    engine::Ref<AIController> ai;
    bool searched = false;
};

}  // namespace Zorv::Microbes::Control::AI
