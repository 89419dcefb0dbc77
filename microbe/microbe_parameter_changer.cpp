/*
 * Applies a changer's strength to a microbe and takes it back later. Do passes the strength
 * through Remember, and UnDo gets it from Recall, so the two work on the same amount. Most
 * parameters are sums, reversed by adding the negative; Health is a factor, reversed by division.
 * Tagged changers hand the amount to the microbe's TAPOwner instead.
 */
#include "microbe/microbe_parameter_changer.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "foundation/tap_owner.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"

namespace {

using Zorv::Microbes::Microbe;

// A strength of 0.25 gives 1.25. A strength of -1 would give 0 and make the division in UnDo
// impossible, so 0.01 is used.
float HealthFactor(float v) {
    return std::max(1.0f + v, MicrobeParameterChanger::kMinHealthFactor);
}

// Scales maximum and current health alike, which keeps their ratio. With a factor of 1.25, 100 of
// 100 becomes 125 of 125; if damage leaves 50 of 125, undoing gives 40 of 100.
void ScaleHealth(Microbe& microbe, float factor, bool undo) {
    Zorv::Mechanics::Injurable* injurable = microbe.mainInjuring.Get();
    if (!injurable) return;
    if (undo) {
        injurable->SetMaxHealth(injurable->MaxHealth() / factor);
        injurable->Health(injurable->Health() / factor);
    } else {
        injurable->SetMaxHealth(injurable->MaxHealth() * factor);
        injurable->Health(injurable->Health() * factor);
    }
    // Restarting takes a new baseline, so the scaling is not shown as damage or healing.
    microbe.RestartHPChecking();
}

// Adds v to the parameter; Health is the one change that is not a sum.
void Change(Microbe& microbe, MicrobeParameter parameter, float v) {
    switch (parameter) {
        case MicrobeParameter::Speed:
            microbe.SetSpeedMultiplier(microbe.SpeedMultiplier() + v);
            return;
        case MicrobeParameter::Understeer:
            microbe.SetUndersteerMultiplier(microbe.UndersteerMultiplier() + v);
            return;
        case MicrobeParameter::Stabilization:
            microbe.SetStabilizationMultiplier(microbe.StabilizationMultiplier() + v);
            return;
        case MicrobeParameter::Defence:
            microbe.SetDefenceMultiplier(microbe.DefenceMultiplier() + v);
            return;
        case MicrobeParameter::Vision:
            microbe.SetVisionMultiplier(microbe.VisionMultiplier() + v);
            return;
        case MicrobeParameter::Damage:
            microbe.SetDamageMultiplier(microbe.DamageMultiplier() + v);
            return;
        case MicrobeParameter::Visibility:
            microbe.SetVisibilityMultiplier(std::max(microbe.StoredVisibilityMultiplier(), 0.1f) + v);
            return;
        case MicrobeParameter::Regeneration:
            // Regeneration belongs to the Injurable, so a microbe without one is unaffected.
            if (auto* injurable = microbe.mainInjuring.Get()) injurable->AddRegenerationPercent(v);
            return;
        case MicrobeParameter::HPVision:
            microbe.SetHPVisibilityMultiplier(std::max(microbe.StoredHPVisibilityMultiplier(), 0.1f) + v);
            return;
        // Do and UnDo send Health to ScaleHealth before they get here.
        case MicrobeParameter::Health:
            return;
    }
}

}  // namespace

BasicMicrobeMultiplierChanger::BasicMicrobeMultiplierChanger(const BasicMicrobeMultiplierChanger& other)
    : IMicrobeParameterChanger(other), valueMultiplier(other.valueMultiplier) {}

BasicMicrobeMultiplierChanger& BasicMicrobeMultiplierChanger::operator=(
    const BasicMicrobeMultiplierChanger& other) {
    if (this != &other) {
        valueMultiplier = other.valueMultiplier;
        // The amounts remembered so far belong to the old strength and are forgotten.
        applied.clear();
    }
    return *this;
}

// Compares the exact class, not a shared base, which makes the static_cast in the IsEquivalentOf
// overrides valid.
bool BasicMicrobeMultiplierChanger::EqualsType(const IMicrobeParameterChanger& other) const {
    return typeid(*this) == typeid(other);
}

float BasicMicrobeMultiplierChanger::Remember(Zorv::Microbes::Microbe& microbe) {
    // Entries of destroyed microbes will never be undone, so they are removed before the list
    // grows.
    std::erase_if(applied, [](const Applied& entry) { return !entry.microbe; });
    applied.push_back({engine::Ref<Zorv::Microbes::Microbe>(&microbe), valueMultiplier});
    return valueMultiplier;
}

// Searches from the newest entry back, so repeated changes unwind in reverse. If Do ran at 0.2 and
// again at 0.5, the first UnDo gets 0.5 and the second 0.2. Entries of other microbes are passed
// over.
float BasicMicrobeMultiplierChanger::Recall(Zorv::Microbes::Microbe& microbe) {
    for (auto entry = applied.rbegin(); entry != applied.rend(); ++entry) {
        if (entry->microbe.Get() != &microbe) continue;
        const float value = entry->value;
        // The base of a reverse iterator points one element past it, so it is advanced once to
        // erase the entry itself.
        applied.erase(std::next(entry).base());
        return value;
    }
    return valueMultiplier;
}

void MicrobeParameterChanger::Do(Zorv::Microbes::Microbe& microbe) {
    const float v = Remember(microbe);
    if (parameter == MicrobeParameter::Health) {
        ScaleHealth(microbe, HealthFactor(v), false);
    } else {
        Change(microbe, parameter, v);
    }
}

void MicrobeParameterChanger::UnDo(Zorv::Microbes::Microbe& microbe) {
    const float v = Recall(microbe);
    if (parameter == MicrobeParameter::Health) {
        ScaleHealth(microbe, HealthFactor(v), true);
    } else {
        Change(microbe, parameter, -v);
    }
}

bool MicrobeParameterChanger::IsEquivalentOf(const IMicrobeParameterChanger& other) const {
    if (!EqualsType(other)) return false;
    // The strength is left out: two changers of one parameter are equivalent whatever their
    // amounts.
    return static_cast<const MicrobeParameterChanger&>(other).parameter == parameter;
}

void MicrobeTaggedParameterChanger::Do(Zorv::Microbes::Microbe& microbe) {
    TAPOwner::AddMultiplierIfOwner(&microbe.gameObject(), Remember(microbe), tags);
}

void MicrobeTaggedParameterChanger::UnDo(Zorv::Microbes::Microbe& microbe) {
    // Tagged multipliers are sums, so the negative amount cancels what Do added.
    TAPOwner::AddMultiplierIfOwner(&microbe.gameObject(), -Recall(microbe), tags);
}

bool MicrobeTaggedParameterChanger::IsEquivalentOf(const IMicrobeParameterChanger& other) const {
    if (!EqualsType(other)) return false;
    return static_cast<const MicrobeTaggedParameterChanger&>(other).HasSameTags(tags);
}

bool MicrobeTaggedParameterChanger::HasSameTags(const std::vector<std::string>& other) const {
    return TagSetsEqual(tags, other);
}
