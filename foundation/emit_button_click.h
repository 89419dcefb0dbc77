#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

// Clicks a button from a signal, as if the player had tapped it.
class EmitButtonClick : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    void Emit();
};
