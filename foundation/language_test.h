#pragma once

#include "engine/core/component.h"

// A diagnostic text: on its first frame the text on its object shows the device's language,
// its cultures and the culture found by the language's name.
class LanguageTest : public engine::Component {
public:
    void Start() override;
};
