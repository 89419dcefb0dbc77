#pragma once

#include <string>

#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

// A text field and the composite format ("{0} / {1}") its value is shown in.
struct FormattedTextField {
    engine::Ref<engine::Text> text;
    std::string format;

    // Nothing happens when the text field is gone.
    template <class... Args>
    void SetValue(const Args&... args) const {
        if (auto* field = text.Get()) field->SetText(engine::Format(format, args...));
    }
};
