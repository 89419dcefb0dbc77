/*
 * Holds the setters and getters for a microbe's multipliers. A setter stores the value on the
 * microbe and, where another component uses it, passes it on to the motion, the Injurable, the
 * camera, the damage dealers or the detection zone. When that component is missing, the value is
 * still stored.
 */
#include <algorithm>

#include "engine/core/transform.h"
#include "foundation/camera_controller.h"
#include "microbe/damagable.h"
#include "microbe/injurable.h"
#include "microbe/microbe.h"
#include "microbe/motion.h"

namespace Zorv::Microbes {

namespace {
constexpr float kVisibilityFloor = 0.1f;
constexpr float kVisionToCameraSize = 10.0f;
}  // namespace

// Read from the motion rather than the stored field, so a microbe without a motion reports 0.
float Microbe::SpeedMultiplier() const {
    const MicrobeMotion* body = motion.Get();
    return body ? body->speed.Multiplier() : 0.0f;
}

void Microbe::SetSpeedMultiplier(float value) {
    speedMultiplier = value;
    if (MicrobeMotion* body = motion.Get()) body->speed.SetMultiplier(value);
}

void Microbe::SetUndersteerMultiplier(float value) {
    understeerMultiplier = value;
    if (MicrobeMotion* body = motion.Get()) body->understeer.SetMultiplier(value);
}

void Microbe::SetStabilizationMultiplier(float value) {
    stabilizationMultiplier = value;
    if (MicrobeMotion* body = motion.Get()) body->stabilization.SetMultiplier(value);
}

void Microbe::SetDefenceMultiplier(float value) {
    defenceMultiplier = value;
    if (auto* injurable = mainInjuring.Get()) injurable->damageResistance = value;
}

void Microbe::SetVisionMultiplier(float value) {
    visionMultiplier = value;
    // A multiplier of 1.2 gives a camera size of 12.
    if (auto* controller = camera.Get()) controller->SetOrthographicSize(value * kVisionToCameraSize);
}

void Microbe::SetDamageMultiplier(float value) {
    damageMultiplier = value;
    // Reaches the dealers of items in place at this moment; an item attached later is not covered
    // by this call.
    ForeachDamagable([value](Zorv::Mechanics::Damagable& dealer) { dealer.damage.SetMultiplier(value); });
}

float Microbe::VisibilityMultiplier() const {
    // The stored value may lie below the floor, but callers get at least 0.1.
    return std::max(visibilityMultiplier, kVisibilityFloor);
}

void Microbe::SetVisibilityMultiplier(float value) {
    visibilityMultiplier = value;
}

float Microbe::HPVisibilityMultiplier() const {
    return std::max(hpVisibilityMultiplier, kVisibilityFloor);
}

void Microbe::SetHPVisibilityMultiplier(float value) {
    hpVisibilityMultiplier = value;
    if (engine::Transform* zone = hpdetectZone.Get()) {
        // A value of 0.5 scales the zone to 1.5. Zero or less shrinks it to nothing rather than to
        // its plain size.
        zone->SetLocalScale(value > 0.0f ? engine::Vector3::one() * (value + 1.0f) : engine::Vector3::zero());
    }
}

// Applies the providers that match the tag. UnDoAdditionalMultipliers selects by the same test, so
// it should be given the same tag to reverse this.
void Microbe::DoAdditionalMultipliers(const std::string& tag) {
    for (auto& provider : additionalParameters.multiplierProviders) {
        if (provider.CompareTags({tag})) provider.Do(*this);
    }
}

void Microbe::UnDoAdditionalMultipliers(const std::string& tag) {
    for (auto& provider : additionalParameters.multiplierProviders) {
        if (provider.CompareTags({tag})) provider.UnDo(*this);
    }
}

}  // namespace Zorv::Microbes
