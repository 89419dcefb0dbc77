/*
 * Feeds its own value into two lists of changers as their strength, and forwards Do and UnDo to
 * them. New values arrive through the OnValueChanged listener that both constructors attach;
 * PushValue writes them into both lists without touching a microbe.
 */
#include "microbe/multiplier_provider.h"

#include <typeinfo>

AdvancedParameterMultiplierProvider::AdvancedParameterMultiplierProvider() {
    multiplier = 0.0f;
    baseValue = 1.0f;
    Recalculate();
    // Comes after Recalculate, so the first value is not pushed; both lists are still empty here.
    Subscribe();
}

// The copied signal has no listeners, so the copy subscribes itself.
AdvancedParameterMultiplierProvider::AdvancedParameterMultiplierProvider(
    const AdvancedParameterMultiplierProvider& other)
    : TaggedAdvancedParameter(other),
      IMicrobeParameterChanger(other),
      parameterChangers(other.parameterChangers),
      taggedParameterChangers(other.taggedParameterChangers) {
    Subscribe();
}

void AdvancedParameterMultiplierProvider::Subscribe() {
    // The listener captures this object, so it serves these two lists and no copy's.
    OnValueChanged.AddListener([this](float newValue) { PushValue(newValue); });
}

void AdvancedParameterMultiplierProvider::PushValue(float newValue) {
    for (auto& changer : parameterChangers) changer.valueMultiplier = newValue;
    for (auto& changer : taggedParameterChangers) changer.valueMultiplier = newValue;
}

void AdvancedParameterMultiplierProvider::Do(Zorv::Microbes::Microbe& microbe) {
    for (auto& changer : parameterChangers) changer.Do(microbe);
    for (auto& changer : taggedParameterChangers) changer.Do(microbe);
}

void AdvancedParameterMultiplierProvider::UnDo(Zorv::Microbes::Microbe& microbe) {
    for (auto& changer : parameterChangers) changer.UnDo(microbe);
    for (auto& changer : taggedParameterChangers) changer.UnDo(microbe);
}

bool AdvancedParameterMultiplierProvider::IsEquivalentOf(const IMicrobeParameterChanger& other) const {
    // Compares dynamic types alone: providers with different lists or strengths still count as
    // equivalent.
    return typeid(*this) == typeid(other);
}
