#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class LocalizedText;

// One phrase: its translation into each language, by language name.
class Phrase {
public:
    explicit Phrase(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Adds the translation, or replaces the text of the one there.
    void SetTranslation(const std::string& language, std::string text);
    const std::string* FindTranslation(std::string_view language) const;
    const std::map<std::string, std::string, std::less<>>& translations() const { return translations_; }

private:
    std::string name_;
    std::map<std::string, std::string, std::less<>> translations_;
};

// The localisation component: the languages a scene offers. Behind every one of them stand
// the run's phrases and its current language, so phrases stay from scene to scene and every
// localised text of the run follows one language.
//
// The current language is stored under kCurrentLanguageKey when chosen. Until then it is the
// stored one when a component lists it, else the device's language when listed, else English.
class Localization : public Component {
public:
    static constexpr std::string_view kCurrentLanguageKey = "Engine/Localization/CurrentLanguage";
    static constexpr std::string_view kDefaultLanguage = "English";

    // Named as the phrase tables' headers spell them.
    std::vector<std::string> languages;

    // Of this component's own list.
    bool HasLanguage(std::string_view language) const;
    // Finds the phrase, or adds it without translations.
    Phrase& AddPhrase(const std::string& name);

    void Awake() override;
    void OnDestroy() override;

    // The languages of every live localisation component, each once, in the order they came.
    static std::vector<std::string> AllLanguages();
    static const Phrase* FindPhrase(std::string_view name);
    static std::string currentLanguage();
    // Makes a listed language current, stores it and refreshes every text. A language no
    // component lists is refused with a log line (false), and nothing changes.
    static bool SetCurrentLanguage(const std::string& language);
    // The phrase in the current language with its "{0}", "{1}" … filled in; the English text
    // where that translation is missing, else the phrase name itself. Ill-formed UTF-8 comes
    // back as replacement characters.
    static std::string GetTranslationText(std::string_view phraseName,
                                          const std::vector<std::string>& args = {});
    // Shows every enabled localised text again, then raises onLanguageChanged.
    static void UpdateTranslations();
    // After every refresh: a new language, or phrases newly loaded.
    static Event<>& onLanguageChanged();

private:
    friend class LocalizedText;
    static void Register(LocalizedText& text);
    static void Unregister(const LocalizedText& text);
};

}  // namespace engine
