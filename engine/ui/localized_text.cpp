/*
 * Connects a phrase name and its arguments to the Text on the same object. Each setter stores its
 * value and ends in UpdateLocalization, which asks Localization for the finished string and hands
 * it to the Text. Without a Text the values are still kept, and show at a later refresh.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetPhraseName(std::string phraseName) {
    phraseName_ = std::move(phraseName);
    UpdateLocalization();
}

void LocalizedText::SetArguments(std::vector<std::string> arguments) {
    arguments_ = std::move(arguments);
    UpdateLocalization();
}

void LocalizedText::SetArgument(size_t index, std::string value) {
    if (index >= arguments_.size()) arguments_.resize(index + 1);
    arguments_[index] = std::move(value);
    UpdateLocalization();
}

Color LocalizedText::color() const {
    Text* shown = text();
    return shown ? shown->color() : Color::white();
}

void LocalizedText::SetColor(Color color) {
    if (Text* shown = text()) shown->SetColor(color);
}

Text* LocalizedText::text() const {
    // Looked up again as long as the reference is empty, so a Text added later is still found.
    if (!text_) text_ = GetComponent<Text>();
    return text_.Get();
}

void LocalizedText::UpdateLocalization() {
    if (Text* shown = text()) shown->ShowText(Localization::GetTranslationText(phraseName_, arguments_));
}

void LocalizedText::OnEnable() {
    Localization::Register(*this);
    // Refreshes missed while disabled are made up for here.
    UpdateLocalization();
}

void LocalizedText::OnDisable() {
    Localization::Unregister(*this);
}

}  // namespace engine
