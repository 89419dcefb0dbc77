/*
 * Keeps the phrases, the current language and the lists of live components and texts in one state,
 * which the static methods share. Components join it in Awake and offer their languages; texts
 * join while enabled. A lookup settles the language first, then finds the phrase and its
 * translation, and fills in the arguments. A change of language is stored and then pushed to each
 * registered text, after which the event is raised.
 */
#include "engine/ui/localization.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/utf8.h"
#include "engine/platform/device.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localized_text.h"

namespace engine {

namespace {

// What the localisation holds for one run of the game.
struct LocalizationState : System {
    static constexpr SystemPhase kPhase = SystemPhase::UI;  // takes part in no pass
    std::map<std::string, Phrase, std::less<>> phrases;
    std::string current;  // empty until a listed language has been chosen
    std::vector<Ref<Localization>> components;
    std::vector<Ref<LocalizedText>> texts;
    Event<> onLanguageChanged;
};

// Serves calls made while no Runtime is current. It is made on first use and is separate from any
// run's state, so phrases added here are not seen inside a run.
LocalizationState& OutsideRun() {
    static LocalizationState state;
    return state;
}

LocalizationState& State() {
    if (Runtime* runtime = Runtime::TryCurrent()) return runtime->GetSystem<LocalizationState>();
    return OutsideRun();
}

// For leaving: null when the run never made its state (or is ending it).
LocalizationState* ExistingState() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->FindSystem<LocalizationState>() : &OutsideRun();
}

bool Listed(const LocalizationState& state, std::string_view language) {
    // A reference whose component is gone tests false and is skipped.
    return std::any_of(state.components.begin(), state.components.end(),
                       [&](const Ref<Localization>& c) { return c && c->HasLanguage(language); });
}

// A stored language that no component lists is passed over, not erased, so it can count again when
// a later scene offers it. The default is returned without checking that it is listed.
std::string StartLanguage(const LocalizationState& state) {
    const std::string stored = PlayerPrefs::GetString(Localization::kCurrentLanguageKey);
    if (!stored.empty() && Listed(state, stored)) return stored;
    const std::string system = Device::systemLanguage();
    if (Listed(state, system)) return system;
    return std::string(Localization::kDefaultLanguage);
}

}  // namespace

void Phrase::SetTranslation(const std::string& language, std::string text) {
    translations_[language] = std::move(text);
}

const std::string* Phrase::FindTranslation(std::string_view language) const {
    auto it = translations_.find(language);
    return it == translations_.end() ? nullptr : &it->second;
}

bool Localization::HasLanguage(std::string_view language) const {
    return std::find(languages.begin(), languages.end(), language) != languages.end();
}

Phrase& Localization::AddPhrase(const std::string& name) {
    // Map entries stay where they are when others are added, so the returned reference remains
    // good while more phrases are loaded.
    auto& phrases = State().phrases;
    auto it = phrases.find(name);
    if (it == phrases.end()) it = phrases.emplace(name, Phrase(name)).first;
    return it->second;
}

void Localization::Awake() {
    State().components.emplace_back(this);
}

void Localization::OnDestroy() {
    // Uses the existing state only, so that destroying a component while a run ends does not make
    // a new one. References that have already died are swept out too.
    if (LocalizationState* state = ExistingState())
        std::erase_if(state->components,
                      [this](const Ref<Localization>& c) { return !c || c.Get() == this; });
}

std::vector<std::string> Localization::AllLanguages() {
    std::vector<std::string> all;
    for (const Ref<Localization>& component : State().components) {
        if (!component) continue;
        for (const std::string& language : component->languages) {
            if (std::find(all.begin(), all.end(), language) == all.end()) all.push_back(language);
        }
    }
    return all;
}

const Phrase* Localization::FindPhrase(std::string_view name) {
    const auto& phrases = State().phrases;
    auto it = phrases.find(name);
    return it == phrases.end() ? nullptr : &it->second;
}

// With no components yet, this answers with the default and asks again on the next call. A start
// language settled here is kept in memory only; SetCurrentLanguage is what writes the preference.
std::string Localization::currentLanguage() {
    LocalizationState& state = State();
    if (!state.current.empty()) return state.current;
    std::string start = StartLanguage(state);
    // Chosen for good only once some component offers languages to choose from.
    if (!AllLanguages().empty()) state.current = start;
    return start;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    LocalizationState& state = State();
    if (!Listed(state, language)) {
        Log::WarningFormat("Localization: no scene offers the language '{0}'; the language stays {1}.",
                           language, currentLanguage());
        return false;
    }
    // Must be set before UpdateTranslations, because each text reads the current language as it
    // refreshes.
    state.current = language;
    PlayerPrefs::SetString(kCurrentLanguageKey, language);
    UpdateTranslations();
    return true;
}

std::string Localization::GetTranslationText(std::string_view phraseName,
                                             const std::vector<std::string>& args) {
    const std::string language = currentLanguage();
    const Phrase* phrase = FindPhrase(phraseName);
    const std::string* text = phrase ? phrase->FindTranslation(language) : nullptr;
    // The fallback happens per phrase, so one missing translation shows in the default language
    // while the others stay in the current one.
    if (!text && phrase) text = phrase->FindTranslation(kDefaultLanguage);
    // The name is returned as it stands, without filling in arguments.
    if (!text) return ReplaceInvalidUtf8(phraseName);
    return ReplaceInvalidUtf8(FormatWith(*text, args));
}

void Localization::UpdateTranslations() {
    LocalizationState& state = State();
    // Walks a copy, since a text that registers or leaves during the refresh would invalidate an
    // iteration over the shared list. The references are tested one by one because a text may be
    // destroyed on the way.
    const std::vector<Ref<LocalizedText>> texts = state.texts;
    for (const Ref<LocalizedText>& text : texts) {
        if (text) text->UpdateLocalization();
    }
    // Raised last, so listeners find the texts already refreshed.
    state.onLanguageChanged.Invoke();
}

Event<>& Localization::onLanguageChanged() {
    return State().onLanguageChanged;
}

void Localization::Register(LocalizedText& text) {
    auto& texts = State().texts;
    // A text registered twice is kept once, and so is refreshed once per update.
    if (std::find(texts.begin(), texts.end(), &text) == texts.end()) texts.emplace_back(&text);
}

void Localization::Unregister(const LocalizedText& text) {
    LocalizationState* state = ExistingState();
    if (!state) return;
    std::erase_if(state->texts, [&](const Ref<LocalizedText>& t) { return !t || t.Get() == &text; });
}

}  // namespace engine
