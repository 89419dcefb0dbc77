#pragma once

#include <memory>
#include <vector>

#include "foundation/signals.h"

// A multiplier that can be switched off. Lists of these also serve on their own as
// earning multipliers, each enabled entry adding its share of a base amount.
class ValueMultiplier {
public:
    ValueMultiplier() = default;
    ValueMultiplier(const ValueMultiplier&) = default;
    ValueMultiplier& operator=(const ValueMultiplier&) = default;
    virtual ~ValueMultiplier() = default;

    float multiplier = 1.0f;
    bool enableMultiplier = true;

    float Multiplier() const { return multiplier; }
    virtual void SetMultiplier(float value) { multiplier = value; }
    bool EnableMultiplier() const { return enableMultiplier; }
    virtual void SetEnableMultiplier(bool value) { enableMultiplier = value; }

    // The multiplier while enabled, else 0.
    float GetMultiplierOrNull() const { return enableMultiplier ? multiplier : 0.0f; }

    // An earned amount: the base plus each enabled multiplier's share of it, each share
    // truncated toward zero; missing entries add nothing.
    static int Earned(int base, const std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers);
    // An earning list gains a multiplier (none is ignored), or loses one entry of it.
    static void AddTo(std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers,
                      std::shared_ptr<const ValueMultiplier> multiplier);
    static void RemoveFrom(std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers,
                           const std::shared_ptr<const ValueMultiplier>& multiplier);
};

// A tunable number: its value is the base value times the multiplier (the base alone
// while the multiplier is off), recalculated and announced on every set.
class AdvancedParameter : public ValueMultiplier {
public:
    AdvancedParameter() = default;
    AdvancedParameter(float base) : baseValue(base), value(base) {}  // NOLINT: a float is a parameter

    float baseValue = 0.0f;
    float value = 0.0f;  // cached effective value
    FloatSignal OnValueChanged;

    float BaseValue() const { return baseValue; }
    void SetBaseValue(float base);
    void SetMultiplier(float newMultiplier) override;
    void SetEnableMultiplier(bool enable) override;
    float Value() const { return value; }

    operator float() const { return value; }  // NOLINT: reads as its value

protected:
    void Recalculate();
};
