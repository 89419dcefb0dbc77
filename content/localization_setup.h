#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Localization;
class LocalizedText;
class Transform;
}  // namespace engine
namespace UI {
class LanguageChooser;
}

namespace content {

// The languages every scene offers, spelt as the phrase tables' headers spell them.
const std::vector<std::string>& OfferedLanguages();
// The phrase tables' resource paths, in the order they load.
const std::vector<std::string>& PhraseTablePaths();
// Registers the phrase tables of assets/localization/ as text assets.
void RegisterPhraseTables();

// The scene's localisation and the parser that fills it from every phrase table.
engine::Localization& BuildLocalization();
// A text that shows a phrase, anchored and sized as BuildText places a plain one.
engine::LocalizedText& BuildLocalizedText(const std::string& name, engine::Transform& parent,
                                          engine::Vector2 anchor, engine::Vector2 size,
                                          const std::string& phrase, int fontSize);
// A row of buttons, one per offered language, the chosen one marked, centred at the anchor.
UI::LanguageChooser& BuildLanguageChooser(engine::Transform& parent, engine::Vector2 anchor);

}  // namespace content
