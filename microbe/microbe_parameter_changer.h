#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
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

// Each Do remembers the amount it applied to its microbe, so that the matching UnDo takes
// back that amount even when valueMultiplier has changed in between (a multiplier provider
// pushes new strengths into its changers). A copy starts with nothing applied.
class BasicMicrobeMultiplierChanger : public IMicrobeParameterChanger {
public:
    BasicMicrobeMultiplierChanger() = default;
    BasicMicrobeMultiplierChanger(const BasicMicrobeMultiplierChanger& other);
    BasicMicrobeMultiplierChanger& operator=(const BasicMicrobeMultiplierChanger& other);
    BasicMicrobeMultiplierChanger(BasicMicrobeMultiplierChanger&&) noexcept = default;
    BasicMicrobeMultiplierChanger& operator=(BasicMicrobeMultiplierChanger&&) noexcept = default;

    float valueMultiplier = 0.0f;

    // Same run-time class.
    bool IsEquivalentOf(const IMicrobeParameterChanger& other) const override { return EqualsType(other); }
    // Amounts applied by Do and not yet taken back by UnDo.
    size_t appliedCount() const { return applied.size(); }

protected:
    bool EqualsType(const IMicrobeParameterChanger& other) const;
    // Do: the amount to apply now, remembered for the microbe.
    float Remember(Zorv::Microbes::Microbe& microbe);
    // UnDo: the amount the microbe's latest Do applied, forgotten; valueMultiplier when
    // nothing is remembered.
    float Recall(Zorv::Microbes::Microbe& microbe);

private:
    struct Applied {
        engine::Ref<Zorv::Microbes::Microbe> microbe;
        float value;
    };
    std::vector<Applied> applied;
};

// Changes one of the microbe's named parameters.
class MicrobeParameterChanger : public BasicMicrobeMultiplierChanger {
public:
    // A Health change never scales HP below this share, so that UnDo can always restore it.
    static constexpr float kMinHealthFactor = 0.01f;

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

// A row of a talent's description: a change and how it grows.
struct ParameterProgression {
    std::shared_ptr<BasicMicrobeMultiplierChanger> parameterChanger;
    float value = 0.0f;
    float progression = 0.0f;
};
