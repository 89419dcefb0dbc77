#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"
#include "foundation/tagged_parameter.h"

namespace engine {
class Transform;
}

namespace Zorv::Mechanics::Teams {
class TeamInstance;
}

namespace Zorv::Mechanics {

class Injurable;

// The body hit, the damage it received and the HP it has left.
class InjuredEvent : public engine::Event<Injurable*, float, float> {};
// The body and the damage received plus the HP left.
class DeathEvent : public engine::Event<Injurable*, float> {};
// As InjuredEvent, with the point the hit was reported at.
class StrikeSignal : public engine::Event<Injurable*, float, float, engine::Transform*> {};

// The health of anything that can be hurt: HP between 0 and a maximum, regeneration,
// resistances that turn incoming damage into HP loss, and the signals hung on hits.
class Injurable : public engine::Component {
    // Every hit and every frame read these and the first signals below: kept together.
    float health = 100.0f;
    float regenerationPercent = 0.0f;
    float maxHealth = std::numeric_limits<float>::max();

public:
    float damageResistance = 1.0f;  // 1 is neutral
    FloatSignal OnHPChanged;
    InjuredEvent OnDamaged;
    StrikeSignal OnStrike;
    // Registered with the creature's TAPOwner by its microbe, so that tags can raise them;
    // fill before the microbe is created.
    std::vector<TaggedAdvancedParameter> specialResistances;
    InjuredEvent OnCriticalDamaged;
    DeathEvent OnDeath;
    FloatSignal OnMaxHPChanged;

    float Health() const { return health; }
    // The property's setter: clamped to 0..MaxHealth and announced; ignored while the
    // component is disabled.
    void Health(float value);
    // The same without the enabled test.
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Stored as it is: HP is not clamped to a lower maximum until it next changes.
    void SetMaxHealth(float value);
    bool LowHP() const;
    float RegenerationPercent() const { return regenerationPercent; }
    // The TeamInstance on this object, looked up on first use.
    Teams::TeamInstance* Team();

    // The first-frame set-up, callable earlier; runs once.
    void Init();
    void Damage(float damage);
    void Damage(float damage, Injurable*& target, float& received, float& hp,
                const std::vector<std::string>& damageTags, engine::Transform* strikePoint);
    // Enables the component and deals its current HP as damage, through the resistances.
    void AutoDie();
    void AddRegenerationPercent(float percent);
    // The summed reduction of every special resistance that carries all of the hit's tags.
    float GetResistanceMultiplier(const std::vector<std::string>& tags) const;
    void ResetHealth();
    void ResetInjurable();
    void ResetInjurable(float delay);

    void Start() override;
    void Update() override;
    const engine::MethodTable* Methods() const override;

    // The editor-set HP of a template, before it is initialised.
    void SetInitialHealth(float value) { health = value; }

private:
    float ProcessDamage(float damage, const std::vector<std::string>& tags);

    engine::Ref<Teams::TeamInstance> team;
    bool isInitialized = false;
};

}  // namespace Zorv::Mechanics
