/*
 * Tells layout groups which objects to count and place: one enabled element with ignoreLayout is
 * enough to leave an active object out.
 */
#include "engine/ui/layout_element.h"

#include "engine/core/game_object.h"

namespace engine {

bool LayoutElement::Laid(const GameObject& object) {
    if (!object.activeSelf()) return false;
    for (const LayoutElement* element : object.GetComponents<LayoutElement>()) {
        if (element->enabled() && element->ignoreLayout) return false;
    }
    return true;
}

}  // namespace engine
