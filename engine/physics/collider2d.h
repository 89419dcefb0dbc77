#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/polygon_decomposition.h"

namespace engine {

class Rigidbody2D;

namespace detail {
struct ColliderState;
struct PhysicsAccess;
}  // namespace detail

// One convex piece, circle or segment of a collider, in its body's space.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    Vector2 points[kMaxPieceVertices];  // polygon vertices, counter-clockwise, or an edge's two ends
    int count = 0;
    Vector2 center{};  // circle
    float radius = 0.0f;
    float massWeight = 1.0f;  // share of its area that counts towards the body's mass
};

// A shape in the physics world. It belongs to the nearest enabled Rigidbody2D on its
// object or above it (several colliders on and under one body make a compound body),
// or, without one, to a static body of its own. The transform's scale is baked into
// the shapes; a zero scale takes them out of the world until it is non-zero again.
// Contacts are reported to the components of its own object (whose tag it carries)
// and, when that differs, of its body's object.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body this collider is part of; none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside one of its shapes.
    bool OverlapPoint(Vector2 point) const;
    // Shapes it has in the world now (a compound piece, circle or segment each).
    int shapeCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this when their geometry changed.
    void MarkShapeDirty();
    // Appends the collider's shapes mapped by toBody from its own space into its body's.
    virtual void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const = 0;

private:
    friend struct detail::PhysicsAccess;
    detail::ColliderState& state() const { return *state_; }

    std::unique_ptr<detail::ColliderState> state_;
    Vector2 offset_{};
    bool isTrigger_ = false;
};

// Helpers for the shape builders: points mapped into body space.
namespace shape_build {
void AddCircle(const Affine2& toBody, Vector2 center, float radius, float massWeight,
               std::vector<ColliderShape>& out);
void AddPolygon(const Affine2& toBody, const Vector2* points, int count, std::vector<ColliderShape>& out);
void AddEdge(const Affine2& toBody, Vector2 a, Vector2 b, std::vector<ColliderShape>& out);
}  // namespace shape_build

}  // namespace engine
