#pragma once

#include <vector>

#include "foundation/tagged_parameter.h"
#include "microbe/microbe_parameter_changer.h"

// A tagged parameter whose value (the summed tagged multipliers of its tags, once
// registered) becomes the strength of a list of microbe parameter changers. Applying and
// taking back the changes stays with the owner through Do and UnDo.
class AdvancedParameterMultiplierProvider : public TaggedAdvancedParameter, public IMicrobeParameterChanger {
public:
    AdvancedParameterMultiplierProvider();
    AdvancedParameterMultiplierProvider(const AdvancedParameterMultiplierProvider& other);
    AdvancedParameterMultiplierProvider& operator=(const AdvancedParameterMultiplierProvider& other) =
        default;

    std::vector<MicrobeParameterChanger> parameterChangers;
    std::vector<MicrobeTaggedParameterChanger> taggedParameterChangers;

    void Do(Zorv::Microbes::Microbe& microbe) override;
    void UnDo(Zorv::Microbes::Microbe& microbe) override;
    // Same run-time type.
    bool IsEquivalentOf(const IMicrobeParameterChanger& other) const override;

private:
    void Subscribe();
    // Sets the strength only; what Do already applied stays as it is.
    void PushValue(float newValue);
};
