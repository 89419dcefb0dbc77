#pragma once

#include "engine/core/object.h"
#include "microbe/team.h"

namespace Zorv::Mechanics {
class Injurable;
}
namespace Zorv::Mechanics::VirusCarrier {
class Virus;
}

namespace Zorv::Mechanics::VirusCarrier::Teams {

// A virus-carrier team: its members, its own base and the enemy's, and the virus its AI
// goes for. A base that is a microbe wears the team colour.
class VCTeam : public Mechanics::Teams::Team {
public:
    engine::Ref<Injurable> myBase;
    engine::Ref<Injurable> enemyBase;
    engine::Ref<Virus> virus;

    void Awake() override;
};

}  // namespace Zorv::Mechanics::VirusCarrier::Teams
