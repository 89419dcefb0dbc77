/*
 * Makes weighted random picks: GetValue draws a number between 0 and the chance sum, then walks
 * the options, taking off each share until the draw falls inside one. Chances are relative and
 * needn't add up to 1. GetPropableValues is the one step a derived list replaces, so the sum and
 * the walk see the same options.
 */
#include "foundation/propable_value.h"

#include "engine/core/random.h"

namespace Extensions::Math::Randoms {

std::any PropableRandomInRangeValue::GetValue() const {
    return engine::Random::Range(bounds.x, bounds.y);
}

std::vector<const PropableValue*> PropableValueList::GetPropableValues() const {
    std::vector<const PropableValue*> options;
    for (const auto& value : propableValues) {
        // Empty slots are dropped here, so callers can use each pointer unchecked.
        if (value) options.push_back(value.get());
    }
    return options;
}

float PropableValueList::ChanceSum() const {
    float sum = 0.0f;
    for (const PropableValue* option : GetPropableValues()) sum += option->Chance();
    return sum;
}

std::any PropableValueList::GetValue() const {
    const auto options = GetPropableValues();
    if (options.empty()) return {};
    float r = engine::Random::Range(0.0f, ChanceSum());
    // With chances 1 and 3, a draw of 2.5 passes the first option, leaving 1.5, which is within 3,
    // so the second is picked.
    for (const PropableValue* option : options) {
        if (r <= option->Chance()) return option->GetValue();
        r -= option->Chance();
    }
    // Rounding can leave r a hair above the last share: the draw belongs to the last
    // option that has a share at all.
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        if ((*it)->Chance() > 0.0f) return (*it)->GetValue();
    }
    return options.back()->GetValue();
}

std::vector<const PropableValue*> RandomInRangeList::GetPropableValues() const {
    std::vector<const PropableValue*> options;
    options.reserve(propableValues.size());
    // These pointers lead into the list's own vector and go stale if it reallocates.
    for (const auto& value : propableValues) options.push_back(&value);
    return options;
}

}  // namespace Extensions::Math::Randoms
