/*
 * Declares a trigger zone that changes the parameters of the microbes inside it and remembers
 * them, so that each application is undone once.
 */
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "microbe/microbe_parameter_changer.h"

namespace engine {
class Collider2D;
}
namespace Zorv::Microbes {
class Microbe;
}

// A zone whose changers apply to every microbe while it is inside.
class TriggerParameterChanger : public engine::Component {
public:
    // Undoing walks this same list, so it should not change while a microbe is inside.
    std::vector<MicrobeParameterChanger> parameterChangers;

    void AffectMicrobe(Zorv::Microbes::Microbe* microbe);
    void UnAffectMicrobe(Zorv::Microbes::Microbe* microbe);
    bool Affects(const Zorv::Microbes::Microbe* microbe) const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;

private:
    std::vector<engine::Ref<Zorv::Microbes::Microbe>> affected;
};
