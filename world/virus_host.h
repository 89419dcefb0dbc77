#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace Zorv::Mechanics::VirusCarrier {

class Virus;

// One virus.
class VirusSignal : public engine::Event<Virus*> {};

// A microbe that viruses may ride on; infected while it carries one. It may carry several.
class VirusHost : public engine::Component {
public:
    bool isInfectable = true;
    VirusSignal OnInfected;
    VirusSignal OnUnInfected;

    bool IsInfectable() const { return isInfectable; }
    void SetInfectable(bool value) { isInfectable = value; }
    // Carries a virus that still exists.
    bool IsInfected() const;

    // Takes the virus on, when infectable; a virus riding on another host leaves it first.
    void Infect(Virus* virus);
    // Lets a carried virus go where it stands.
    void UnInfect(Virus* virus);
    void UnInfectAll();

private:
    std::vector<engine::Ref<Virus>> viruses;
};

}  // namespace Zorv::Mechanics::VirusCarrier
