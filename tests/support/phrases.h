/*
 * Builds a localization component in code and gives it one English text per name, so that a test
 * can choose its own phrases. The component sits on a new object, and the returned reference is
 * good only while it lives.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/ui/localization.h"

namespace testsupport {

// A localisation offering English alone, with these phrases (name, English text).
inline engine::Localization& MakeEnglishPhrases(
    const std::vector<std::pair<std::string, std::string>>& phrases) {
    engine::BuildScope scope;
    auto& localization = engine::GameObject::Create("Localization").AddComponent<engine::Localization>();
    localization.languages = {"English"};
    for (const auto& [name, text] : phrases) localization.AddPhrase(name).SetTranslation("English", text);
    return localization;
}

}  // namespace testsupport
