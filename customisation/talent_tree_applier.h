#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Zorv::Microbes {
class Microbe;
}

namespace Zorv::Microbes::Talents {

class TalentTree;

// Gives a microbe the bought steps of a talent tree on its first frame.
class TalentTreeApplier : public engine::Component {
public:
    engine::Ref<Microbe> microbe;
    engine::Ref<TalentTree> talentTree;

    void Start() override;
};

}  // namespace Zorv::Microbes::Talents
