#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/propable_value.h"
#include "microbe/microbe_parameter_changer.h"

namespace engine {
class Rigidbody2D;
}
namespace Zorv::Microbes {
class Microbe;
}

// Gives a microbe a random size on its first frame: heavier, harder-biting and with
// proportionally more HP when larger.
class RandomizeSize : public engine::Component {
public:
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    engine::Vector2 bounds{0.5f, 1.5f};  // not read
    Extensions::Math::Randoms::RandomInRangeList ranges;

    void Randomize();

    void Start() override;

private:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    MicrobeParameterChanger damageChanger;
    MicrobeParameterChanger healthChanger;
};
