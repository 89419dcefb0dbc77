#pragma once

#include <string>

#include "engine/core/component.h"

// Reads or writes one stored preference once, when it is created.
class StoredPreferenceValue : public engine::Component {
public:
    enum class type { str = 0, integer = 1, real = 2 };

    std::string valueName;
    type valueType = type::str;
    bool performGet = true;
    std::string valueString;
    int valueInt = 0;

    void Awake() override;
};
