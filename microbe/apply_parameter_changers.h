#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "microbe/microbe_parameter_changer.h"

namespace Zorv::Microbes {
class Microbe;
}

// Applies a list of changers to a microbe once; they are never taken back.
class ApplyParameterChangers : public engine::Component {
public:
    engine::Ref<Zorv::Microbes::Microbe> microbe;
    std::vector<MicrobeParameterChanger> parameterChangers;
    bool applyOnStart = false;

    void Apply();
    void Apply(Zorv::Microbes::Microbe* target);

    void Start() override;
};
