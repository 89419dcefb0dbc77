/*
 * Passes text to the object's localized field as a phrase name, or to ShowText when it has no such
 * field.
 */
#include "foundation/localization_fake_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/localized_text.h"

void LocalizationFakeText::SetText(std::string text) {
    if (engine::LocalizedText* field = localized()) {
        field->SetPhraseName(std::move(text));
    } else {
        ShowText(std::move(text));
    }
}

engine::LocalizedText* LocalizationFakeText::localized() const {
    // An empty cache is looked up again on each call, so a field added later is still found.
    if (!localized_) localized_ = GetComponent<engine::LocalizedText>();
    return localized_.Get();
}
