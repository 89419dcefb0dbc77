/*
 * Follows localised text from CSV tables to what a label shows. A parser reads its tables on the
 * next frame into the phrases of a Localization component, labels are refreshed when loading ends,
 * and choosing a language refreshes them again and stores the choice. The fixtures build on each
 * other: loading first, then language items and choosers, then the components that feed text into
 * labels. Phrases and the current language are reached through static calls, so tests have to
 * Restart() when they need a fresh state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/template.h"
#include "engine/core/text_asset.h"
#include "engine/platform/culture.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/text.h"
#include "foundation/csv_localization_parser.h"
#include "foundation/formatted_text_field.h"
#include "foundation/language_chooser.h"
#include "foundation/language_test.h"
#include "foundation/localization_fake_text.h"
#include "foundation/localized_text_controller.h"
#include "tests/support/headless.h"

namespace {

using engine::Localization;
using engine::LocalizedText;

// The first row names the languages and each later row is one phrase. {0} and {1} are filled from
// the arguments set on the text.
const std::string kTable =
    "Key,English,German\n"
    "Play,Play,Spielen\n"
    "Kills,{0} killed {1},{0} hat {1} besiegt\n";

// A scene that offers English and German, on a device whose language is neither.
class LocalizationLoading : public testsupport::HeadlessTest {
protected:
    // The locale is fixed so that the result does not depend on the machine running the tests.
    // French is not on offer, and the chooser tests below then expect English as the current
    // language.
    LocalizationLoading() : locale_("fr_FR.UTF-8") {}

    Localization& MakeLocalization() {
        // The component must not wake before its languages are set, so the scope holds it back
        // until the function returns.
        engine::BuildScope scope;
        auto& localization = Make("Localization").AddComponent<Localization>();
        localization.languages = {"English", "German"};
        return localization;
    }

    // A parser over the tables, in order; an empty text stands for a missing entry.
    ::Localization::CSVLocalizationParser& MakeParser(Localization& localization,
                                                      const std::vector<std::string>& tables) {
        // The leading :: is needed: in this file plain Localization means the engine's component,
        // while the parser lives in a global namespace of the same name.
        auto& parser = Make("Parser").AddComponent<::Localization::CSVLocalizationParser>();
        parser.localizationComponent = &localization;
        for (const std::string& text : tables) {
            if (text.empty()) {
                // The entry is kept in the list as a null reference, so the parser itself has to
                // step over it.
                parser.textAssets.emplace_back(nullptr);
                continue;
            }
            // The fixture owns the assets and the parser merely refers to them, so they must stay
            // in assets_ while it can still read them. The size before the insertion numbers them:
            // table0, table1 and so on.
            assets_.push_back(
                std::make_unique<engine::TextAsset>("table" + std::to_string(assets_.size()), text));
            parser.textAssets.emplace_back(assets_.back().get());
        }
        return parser;
    }

    // Loads the tables on the next frame.
    Localization& Load(const std::vector<std::string>& tables) {
        Localization& localization = MakeLocalization();
        MakeParser(localization, tables);
        // The parser does its loading during this frame. Texts and listeners a test creates before
        // calling Load are therefore there to notice it, and those created after it see the
        // finished phrases.
        Step();
        return localization;
    }

    LocalizedText& MakeText(const std::string& phrase) {
        engine::GameObject& object = Make(phrase);
        // The LocalizedText writes into the Text on the same object, and Shown reads that field
        // back to see what is displayed.
        object.AddComponent<engine::Text>();
        auto& text = object.AddComponent<LocalizedText>();
        text.SetPhraseName(phrase);
        return text;
    }

    static std::string Shown(const LocalizedText& text) { return text.text()->text(); }

    static std::string In(const std::string& language, const std::string& phrase) {
        const engine::Phrase* found = Localization::FindPhrase(phrase);
        const std::string* text = found ? found->FindTranslation(language) : nullptr;
        // "(none)" stands for an unknown phrase as well as for a missing translation. Tests that
        // need to tell the two apart call FindPhrase themselves.
        return text ? *text : "(none)";
    }

private:
    engine::ScopedLocale locale_;
    std::vector<std::unique_ptr<engine::TextAsset>> assets_;
};

TEST_F(LocalizationLoading, TablesFillThePhrasesOfTheLanguagesOnOffer) {
    // One table with several edge cases: a column for a language not on offer, an empty cell, a
    // row of empty cells, and quoted fields. Inside quotes a comma and a line break belong to the
    // text, and a doubled quote stands for one, so """Ja""" reads as "Ja" with its quotes.
    Load(
        {"Key,English,Klingon,German\n"
         "Play,Play,Qagh,Spielen\n"
         "Back,Back,Chegh,\n"
         "Empty,,,\n"
         "Quoted,\"Yes, and\nno\",x,\"\"\"Ja\"\"\"\n"});
    EXPECT_EQ(In("German", "Play"), "Spielen");
    EXPECT_EQ(In("Klingon", "Play"), "(none)") << "a column of a language not on offer is skipped";
    EXPECT_EQ(In("Klingon", "Back"), "(none)");
    EXPECT_EQ(In("German", "Back"), "(none)") << "an empty cell adds no translation";
    ASSERT_NE(Localization::FindPhrase("Empty"), nullptr) << "a phrase is added even with no text";
    EXPECT_TRUE(Localization::FindPhrase("Empty")->translations().empty());
    EXPECT_EQ(In("English", "Quoted"), "Yes, and\nno");
    EXPECT_EQ(In("German", "Quoted"), "\"Ja\"");
    EXPECT_EQ(Localization::FindPhrase("Key"), nullptr) << "the header is no phrase";
}

TEST_F(LocalizationLoading, LaterTablesWinAndMissingEntriesAreSkipped) {
    // The third table replaces the German text of Play but has no English column, so the English
    // one survives. The second entry is missing and must not stop the two after it.
    Load({kTable, "", "Key,German\nPlay,Los\n", "Key,English\nBack,Back\n"});
    EXPECT_EQ(In("German", "Play"), "Los");
    EXPECT_EQ(In("English", "Play"), "Play") << "other languages of the phrase stay";
    EXPECT_EQ(In("English", "Back"), "Back");
}

TEST_F(LocalizationLoading, LoadingRefreshesTheTextsThatShowPhraseNames) {
    LocalizedText& play = MakeText("Play");
    EXPECT_EQ(Shown(play), "Play");
    LocalizedText& kills = MakeText("Kills");
    // The arguments are set while the phrase is still unknown. They are kept, and the refresh
    // after loading puts them in: {0} becomes Ana and {1} becomes Bo.
    kills.SetArguments({"Ana", "Bo"});
    EXPECT_EQ(Shown(kills), "Kills") << "no table yet: the phrase name";
    int refreshes = 0;
    Localization::onLanguageChanged().AddListener([&] { ++refreshes; });
    Localization& localization = Load({kTable});
    EXPECT_EQ(Shown(kills), "Ana killed Bo");
    // One notification for the whole load, not one for each phrase.
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(localization.HasLanguage("German"));
}

TEST_F(LocalizationLoading, AMalformedTableEndsTheLoadingWithoutARefresh) {
    struct Case {
        const char* label;
        std::string broken;
        std::string message;
    };
    // Each broken table has a good row first and its error in the third record. The header sets
    // two fields: a second final line break makes an empty record that ends before field 2, and
    // the longer row goes wrong at field 3. The tab is refused as a character, reported by its
    // code 9.
    const std::vector<Case> cases = {
        {"two final line breaks", "Key,English\nBack,Back\n\n",
         "CSVStringReader:\nWrong number of fields.\nRecord #: 3; Field #: 2 (both start from 1)"},
        {"a row with a field more", "Key,English\nBack,Back\nBad,Bad,Schlecht\n",
         "CSVStringReader:\nWrong number of fields.\nRecord #: 3; Field #: 3 (both start from 1)"},
        {"a tab", "Key,English\nBack,Back\nTab,\t\n",
         "CSVStringReader:\nInvalid character (HexCode = 00000009). Input file is invalid.\nRecord #: 3; "
         "Field #: "
         "2 (both start from 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share static phrases and one log. Starting afresh keeps a Back row or a
        // message left by the previous case from passing this one's checks.
        Restart();
        log().Clear();
        LocalizedText& kills = MakeText("Kills");
        int refreshes = 0;
        Localization::onLanguageChanged().AddListener([&] { ++refreshes; });
        // The broken table stands between two good ones, so the test can tell what was kept before
        // the error from what was never read after it.
        Load({"Key,English\nKills,{0} killed\n", c.broken, "Key,English\nLater,Later\n"});
        EXPECT_TRUE(log().Contains(c.message)) << log().Joined();
        EXPECT_EQ(In("English", "Back"), "Back") << "the rows before the error stay";
        EXPECT_EQ(Localization::FindPhrase("Later"), nullptr) << "the tables after it are not read";
        EXPECT_EQ(refreshes, 0);
        // The first table did load this phrase, but the label still shows the bare name because
        // the refresh at the end of loading never came.
        EXPECT_EQ(Shown(kills), "Kills") << "no refresh";
    }
}

TEST_F(LocalizationLoading, ASingleFinalLineBreakIsFine) {
    // The three tables end in a line feed, in a carriage return with line feed, and in nothing at
    // all. None of these endings may count as an extra, empty record.
    Load({"Key,English\nBack,Back\n", "Key,English\r\nHome,Home\r\n", "Key,English\nLast,Last"});
    EXPECT_EQ(In("English", "Back"), "Back");
    EXPECT_EQ(In("English", "Home"), "Home");
    EXPECT_EQ(In("English", "Last"), "Last");
    EXPECT_EQ(log().CountLevel(engine::LogLevel::Error), 0u) << log().Joined();
}

TEST_F(LocalizationLoading, AParserWithoutALocalisationSaysSo) {
    auto& parser = Make("Parser").AddComponent<::Localization::CSVLocalizationParser>();
    // The parser has an entry but no component to fill. It must log a message in that case, which
    // is what the test looks for.
    parser.textAssets.emplace_back(nullptr);
    Step();
    EXPECT_TRUE(log().Contains("no localisation to fill")) << log().Joined();
}

class LanguageChoice : public LocalizationLoading {
protected:
    UI::LanguageItem& MakeItem(const std::string& language, std::vector<std::string>& selections) {
        auto& item = Make(language).AddComponent<UI::LanguageItem>();
        item.language = language;
        // The listener writes into the caller's vector by reference, so the vector must outlive
        // the item. Tests either share one vector among items or give each its own to tell them
        // apart.
        item.OnSelected.AddListener([&selections](std::string chosen) { selections.push_back(chosen); });
        return item;
    }

    UI::LanguageChooser& MakeChooser(const std::vector<UI::LanguageItem*>& items) {
        auto& chooser = Make("Chooser").AddComponent<UI::LanguageChooser>();
        for (UI::LanguageItem* item : items) chooser.items.emplace_back(item);
        return chooser;
    }
};

TEST_F(LanguageChoice, SelectingAnItemMakesItsLanguageCurrentForEveryText) {
    Load({kTable});
    LocalizedText& play = MakeText("Play");
    std::vector<std::string> selections;
    UI::LanguageItem& german = MakeItem("German", selections);
    // One call has four visible effects, checked below: the current language changes, existing
    // labels are redrawn, the item's signal carries the language, and the choice is written to the
    // preferences.
    german.Select();
    EXPECT_EQ(Localization::currentLanguage(), "German");
    EXPECT_EQ(Shown(play), "Spielen");
    EXPECT_EQ(selections, (std::vector<std::string>{"German"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kCurrentLanguageKey), "German");
}

TEST_F(LanguageChoice, TheChooserSelectsTheFirstItemOfTheCurrentLanguage) {
    Load({kTable});
    // A precondition for the rest: if the current language were not English, the expectations
    // about which item is selected would mean nothing.
    ASSERT_EQ(Localization::currentLanguage(), "English");
    std::vector<std::string> germanSelections, englishSelections, secondEnglish;
    UI::LanguageItem& german = MakeItem("German", germanSelections);
    UI::LanguageItem& english = MakeItem("English", englishSelections);
    UI::LanguageItem& again = MakeItem("English", secondEnglish);
    // The list holds a null entry and two items for English. The chooser must skip the null and
    // stop at the first match, leaving the second English item unselected.
    MakeChooser({&german, nullptr, &english, &again});
    Step();
    EXPECT_TRUE(germanSelections.empty());
    EXPECT_EQ(englishSelections, (std::vector<std::string>{"English"}));
    EXPECT_TRUE(secondEnglish.empty());
}

TEST_F(LanguageChoice, AChooserWithoutTheCurrentLanguageSelectsNothing) {
    Load({kTable});
    std::vector<std::string> selections;
    MakeChooser({&MakeItem("German", selections), &MakeItem("Russian", selections)});
    Step();
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(Localization::currentLanguage(), "English");
    // Falling back to a language is not a choice: the preference is written when an item is
    // selected, and here no item was.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(Localization::kCurrentLanguageKey));
}

TEST_F(LanguageChoice, TheChosenLanguageOutlivesARestart) {
    Load({kTable});
    std::vector<std::string> selections;
    MakeItem("German", selections).Select();
    Restart();
    // After a restart the scene and its tables have to be built again; the stored preference is
    // what carries German over. It takes precedence over English, which came out as the default in
    // the tests above.
    Load({kTable});
    LocalizedText& play = MakeText("Play");
    // A separate list, so that the selection made before the restart is not mistaken for the
    // chooser's own.
    std::vector<std::string> afterRestart;
    MakeChooser({&MakeItem("English", afterRestart), &MakeItem("German", afterRestart)});
    Step();
    EXPECT_EQ(afterRestart, (std::vector<std::string>{"German"}));
    EXPECT_EQ(Shown(play), "Spielen");
}

class TextControllers : public LocalizationLoading {};

TEST_F(TextControllers, SetCurrentArgFillsTheChosenArgument) {
    Load({"Key,English\nScore,{0}: {1} ({2})\n"});
    LocalizedText& score = MakeText("Score");
    auto& controller = Make("Controller").AddComponent<UI::LocalizedTextController>();
    controller.localizedText = &score;
    struct Call {
        int id;
        std::function<void()> set;
        std::vector<std::string> arguments;
    };
    // The calls build on one another, and each row lists all the arguments expected after it.
    // Setting an index past the end grows the list with empty strings: index 2 on a list of one
    // gives "Ana", "", "7". Index -1 changes nothing. Floats are written without needless zeros,
    // so 3.0 becomes "3".
    const std::vector<Call> calls = {
        {0, [&] { controller.SetCurrentArg(std::string("Ana")); }, {"Ana"}},
        {2, [&] { controller.SetCurrentArg(7); }, {"Ana", "", "7"}},
        {1, [&] { controller.SetCurrentArg(2.5f); }, {"Ana", "2.5", "7"}},
        {1, [&] { controller.SetCurrentArg(3.0f); }, {"Ana", "3", "7"}},
        {2, [&] { controller.SetCurrentArg(-0.125f); }, {"Ana", "3", "-0.125"}},
        {-1, [&] { controller.SetCurrentArg(std::string("ignored")); }, {"Ana", "3", "-0.125"}},
        {4, [&] { controller.SetCurrentArg(-12); }, {"Ana", "3", "-0.125", "", "-12"}},
    };
    for (const Call& call : calls) {
        // The index is chosen first and the value set afterwards, as two separate calls. The index
        // stays in force until it is changed.
        controller.SetCurrentArgID(call.id);
        call.set();
        EXPECT_EQ(score.arguments(), call.arguments) << "argument " << call.id;
    }
    // The phrase uses {0} to {2}, so the empty argument 3 and the "-12" at 4 do not appear.
    EXPECT_EQ(Shown(score), "Ana: 3 (-0.125)");
    controller.localizedText = nullptr;
    controller.SetCurrentArg(std::string("nowhere"));  // no text: nothing to fill
}

TEST_F(TextControllers, AFakeTextTakesWhatItIsGivenAsThePhraseName) {
    Load({kTable});
    engine::GameObject& object = Make("Label");
    auto& fake = object.AddComponent<LocalizationFakeText>();
    // Sits beside the fake text on the same object, which is how the fake finds it; the second
    // half of the test has no such neighbour.
    auto& localized = object.AddComponent<LocalizedText>();
    // A component written for plain text fields.
    FormattedTextField field{engine::Ref<engine::Text>(&fake), "{0}"};
    // The format "{0}" passes the value through unchanged, so the fake receives exactly "Play". It
    // hands that on as the phrase name, which is why a later language change can translate it.
    field.SetValue("Play");
    EXPECT_EQ(localized.phraseName(), "Play");
    EXPECT_EQ(fake.text(), "Play");
    ASSERT_TRUE(Localization::SetCurrentLanguage("German"));
    EXPECT_EQ(fake.text(), "Spielen") << "reading gives the text shown";
    EXPECT_EQ(fake.localized(), &localized);

    auto& alone = Make("Plain").AddComponent<LocalizationFakeText>();
    alone.SetText("Play");
    EXPECT_EQ(alone.text(), "Play") << "with no localised text it shows what it is given";
}

TEST_F(TextControllers, LanguageTestWritesTheDevicesLanguageAndCultures) {
    struct Case {
        const char* messages;
        const char* formats;
        std::string lines;
    };
    // The first locale decides the system language and the UI culture, the second the current
    // culture; using Russian and German shows that they are not mixed up. "C" names no language,
    // so the language is Unknown and the cultures are empty. Lines are separated by \r\n and
    // compared exactly.
    const std::vector<Case> cases = {
        {"ru_RU.UTF-8", "de_DE.UTF-8",
         "Detected language... \r\nSystem Language: Russian\r\nCurrent Culture: de-DE\r\nCurrentUICulture: "
         "ru-RU\r\nDetectedCultureByLanguage: ru"},
        {"C", "C",
         "Detected language... \r\nSystem Language: Unknown\r\nCurrent Culture: \r\nCurrentUICulture: "
         "\r\nDetectedCultureByLanguage: "},
    };
    for (const Case& c : cases) {
        // It must be in place before the component runs its first frame, since the lines are built
        // from it. It goes out of scope at the end of each pass, so the next case sets its own.
        engine::ScopedLocale locale(c.messages, c.formats);
        engine::GameObject& object = Make("Diagnostics");
        auto& text = object.AddComponent<engine::Text>();
        object.AddComponent<LanguageTest>();
        Step();
        EXPECT_EQ(text.text(), c.lines);
    }
}

}  // namespace
