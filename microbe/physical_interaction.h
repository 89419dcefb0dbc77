#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace Zorv::Mechanics::Physics::Interactions {

// A point fixed on a rigid body, given in the body's local space.
class PhysicsBodyPoint {
public:
    PhysicsBodyPoint() = default;
    PhysicsBodyPoint(engine::Rigidbody2D* body, engine::Vector2 anchor) : rigidbody(body), anchor(anchor) {}
    virtual ~PhysicsBodyPoint() = default;

    engine::Rigidbody2D* Rigidbody() const { return rigidbody.Get(); }
    void SetRigidbody(engine::Rigidbody2D* body) { rigidbody = body; }
    engine::Vector2 Anchor() const { return anchor; }
    virtual void SetAnchor(engine::Vector2 value) { anchor = value; }
    // The anchor in world space; the origin once the body is gone.
    engine::Vector3 WorldPos() const;

protected:
    engine::Ref<engine::Rigidbody2D> rigidbody;
    engine::Vector2 anchor;
};

// A bond between two points on two bodies, kept on a scene object of its own. It goes with
// that object, and the object goes as soon as either body's object is disabled or destroyed.
class PhysicalInteraction : public engine::Component {
public:
    const std::shared_ptr<PhysicsBodyPoint>& Point1() const { return point1; }
    const std::shared_ptr<PhysicsBodyPoint>& Point2() const { return point2; }
    float Distance() const;
    float Distance2D() const;

    // Stores the points, builds the bond and has it end with either body.
    virtual void Create(std::shared_ptr<PhysicsBodyPoint> first, std::shared_ptr<PhysicsBodyPoint> second);
    virtual void CreateInteraction() = 0;
    // Takes back what Create did; a kind's own override calls this one too.
    virtual void DestroyInteraction() = 0;

    // Destroys the bond's own object (at the end of the frame).
    void ForceDestroy(engine::Object* obj);

    void OnDestroy() override;

protected:
    std::shared_ptr<PhysicsBodyPoint> point1;
    std::shared_ptr<PhysicsBodyPoint> point2;

private:
    struct Reaction {
        engine::Ref<engine::GameObject> object;
        engine::ListenerId onDestroy = 0;
        engine::ListenerId onDisable = 0;
    };
    void ReactTo(engine::Rigidbody2D* body);

    std::vector<Reaction> reactions;
};

}  // namespace Zorv::Mechanics::Physics::Interactions
