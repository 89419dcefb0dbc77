/*
 * Checks how phrases are translated, how the current language is chosen and stored, and how
 * on-screen texts follow it. Localization components in the scene supply languages and phrase
 * tables, while the current language and lookups are reached through static calls shared by them
 * all. Tests therefore offer languages first, then add phrases, then choose a language or create
 * texts. The stored choice outlives Restart, whereas the components do not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/platform/culture.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "tests/support/headless.h"

namespace {

using engine::Localization;
using engine::LocalizedText;

// A scene offering English and German, with a few phrases, on a device set to French.
class LocalizationTest : public testsupport::HeadlessTest {
protected:
    // French is offered by no test, so without a stored choice the tests start in English,
    // whatever the machine's own locale is.
    LocalizationTest() : locale_("fr_FR.UTF-8") {}

    Localization& Offer(std::vector<std::string> languages) {
        // The component wakes once this scope ends on return, so callers receive one that has
        // already taken part in choosing the language.
        engine::BuildScope scope;  // the list is set before the component wakes
        auto& localization = Make("Localization").AddComponent<Localization>();
        localization.languages = std::move(languages);
        return localization;
    }

    // Each phrase is filled in before the next is added, so no reference is used after a later
    // AddPhrase. "OnlyEnglish" has no German on purpose, to exercise the fallback.
    void AddPhrases(Localization& localization) {
        engine::Phrase& play = localization.AddPhrase("Play");
        play.SetTranslation("English", "Play");
        play.SetTranslation("German", "Spielen");
        localization.AddPhrase("OnlyEnglish").SetTranslation("English", "Only in English");
        engine::Phrase& kills = localization.AddPhrase("Kills");
        kills.SetTranslation("English", "{0} killed {1}");
        kills.SetTranslation("German", "{0} hat {1} besiegt");
    }

    LocalizedText& MakeText(const std::string& phrase, const std::string& name = "Label") {
        engine::GameObject& object = Make(name);
        // The Text goes on first because the LocalizedText added next writes its phrase into it;
        // Shown reads it back from there.
        object.AddComponent<engine::Text>();
        auto& text = object.AddComponent<LocalizedText>();
        text.SetPhraseName(phrase);
        return text;
    }

    static std::string Shown(const LocalizedText& text) { return text.text()->text(); }

private:
    engine::ScopedLocale locale_;
};

TEST_F(LocalizationTest, APhraseShowsInTheCurrentLanguageThenEnglishThenByName) {
    Localization& localization = Offer({"English", "German"});
    AddPhrases(localization);
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Localization::GetTranslationText("Play"), "Spielen");
    EXPECT_EQ(Localization::GetTranslationText("OnlyEnglish"), "Only in English") << "missing: English";
    EXPECT_EQ(Localization::GetTranslationText("Nowhere"), "Nowhere") << "unknown: the phrase name";
    localization.AddPhrase("Untranslated");
    EXPECT_EQ(Localization::GetTranslationText("Untranslated"), "Untranslated");
    EXPECT_EQ(Localization::GetTranslationText("Kills", {"Ana", "Bo"}), "Ana hat Bo besiegt");
    // A placeholder without an argument stays as written instead of vanishing or failing.
    EXPECT_EQ(Localization::GetTranslationText("Kills", {"Ana"}), "Ana hat {1} besiegt");
}

TEST_F(LocalizationTest, IllFormedUtf8IsShownAsReplacementCharacters) {
    Localization& localization = Offer({"English"});
    // The byte ff can never occur in UTF-8, and e0 opens a three-byte sequence that z cannot
    // continue. Each becomes one U+FFFD, encoded as EF BF BD, and z is kept. The characters after
    // these escapes must not be hex digits, or the compiler would read them as part of the escape.
    localization.AddPhrase("Broken").SetTranslation("English", "a\xff{0}");
    EXPECT_EQ(Localization::GetTranslationText("Broken", {"\xe0z"}), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // A phrase name shown for want of a translation is repaired as well; c3 here lacks its second
    // byte.
    EXPECT_EQ(Localization::GetTranslationText("Name\xc3"), "Name\xEF\xBF\xBD");
}

TEST_F(LocalizationTest, TheStartLanguageIsTheStoredOneTheSystemOneOrEnglish) {
    struct Case {
        const char* stored;
        const char* locale;
        std::vector<std::string> offered;
        const char* expected;
    };
    // A stored language wins only if it is offered: Klingon gives way to the device's German.
    // English is the last resort even when another language is listed first, and even when only
    // German is offered.
    const std::vector<Case> cases = {
        {"", "de_DE.UTF-8", {"English", "German"}, "German"},
        {"", "fr_FR.UTF-8", {"English", "German"}, "English"},
        {"", "C", {"German", "English"}, "English"},
        {"German", "en_US.UTF-8", {"English", "German"}, "German"},
        {"Klingon", "de_DE.UTF-8", {"English", "German"}, "German"},
        {"", "fr_FR.UTF-8", {"German"}, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.locale);
        // Each row needs a fresh start, because the language is chosen as components appear.
        // Preferences survive the restart, so the key must be set or deleted every time, or an
        // earlier row's choice would leak into this one.
        Restart();
        // The locale has to be in place before Offer, since the device's language is consulted
        // when the component wakes.
        engine::ScopedLocale locale(c.locale);
        if (*c.stored)
            engine::PlayerPrefs::SetString(Localization::kCurrentLanguageKey, c.stored);
        else
            engine::PlayerPrefs::DeleteKey(Localization::kCurrentLanguageKey);
        Offer(c.offered);
        EXPECT_EQ(Localization::currentLanguage(), c.expected);
    }
}

TEST_F(LocalizationTest, AChosenLanguageIsStoredAndOutlivesARestart) {
    Offer({"English", "German"});
    EXPECT_EQ(Localization::currentLanguage(), "English");
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kCurrentLanguageKey), "German");
    Restart();
    // The stored German is not lost while nothing offers it; it takes effect as soon as a
    // component does.
    EXPECT_EQ(Localization::currentLanguage(), "English") << "no scene offers German yet";
    Offer({"English", "German"});
    EXPECT_EQ(Localization::currentLanguage(), "German");
}

TEST_F(LocalizationTest, ALanguageNoSceneOffersIsRefused) {
    Offer({"English", "German"});
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(log().Contains("Klingon"));
    EXPECT_EQ(Localization::currentLanguage(), "English");
    // A refused choice must leave no trace in the store, or it would be looked up again at the
    // next start.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Localization::kCurrentLanguageKey));
}

TEST_F(LocalizationTest, EveryComponentAddsItsLanguagesWhileItLives) {
    Localization& first = Offer({"English", "German"});
    Offer({"German", "Russian"});
    // The lists are merged in the order the components were made, with German, offered by both,
    // listed once.
    EXPECT_EQ(Localization::AllLanguages(), (std::vector<std::string>{"English", "German", "Russian"}));
    EXPECT_TRUE(first.HasLanguage("German"));
    EXPECT_FALSE(first.HasLanguage("Russian"));
    EXPECT_FALSE(first.HasLanguage("german")) << "names are exact";
    engine::Destroy(first.gameObject());
    Step();
    // English goes with the only component that offered it, while German stays because the second
    // still does.
    EXPECT_EQ(Localization::AllLanguages(), (std::vector<std::string>{"German", "Russian"}));
}

TEST_F(LocalizationTest, ATextShowsItsPhraseNameUntilATableHasIt) {
    Localization& localization = Offer({"English", "German"});
    LocalizedText& label = MakeText("Play");
    EXPECT_EQ(Shown(label), "Play");
    LocalizedText& other = MakeText("Menu/Start");
    EXPECT_EQ(Shown(other), "Menu/Start");
    localization.AddPhrase("Menu/Start").SetTranslation("English", "Start");
    // The label was resolved before the phrase existed, so the texts are refreshed after the table
    // changes.
    Localization::UpdateTranslations();
    EXPECT_EQ(Shown(other), "Start");
}

TEST_F(LocalizationTest, AChangeOfLanguageRefreshesEveryLiveTextAndIsAnnounced) {
    Localization& localization = Offer({"English", "German"});
    AddPhrases(localization);
    LocalizedText& play = MakeText("Play", "Play");
    LocalizedText& kills = MakeText("Kills", "Kills");
    kills.SetArguments({"Ana", "Bo"});
    LocalizedText& hidden = MakeText("Play", "Hidden");
    // Deactivated after it was filled in, this text keeps its old string through the language
    // change and is brought up to date only on activation.
    hidden.gameObject().SetActive(false);
    int announced = 0;
    Localization::onLanguageChanged().AddListener([&] { ++announced; });

    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(Shown(play), "Spielen");
    EXPECT_EQ(Shown(kills), "Ana hat Bo besiegt");
    EXPECT_EQ(Shown(hidden), "Play") << "an inactive text waits";
    EXPECT_EQ(announced, 1);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Shown(hidden), "Spielen") << "and catches up when it shows";

    engine::Destroy(play.gameObject());
    Step();
    // The destroyed text must have left the set being refreshed; the remaining one is still
    // updated, and the listener hears exactly one call per change.
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
    EXPECT_EQ(Shown(kills), "Ana killed Bo");
    EXPECT_EQ(announced, 2);
}

TEST_F(LocalizationTest, ArgumentsGrowToTheIndexSetAndTheColourIsTheTexts) {
    Localization& localization = Offer({"English"});
    AddPhrases(localization);
    LocalizedText& kills = MakeText("Kills");
    // Setting index 1 on an empty list makes two arguments, the first of them blank, hence the
    // leading space in the result.
    kills.SetArgument(1, "Bo");
    EXPECT_EQ(kills.arguments(), (std::vector<std::string>{"", "Bo"}));
    EXPECT_EQ(Shown(kills), " killed Bo");
    kills.SetColor({0.9f, 0.1f, 0.1f, 1.0f});
    // The colour is checked both on the Text and through the LocalizedText, which must agree.
    EXPECT_FLOAT_EQ(kills.text()->color().r, 0.9f);
    EXPECT_FLOAT_EQ(kills.color().g, 0.1f);
}

}  // namespace
