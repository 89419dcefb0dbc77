#pragma once

#include <string>
#include <vector>

#include "microbe/microbe_parameter.h"

namespace Zorv::Microbes {
class Microbe;
}

// A reversible change to a microbe: UnDo takes back exactly what Do added.
class IMicrobeParameterChanger {
public:
    virtual ~IMicrobeParameterChanger() = default;
    virtual void Do(Zorv::Microbes::Microbe& microbe) = 0;
    virtual void UnDo(Zorv::Microbes::Microbe& microbe) = 0;
    virtual bool IsEquivalentOf(const IMicrobeParameterChanger& other) const = 0;
};

class BasicMicrobeMultiplierChanger : public IMicrobeParameterChanger {
public:
    float valueMultiplier = 0.0f;

    // Same run-time class.
    bool IsEquivalentOf(const IMicrobeParameterChanger& other) const override { return EqualsType(other); }

protected:
    bool EqualsType(const IMicrobeParameterChanger& other) const;
};

// Changes one of the microbe's named parameters.
class MicrobeParameterChanger : public BasicMicrobeMultiplierChanger {
public:
    MicrobeParameter parameter = MicrobeParameter::Speed;

    void Do(Zorv::Microbes::Microbe& microbe) override;
    void UnDo(Zorv::Microbes::Microbe& microbe) override;
    bool IsEquivalentOf(const IMicrobeParameterChanger& other) const override;
};

// Changes the tagged parameters of the microbe's TAPOwner that carry all of these tags.
class MicrobeTaggedParameterChanger : public BasicMicrobeMultiplierChanger {
public:
    std::vector<std::string> tags;

    void Do(Zorv::Microbes::Microbe& microbe) override;
    void UnDo(Zorv::Microbes::Microbe& microbe) override;
    bool IsEquivalentOf(const IMicrobeParameterChanger& other) const override;
    bool HasSameTags(const std::vector<std::string>& other) const;
};
