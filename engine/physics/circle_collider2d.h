#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A disc; under a non-uniform scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
