#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

// Drives its own body toward a pose relative to the connected body (or the world): the
// linear offset in the connected body's axes and the angular offset in degrees, with at
// most maxForce and maxTorque, closing correctionScale of the error each step.
class RelativeJoint2D : public Joint2D {
public:
    Vector2 linearOffset() const { return linearOffset_; }
    void SetLinearOffset(Vector2 offset);
    float angularOffset() const { return angularOffset_; }
    void SetAngularOffset(float degrees);
    // On: both offsets are taken from the bodies' poses whenever the joint is made.
    bool autoConfigureOffset() const { return autoConfigureOffset_; }
    void SetAutoConfigureOffset(bool value);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float force);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float torque);
    float correctionScale() const { return correctionScale_; }
    void SetCorrectionScale(float scale);

protected:
    void Build(detail::JointContext& context) override;
    void Apply(detail::JointContext& context) override;

private:
    Vector2 linearOffset_{};
    float angularOffset_ = 0.0f;
    bool autoConfigureOffset_ = true;
    float maxForce_ = 10000.0f;
    float maxTorque_ = 10000.0f;
    float correctionScale_ = 0.3f;
};

}  // namespace engine
