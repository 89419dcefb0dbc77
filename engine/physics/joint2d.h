#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Rigidbody2D;

namespace detail {
struct JointState;
struct JointContext;
struct PhysicsAccess;
}  // namespace detail

// A constraint between the Rigidbody2D on its own object and a connected body, or the
// world when none is connected. It is made in the world at the next step and re-made
// when its connection or anchors change. When a connected body dies the joint is
// removed and waits, inert, for a new connected body; while either body is disabled
// it waits and comes back with it.
class Joint2D : public Component {
public:
    Joint2D();
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Whether the two joined bodies still collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);
    // Whether the joint acts in the world now.
    bool isActing() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Makes the library joint (context.joint) for the bodies in the context.
    virtual void Build(detail::JointContext& context) = 0;
    // Brings a made joint up to date with the settings that change in place.
    virtual void Apply(detail::JointContext& context) = 0;
    // The joint is re-made at the next step.
    void MarkRebuild();
    // Settings that the library changes in place are applied at once.
    void ApplyNow();
    bool Refuse(const char* call, bool bad) const;

private:
    friend struct detail::PhysicsAccess;
    detail::JointState& state() const { return *state_; }
    bool connectedBodySet() const { return connectedBodySet_; }

    std::unique_ptr<detail::JointState> state_;
    Ref<Rigidbody2D> connectedBody_;
    bool connectedBodySet_ = false;
    bool enableCollision_ = false;
};

// A joint with an anchor on each side: on its own body (in the body's space) and on the
// connected body (in that body's space, or in world space without one).
class AnchoredJoint2D : public Joint2D {
public:
    Vector2 anchor() const { return anchor_; }
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vector2 anchor);
    // On: the connected anchor is placed under the own anchor whenever the joint is made.
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void SetAutoConfigureConnectedAnchor(bool value);

protected:
    explicit AnchoredJoint2D(bool autoConfigureConnectedAnchor);
    // Places the connected anchor under the own one when that is configured automatically.
    void ResolveConnectedAnchor(detail::JointContext& context);
    // Fills the bodies, anchors, collision flag and reference angle of a library joint definition.
    template <class Definition>
    void FillDefinition(detail::JointContext& context, Definition& definition);

private:
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    bool autoConfigureConnectedAnchor_;
};

// A joint that holds a length between its anchors.
class LengthJoint2D : public AnchoredJoint2D {
public:
    float distance() const { return distance_; }
    void SetDistance(float distance);
    // On: the distance is measured between the anchors whenever the joint is made.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool value);

protected:
    LengthJoint2D() : AnchoredJoint2D(false) {}
    void Build(detail::JointContext& context) override;

private:
    float distance_ = 1.0f;
    bool autoConfigureDistance_ = true;
};

}  // namespace engine
