#include "foundation/advanced_parameter.h"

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
