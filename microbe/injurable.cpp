/*
 * Keeps a body's HP and turns hits into HP loss and signals. Both Damage overloads and AutoDie go
 * through ProcessDamage, which applies the resistances and changes HP through SetHealth, where it
 * is clamped and announced. Init makes the HP held at that moment the maximum, so a starting value
 * has to be in place before it runs. At 0 HP hits and regeneration are ignored until the HP is set
 * again.
 */
#include "microbe/injurable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/method_table.h"
#include "engine/time/time.h"
#include "microbe/team.h"

namespace Zorv::Mechanics {

namespace {
const std::string kCritical = "Critical";
}

void Injurable::Health(float value) {
    if (!enabled()) return;
    SetHealth(value);
}

void Injurable::SetHealth(float value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    health = std::clamp(value, 0.0f, std::max(0.0f, maxHealth));
    OnHPChanged.Invoke(health);
}

void Injurable::SetMaxHealth(float value) {
    maxHealth = value;
    OnMaxHPChanged.Invoke(value);
}

bool Injurable::LowHP() const {
    return health < 0.25f * maxHealth;
}

Teams::TeamInstance* Injurable::Team() {
    return Teams::TeamInstance::Of(*this, team);
}

void Injurable::Init() {
    if (isInitialized) return;
    isInitialized = true;
    // A template given 80 HP starts with a maximum of 80.
    SetMaxHealth(health);
}

void Injurable::Start() {
    Init();
}

void Injurable::Update() {
    // A body at 0 HP stays dead until it is reset.
    if (health <= 0.0f) return;
    // The percentage is a fraction: 0.05 of a maximum of 100 over 0.02 s adds 0.1 HP. OnHPChanged
    // is raised each frame, even when the HP stays the same.
    SetHealth(health + regenerationPercent * maxHealth * engine::Time::deltaTime());
}

float Injurable::GetResistanceMultiplier(const std::vector<std::string>& tags) const {
    if (tags.empty()) return 0.0f;
    float sum = 0.0f;
    for (const auto& resistance : specialResistances) {
        // Values count as their distance from 1, so matching resistances of 1.2 and 1.3 sum to
        // 0.5.
        if (resistance.CompareTags(tags)) sum += resistance.Value() - 1.0f;
    }
    return sum;
}

float Injurable::ProcessDamage(float damage, const std::vector<std::string>& tags) {
    if (health <= 0.0f) return 0.0f;
    // Resistances add up: 1.2 in general and 0.3 from tags leave a factor of 0.5, so a hit of 10
    // costs 5. The floor at 0 stops strong resistance from healing, and a general value below 1
    // raises the damage.
    const float factor = std::max(0.0f, 1.0f - ((damageResistance - 1.0f) + GetResistanceMultiplier(tags)));
    const float received = damage * factor;
    // A disabled body loses no HP, yet the hit is still signalled and returned.
    if (enabled()) SetHealth(health - received);
    if (std::find(tags.begin(), tags.end(), kCritical) != tags.end())
        OnCriticalDamaged.Invoke(this, received, health);
    if (health > 0.0f) {
        OnDamaged.Invoke(this, received, health);
    } else {
        // HP is clamped to 0 by now, so overkill shows in the sum: a hit of 30 on 10 HP reports
        // 30.
        OnDeath.Invoke(this, health + received);
    }
    return received;
}

void Injurable::Damage(float damage) {
    ProcessDamage(damage, {});
}

void Injurable::Damage(float damage, Injurable*& target, float& received, float& hp,
                       const std::vector<std::string>& damageTags, engine::Transform* strikePoint) {
    received = ProcessDamage(damage, damageTags);
    target = this;
    hp = health;
    if (strikePoint) OnStrike.Invoke(this, received, hp, strikePoint);
}

void Injurable::AutoDie() {
    // Enabled first, since ProcessDamage leaves a disabled body's HP alone.
    SetEnabled(true);
    ProcessDamage(health, {});
}

void Injurable::AddRegenerationPercent(float percent) {
    regenerationPercent += percent;
}

void Injurable::ResetHealth() {
    Health(maxHealth);
}

void Injurable::ResetInjurable() {
    // Must precede the reset: the Health setter ignores a disabled component.
    SetEnabled(true);
    ResetHealth();
}

void Injurable::ResetInjurable(float delay) {
    Invoke("ResetInjurable", delay);
}

const engine::MethodTable* Injurable::Methods() const {
    // The delayed overload finds its target by this name, and the cast picks the overload without
    // a delay.
    static const engine::MethodTable table = engine::MethodTable::Of<Injurable>({
        {"ResetInjurable", static_cast<void (Injurable::*)()>(&Injurable::ResetInjurable)},
    });
    return &table;
}

}  // namespace Zorv::Mechanics
