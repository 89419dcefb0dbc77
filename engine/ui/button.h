#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Raises onClick for a click on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
