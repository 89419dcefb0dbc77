/*
 * Switches the game's language through its items, with the startup choice taking the same path as
 * a player's.
 */
#include "foundation/language_chooser.h"

#include "engine/ui/localization.h"

namespace UI {

void LanguageItem::Select() {
    // The switch comes first, so OnSelected's listeners run after the language has changed.
    engine::Localization::SetCurrentLanguage(language);
    OnSelected.Invoke(language);
}

void LanguageChooser::Start() {
    const std::string current = engine::Localization::currentLanguage();
    for (const engine::Ref<LanguageItem>& item : items) {
        if (item && item->language == current) {
            item->Select();
            return;
        }
    }
}

}  // namespace UI
