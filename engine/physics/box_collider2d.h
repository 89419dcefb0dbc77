#pragma once

#include "engine/physics/collider2d.h"

namespace engine {

// A rectangle centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void BuildShapes(const Affine2& toBody, std::vector<ColliderShape>& out) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
