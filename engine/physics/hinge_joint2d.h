#pragma once

#include "engine/physics/joint2d.h"

namespace engine {

struct JointMotor2D {
    float motorSpeed = 0.0f;  // degrees per second
    float maxMotorTorque = 10000.0f;
};

// Degrees of the own body's turn relative to the connected one, from the pose it was made in.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

// Pins the two bodies together at the anchors; they turn freely about it, within limits
// or driven by a motor when those are on.
class HingeJoint2D : public AnchoredJoint2D {
public:
    HingeJoint2D();

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool use);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D motor);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool use);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D limits);
    // Degrees the own body has turned relative to the connected one since the joint was made.
    float jointAngle() const;

protected:
    void Build(detail::JointContext& context) override;
    void Apply(detail::JointContext& context) override;

private:
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool useLimits_ = false;
    JointAngleLimits2D limits_;
};

}  // namespace engine
