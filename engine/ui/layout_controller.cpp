/*
 * Enters components in the UI system's layout pass and takes them out; leaving only looks for an
 * existing system, and does nothing without one.
 */
#include "engine/ui/layout_controller.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

void LayoutController::Register(Component& component) {
    Runtime::Current().GetSystem<UISystem>().RegisterLayout(component);
}

void LayoutController::Unregister(Component& component) {
    if (auto* system = Runtime::Current().FindSystem<UISystem>()) system->UnregisterLayout(component);
}

}  // namespace engine
