#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {

// The contact callbacks, one bit each, for SetContactCallbacksHeard.
namespace ContactCallbacks {
inline constexpr unsigned TriggerEnter = detail::TriggerEnterBit;
inline constexpr unsigned TriggerStay = detail::TriggerStayBit;
inline constexpr unsigned TriggerExit = detail::TriggerExitBit;
inline constexpr unsigned CollisionEnter = detail::CollisionEnterBit;
inline constexpr unsigned CollisionStay = detail::CollisionStayBit;
inline constexpr unsigned CollisionExit = detail::CollisionExitBit;
inline constexpr unsigned All = detail::ContactCallbackBits;
}  // namespace ContactCallbacks

// Which of the contact callbacks its class overrides a component is called for: it hears all
// of them until it says otherwise, and contact delivery passes over the rest without reading
// the component. A change holds from the next contact delivered on, the same step's included.
void SetContactCallbacksHeard(Component& component, unsigned callbacks);
unsigned ContactCallbacksHeard(const Component& component);

}  // namespace engine
