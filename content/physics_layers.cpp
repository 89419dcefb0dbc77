#include "content/physics_layers.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics2d.h"

namespace content {

namespace {

constexpr int Bit(int layer) {
    return 1 << layer;
}

struct LayerMeets {
    int layer;
    int meets;
};

// Bites, stings, hooks and viruses act on a body's outline only (its tag or its components);
// a detector reports microbes by their outline; a mouth takes food; nothing hears the wall
// but the bodies it stops.
constexpr LayerMeets kMatrix[] = {
    {kTriggerLayer, Bit(0)},        {kDetectorLayer, Bit(0)}, {kFoodLayer, Bit(kMouthLayer)},
    {kMouthLayer, Bit(kFoodLayer)}, {kArenaLayer, Bit(0)},
};

void SeparateLayers() {
    for (const LayerMeets& row : kMatrix) {
        if (engine::Physics2D::GetLayerCollisionMask(row.layer) != row.meets)
            engine::Physics2D::SetLayerCollisionMask(row.layer, row.meets);
    }
}

}  // namespace

void PutOnLayer(engine::GameObject& object, int layer) {
    SeparateLayers();
    object.layer = layer;
}

}  // namespace content
