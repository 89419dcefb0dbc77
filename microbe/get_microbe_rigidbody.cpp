#include "microbe/get_microbe_rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Items {

void GetMicrobeRigidbody::Start() {
    Items::Item* holder = item.Get();
    Microbe* owner = holder ? holder->microbe.Get() : nullptr;
    if (owner) OnRigidbody2D.Invoke(owner->GetComponent<engine::Rigidbody2D>());
}

}  // namespace Zorv::Microbes::Items
