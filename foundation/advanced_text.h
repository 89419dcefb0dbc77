#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace engine {
class Text;
}

namespace UI {

// A text whose changes are announced: OnPreTextChanged with the old text at once, then, after
// delayToChange seconds, the new text replaces it and OnPostTextChanged carries it. A change
// made while one waits cancels the waiting one.
class AdvancedText : public engine::Component {
public:
    engine::Ref<engine::Text> field;
    float delayToChange = 0.0f;
    StringSignal OnPreTextChanged;
    StringSignal OnPostTextChanged;

    std::string Text() const;
    void Text(const std::string& text);
};

}  // namespace UI
