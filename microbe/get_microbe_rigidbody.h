#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace Zorv::Microbes::Items {

class Item;

// Hands the owner's rigid body to the item's joints and forces on its first frame.
class GetMicrobeRigidbody : public engine::Component {
public:
    engine::Ref<Items::Item> item;
    Events::RigidBodySignal OnRigidbody2D;

    void Start() override;
};

}  // namespace Zorv::Microbes::Items
