#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

// Raises OnDown when a pointer goes down on its UI element and OnUp when it goes up.
class OnDownAndUp : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
public:
    engine::Event<> OnDown;
    engine::Event<> OnUp;

    void OnPointerDown(engine::PointerEventData& /*eventData*/) override { OnDown.Invoke(); }
    void OnPointerUp(engine::PointerEventData& /*eventData*/) override { OnUp.Invoke(); }
};
