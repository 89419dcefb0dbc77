#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Vector2 point{};
    Vector2 normal{};
    float distance = 0.0f;
    float fraction = 0.0f;  // of the ray's length

    explicit operator bool() const { return collider.IsAlive(); }
};

// Queries and collision rules of the current run's physics world. Queries see triggers,
// skip bodies that are not simulated and bring the world up to date with transforms first.
class Physics2D {
public:
    static constexpr int AllLayers = -1;
    // The layers a collider's object can be on, 0 to LayerCount - 1: a mask has a bit for each.
    static constexpr int LayerCount = 32;
    // Rays longer than this are cut to it.
    static constexpr float MaxRayDistance = 1e6f;

    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = AllLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);

    // Contacts between the two colliders stop (a touching pair ends at the next step) or
    // resume. The rule lasts until either collider is destroyed.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b);
    // Layers of the colliders' objects (0 to LayerCount - 1); all collide with all at first.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The layers `layer` collides with, a bit each; setting it sets its column too, so the
    // matrix stays symmetric. A mask that changes nothing leaves the world's pairs alone.
    static void SetLayerCollisionMask(int layer, int layerMask);
    static int GetLayerCollisionMask(int layer);

    static void SyncTransforms();
};

}  // namespace engine
