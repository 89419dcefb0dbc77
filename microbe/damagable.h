#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/advanced_parameter.h"
#include "foundation/tagged_parameter.h"
#include "microbe/injurable.h"

namespace engine {
class Collider2D;
class Collision2D;
class GameObject;
class Transform;
}  // namespace engine

namespace Zorv::Mechanics::Teams {
class TeamInstance;
}

namespace Zorv::Mechanics {

class MovingTracker;

enum class DamageMode { Enter = 0, Stay = 1, Exit = 2 };

// Hurts what touches it: a foe's collider with an Injurable is hit once on contact (with a
// chance and a speed bonus, then not again for a short window), or every frame while inside.
class Damagable : public engine::Component {
public:
    struct SpeedParameters {
        float speedMultiplier = 0.0f;
        engine::Ref<MovingTracker> speedTracker;  // none: no speed bonus
    };

    // A staying victim's every frame reads what is declared from here to stayInjurable.
    AdvancedParameter damage;  // per hit; per second for Stay
    DamageMode damageMode = DamageMode::Enter;
    engine::Event<> OnDamage;
    InjuredEvent OnDamaged;
    std::vector<std::string> damageTags;
    engine::Ref<engine::Transform> strikePoint;

private:
    std::vector<engine::Ref<Injurable>> stayInjurable;
    // Update hits the victims listed when it began, from the last one back: while entries
    // are left to visit, a removal first copies them (into stayWalkRest) for the walk to finish.
    size_t stayWalkLeft = 0;
    bool stayWalkCopied = false;

public:
    engine::Event<> OnEnter;
    engine::Event<> OnExit;
    // Never hit. The owner's body collider is added when the item is attached.
    std::vector<engine::Ref<engine::Collider2D>> ignoredColliders;
    std::vector<std::string> targetTags{"Injurable"};
    float ignoringAfterDamageTime = 1.0f;  // 0 or less: a hit collider is ignored for good
    bool useChance = false;
    TaggedAdvancedParameter damageChance;
    SpeedParameters speedParameters;

    // The TeamInstance on this object, looked up on first use.
    Teams::TeamInstance* Team();
    // Whether contacts with the collider are skipped now (for good or inside its window).
    bool IsIgnoring(const engine::Collider2D& collider);

    void Damage(Injurable* injurable, float amount);
    void TransferFromCollision(const engine::Collision2D& collision);
    void AddStayInjurable(Injurable* injurable);
    void RemoveStayInjurable(Injurable* injurable);
    void RemoveStayInjurable(Injurable* injurable, float hpDifference);
    const std::vector<engine::Ref<Injurable>>& stayVictims() const { return stayInjurable; }
    // Raises OnDamaged for a hit dealt on this dealer's behalf (a tracked dealer's, an effect's).
    void RaiseDamaged(Injurable* victim, float received, float hp) { OnDamaged.Invoke(victim, received, hp); }
    // Every later hit of the other dealer is raised again by this one's OnDamaged.
    void AddTrackingDamagable(Damagable* other);
    void AddTrackingDamagable(engine::GameObject* other);
    void RegisterTAPs(engine::GameObject* owner);
    void UnRegisterTAPs(engine::GameObject* owner);

    Damagable();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct IgnoreWindow {
        engine::Ref<engine::Collider2D> collider;
        double until;  // game time
    };

    void Contact(engine::Collider2D& other);
    bool Considers(engine::Collider2D& other);
    bool ChanceHits();
    float SpeedBonus(float base, Injurable& victim) const;
    void IgnoreAfterHit(engine::Collider2D& other);
    void ClearStayVictims();
    void KeepStayWalk();
    // Update has work only while a victim stays.
    void FollowStayVictims() { SetUpdateIdle(stayInjurable.empty()); }

    std::vector<engine::Ref<engine::Collider2D>> colliders;
    // Windows end by the clock rather than by a routine, so a dealer switched off inside
    // one (a pooled object) does not keep the collider ignored for good.
    std::vector<IgnoreWindow> ignoreWindows;
    engine::Ref<Teams::TeamInstance> team;
    std::vector<std::pair<engine::Ref<Damagable>, engine::ListenerId>> tracked;
    std::vector<engine::Ref<Injurable>> stayWalkRest;
};

}  // namespace Zorv::Mechanics
