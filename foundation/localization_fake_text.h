#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class LocalizedText;
}

// A text field that passes what it is given to the localised text on its object as the phrase
// name, so components written for plain text fields show a localised phrase. Reading it gives
// the text shown. Without a localised text beside it, it shows what it is given.
class LocalizationFakeText : public engine::Text {
public:
    void SetText(std::string text) override;

    // The localised text on the same object, found on first use.
    engine::LocalizedText* localized() const;

private:
    mutable engine::Ref<engine::LocalizedText> localized_;
};
