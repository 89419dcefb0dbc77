/*
 * Works out earnings from a base and a list of shared multipliers, and keeps a tunable number's
 * cached value in step with its inputs. The parameter's setters store what they are given and then
 * call Recalculate, which refreshes the cache before listeners hear of it.
 */
#include "foundation/advanced_parameter.h"

#include <algorithm>

#include "engine/core/math.h"

int ValueMultiplier::Earned(int base,
                            const std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers) {
    int earned = base;
    for (const auto& multiplier : multipliers) {
        if (!multiplier) continue;
        // Shares are taken from the base, not the running total, so they do not compound: base 100
        // with 0.5 and 0.25 earns 100 + 50 + 25 = 175.
        const float share = multiplier->GetMultiplierOrNull() * static_cast<float>(base);
        earned = engine::Mathf::SaturatingAdd(earned, engine::Mathf::SaturatingToInt(share));
    }
    return earned;
}

void ValueMultiplier::AddTo(std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers,
                            std::shared_ptr<const ValueMultiplier> multiplier) {
    if (multiplier) multipliers.push_back(std::move(multiplier));
}

void ValueMultiplier::RemoveFrom(std::vector<std::shared_ptr<const ValueMultiplier>>& multipliers,
                                 const std::shared_ptr<const ValueMultiplier>& multiplier) {
    // Compares pointers, not values; of duplicates the first goes, and an absent entry changes
    // nothing.
    auto it = std::find(multipliers.begin(), multipliers.end(), multiplier);
    if (it != multipliers.end()) multipliers.erase(it);
}

void AdvancedParameter::SetBaseValue(float base) {
    baseValue = base;
    Recalculate();
}

void AdvancedParameter::SetMultiplier(float newMultiplier) {
    multiplier = newMultiplier;
    Recalculate();
}

void AdvancedParameter::SetEnableMultiplier(bool enable) {
    enableMultiplier = enable;
    Recalculate();
}

void AdvancedParameter::Recalculate() {
    value = enableMultiplier ? baseValue * multiplier : baseValue;
    OnValueChanged.Invoke(value);
}
