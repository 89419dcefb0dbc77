/*
 * Looks up the item's owner once and passes its Rigidbody2D to the listeners of OnRigidbody2D;
 * without an owner the signal is not raised.
 */
#include "microbe/get_microbe_rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "microbe/item.h"
#include "microbe/microbe.h"

namespace Zorv::Microbes::Items {

void GetMicrobeRigidbody::Start() {
    Microbe* owner = Item::OwnerOf(item);
    if (owner) OnRigidbody2D.Invoke(owner->GetComponent<engine::Rigidbody2D>());
}

}  // namespace Zorv::Microbes::Items
