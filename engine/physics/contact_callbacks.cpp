/*
 * Reads and changes which contact callbacks a component hears, held as bits in its callback mask.
 */
#include "engine/physics/contact_callbacks.h"

#include "engine/physics/physics_internal.h"

namespace engine {

void SetContactCallbacksHeard(Component& component, unsigned callbacks) {
    const unsigned mask = detail::PhysicsAccess::Callbacks(component);
    // Bits outside All keep their value.
    const unsigned heard = (mask & ~ContactCallbacks::All) | (callbacks & ContactCallbacks::All);
    if (heard == mask) return;
    detail::PhysicsAccess::SetCallbacks(component, heard);
    // Cached listener masks still hold the old bits, so delivery must work them out again.
    detail::ForgetContactListeners(component.gameObject());
}

unsigned ContactCallbacksHeard(const Component& component) {
    return detail::PhysicsAccess::Callbacks(component) & ContactCallbacks::All;
}

}  // namespace engine
