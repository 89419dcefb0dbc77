#pragma once

#include <string>

#include "engine/core/component.h"
#include "foundation/signals.h"

namespace Events {

// A text kept in the stored preferences, announced through OnValue.
class StoredString : public engine::Component {
public:
    std::string key;
    std::string defaultValue;
    StringSignal OnValue;

    std::string Value() const;
    void SetValue(const std::string& value) const;
    void Check();
};

}  // namespace Events
