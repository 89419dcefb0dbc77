/*
 * Keeps one side's record of a contact and looks up the other side's object and transform through
 * its collider handle at each call.
 */
#include "engine/physics/collision2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collision2D::Collision2D(Ref<Collider2D> collider, Ref<Collider2D> otherCollider, Ref<Rigidbody2D> rigidbody,
                         Ref<Rigidbody2D> otherRigidbody, std::vector<ContactPoint2D> contacts,
                         Vector2 relativeVelocity)
    : collider_(std::move(collider)),
      otherCollider_(std::move(otherCollider)),
      rigidbody_(std::move(rigidbody)),
      otherRigidbody_(std::move(otherRigidbody)),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity) {}

// Null once the collider handle yields nothing, so code that keeps a record beyond its callback
// must check the result.
GameObject* Collision2D::gameObject() const {
    Collider2D* c = collider_.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision2D::transform() const {
    Collider2D* c = collider_.Get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine
