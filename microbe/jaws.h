#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/tagged_parameter.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace engine
namespace Zorv::Mechanics {
class Damagable;
class Injurable;
}  // namespace Zorv::Mechanics
namespace Zorv::Mechanics::Physics::Interactions {
class Attraction;
}
namespace Zorv::Microbes::Items {
class Item;
}

namespace Zorv::Microbes::Items::Mechanics {

// Jaws that grab what they touch for catchTime seconds, pulling biter and bitten together,
// and heal the biter by a share of the damage their dealer does.
class Jaws : public engine::Component {
public:
    engine::Ref<Item> item;
    float myPower = 50.0f;     // the most force on the biter's body
    float enemyPower = 25.0f;  // the most force on the bitten body
    float catchTime = 0.5f;
    engine::Ref<Zorv::Mechanics::Damagable> regeneratingDamagable;
    TaggedAdvancedParameter feedDamageMultiplier;

    // From the dealer's OnDamaged: the biter gains that share of the damage dealt.
    void FeedEnemy(Zorv::Mechanics::Injurable* injurable, float damage, float restHP);
    // From the jaws' contact signal: a grab of the collider's body, unless one runs.
    void OnCatched(engine::Collider2D* collider);
    void UnCatch();
    // The grab running now; none between grabs.
    Zorv::Mechanics::Physics::Interactions::Attraction* Grab() const;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    const engine::MethodTable* Methods() const override;

private:
    engine::Rigidbody2D* OwnerBody();

    engine::Ref<Zorv::Mechanics::Physics::Interactions::Attraction> attraction;
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Ref<Zorv::Mechanics::Damagable> feeding;  // the dealer FeedEnemy listens to
    engine::Ref<engine::GameObject> registeredWith;   // the owner feedDamageMultiplier is registered with
};

}  // namespace Zorv::Microbes::Items::Mechanics
