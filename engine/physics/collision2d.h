#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point{};
    Vector2 normal{};         // from the other collider toward this one
    float separation = 0.0f;  // negative while overlapping
};

// What a collision callback is told: seen from the side that receives it.
class Collision2D {
public:
    Collision2D() = default;
    Collision2D(Ref<Collider2D> collider, Ref<Collider2D> otherCollider, Ref<Rigidbody2D> rigidbody,
                Ref<Rigidbody2D> otherRigidbody, std::vector<ContactPoint2D> contacts,
                Vector2 relativeVelocity);

    // The other side's collider, its object and its body (none for a static collider).
    Collider2D* collider() const { return collider_.Get(); }
    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody2D* rigidbody() const { return rigidbody_.Get(); }
    // This side's collider and body.
    Collider2D* otherCollider() const { return otherCollider_.Get(); }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_.Get(); }

    // Where the two touch now; empty when the contact ended.
    const std::vector<ContactPoint2D>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The velocity of this side at the contact minus the other side's.
    Vector2 relativeVelocity() const { return relativeVelocity_; }

private:
    Ref<Collider2D> collider_;
    Ref<Collider2D> otherCollider_;
    Ref<Rigidbody2D> rigidbody_;
    Ref<Rigidbody2D> otherRigidbody_;
    std::vector<ContactPoint2D> contacts_;
    Vector2 relativeVelocity_{};
};

}  // namespace engine
