#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace engine {
class Text;
}

namespace UI::TextControllers {

// Shows a text in its field and tells whether it is empty. Numbers are read back from what is
// shown, with "." as the decimal point; a text that is no number reads as 0. Without a field
// nothing is shown or raised.
class TextController : public engine::Component {
public:
    engine::Ref<engine::Text> textComponent;
    engine::Event<> OnNotEmpty;
    engine::Event<> OnEmpty;
    StringSignal OnTextChanged;

    // The field's text; empty without a field.
    std::string Text() const;
    // Shows the text, raises OnEmpty or OnNotEmpty, then OnTextChanged. Nothing without a field.
    void Text(const std::string& text);
};

class FloatTextController : public TextController {
public:
    std::string format = "{0:0.00}";
    FloatSignal OnFloatChanged;

    void SetFloat(float value);
    float Float() const;
    // Shows the value and raises OnFloatChanged with it.
    void Float(float value);
    void Change(float delta);
};

class IntegerTextController : public TextController {
public:
    int min = 1;
    int max = 1000000;
    IntSignal OnIntegerChanged;

    void SetInteger(int value);
    int Integer() const;
    // Shows the value held to min..max, and raises OnIntegerChanged with the value as given.
    void Integer(int value);
    // Only a sum inside min..max is taken; any other change does nothing.
    void Change(int delta);
};

}  // namespace UI::TextControllers
