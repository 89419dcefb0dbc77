#include "content/physics_layers.h"

#include "engine/physics/physics2d.h"

namespace content {

void SeparateDetectorLayer() {
    if (engine::Physics2D::GetIgnoreLayerCollision(kDetectorLayer, kDetectorLayer)) return;
    engine::Physics2D::IgnoreLayerCollision(kDetectorLayer, kDetectorLayer);
    engine::Physics2D::IgnoreLayerCollision(kDetectorLayer, kTriggerLayer);
}

}  // namespace content
