#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

class MicrobeMotion;

namespace Zorv::Mechanics::VirusCarrier {

class Virus;

// Settles a virus that lands on this microbe just outside the body's outline, by the bone
// nearest to where it touched.
class MoveVirusToBone : public engine::Component {
public:
    static constexpr float kOutside = 1.25f;  // of the bone's offset
    static constexpr float kMoveTime = 0.5f;  // seconds

    engine::Ref<::MicrobeMotion> microbe;

    void MoveVirus(Virus* virus);

    void Awake() override;
};

}  // namespace Zorv::Mechanics::VirusCarrier
