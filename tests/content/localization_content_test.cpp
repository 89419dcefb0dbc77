/*
 * Checks the phrase tables, and the texts that the scenes draw from them, in each offered
 * language. The first test parses the tables directly; the second opens every scene in the build,
 * gathers the phrase names it uses and looks up their translations. The others drive the main menu
 * through simulated clicks and read the drawn frame to see which language is showing. Looking at a
 * frame moves the game on by one step, so the helpers that check the screen also advance time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/localization_setup.h"
#include "content/scenes.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/text_asset.h"
#include "engine/input/input.h"
#include "engine/platform/culture.h"
#include "engine/render/display.h"
#include "engine/render/render_system.h"
#include "engine/store/preference_store.h"
#include "engine/ui/localization.h"
#include "engine/ui/localized_text.h"
#include "foundation/csv_localization_parser.h"
#include "foundation/csv_string_reader.h"
#include "foundation/object_info.h"
#include "tests/support/headless.h"
#include "world/game_log.h"
#include "world/scene_controller.h"

namespace {

using engine::Localization;
using UI::MainMenu::SceneController;

// Every scene of the game on a null screen, on a device set to English.
class LocalizedScenes : public testsupport::HeadlessTest {
protected:
    // The locale is set in the constructor, before SetUp and the first scene, and held as a member
    // until the fixture is destroyed. It therefore also covers the second run of a test that
    // restarts.
    LocalizedScenes() : locale_("en_US.UTF-8") {}

    // The null display comes first, so a screen size is already set when the scenes are registered
    // and opened.
    void SetUp() override {
        engine::Display::UseNull({1280, 720});
        content::RegisterAll();
    }
    // The flag is static and would otherwise carry over into the next test.
    void TearDown() override { SceneController::sceneIsAlive = false; }

    // Clears the scene flag before loading, then gives the new scene two frames. The result tells
    // whether the asked scene became the active one, which lets a caller stop with ASSERT_TRUE.
    bool Open(int buildIndex) {
        SceneController::sceneIsAlive = false;
        engine::SceneManager::LoadScene(buildIndex);
        Step(2);
        return engine::SceneManager::GetActiveScene().buildIndex() == buildIndex;
    }

    // Steps once before returning the draw list, so the caller sees the effect of whatever it has
    // just changed.
    const engine::DrawList& Frame() {
        Step();
        return runtime().GetSystem<engine::RenderSystem>().lastFrame();
    }

    // Each call costs a frame, so a row of these checks looks at successive frames, not at the
    // same one.
    bool Shows(const std::string& text) { return Frame().FindText(text) != nullptr; }

    // A click in the middle of the picture the object (or its child at the path) draws.
    void ClickOn(const std::string& objectName, const std::string& child = {}) {
        // The checks below are fatal, and ASSERT can be used only in a function that returns
        // nothing, hence the void helper.
        engine::GameObject* object = engine::GameObject::Find(objectName);
        ASSERT_NE(object, nullptr) << objectName;
        if (!child.empty()) {
            engine::Transform* found = object->transform().Find(child);
            ASSERT_NE(found, nullptr) << objectName << "/" << child;
            object = &found->gameObject();
        }
        const engine::DrawRecord* drawn = Frame().FindFor(*object, engine::DrawKind::Image);
        ASSERT_NE(drawn, nullptr) << object->name << " is not drawn";
        // The middle of the drawn rectangle: a picture at x 100 that is 40 wide is clicked at x
        // 120.
        const engine::Vector2 at{drawn->screenRect.x + drawn->screenRect.width / 2,
                                 drawn->screenRect.y + drawn->screenRect.height / 2};
        auto& input = runtime().GetSystem<engine::InputSystem>();
        // Press and release fall in separate frames, so the game sees the pointer go down before
        // it sees it come up.
        input.PointerDown(engine::kMousePointerId, at);
        Step();
        input.PointerUp(engine::kMousePointerId, at);
        Step();
    }

    // A missing item or marker also counts as not shown, so a false result alone doesn't prove
    // that the item exists.
    static bool MarkerShown(const std::string& language) {
        engine::GameObject* item = engine::GameObject::Find("Language " + language);
        engine::Transform* marker = item ? item->transform().Find("Marker") : nullptr;
        return marker && marker->gameObject().activeSelf();
    }

private:
    engine::ScopedLocale locale_;
};

TEST_F(LocalizedScenes, EveryPhraseTableParsesWithEveryOfferedLanguage) {
    const std::vector<std::string>& languages = content::OfferedLanguages();
    // Remembers which table first defined each phrase, across all the tables, so that a repeat in
    // the same or another file is caught.
    std::map<std::string, std::string> tableOf;
    for (const std::string& path : content::PhraseTablePaths()) {
        SCOPED_TRACE(path);
        const auto* table = engine::Resources::Load<engine::TextAsset>(path);
        ASSERT_NE(table, nullptr) << log().Joined();
        Kro::IO::CSV::Cs::CSVStringReader reader;
        reader.SetDataString(table->text);
        reader.SetHeaderPresent(true);
        try {
            reader.Open();
            std::vector<std::string> columns;
            // Column 0 holds the phrase name, so the languages start at 1. That shifts the indexes
            // by one: the value in Fields()[3] belongs to columns[2].
            for (size_t i = 1; i < reader.Fields().size(); ++i) columns.push_back(reader.Fields()[i].Name());
            EXPECT_EQ(columns, languages) << "one column per offered language, in order";
            // Open already leaves the reader on the first row, so the loop tests for the end
            // before it moves on.
            for (; !reader.Eof(); reader.Next()) {
                const std::string& phrase = reader.Fields()[0].Value();
                EXPECT_FALSE(phrase.empty());
                // emplace refuses a key that is already there and keeps the old entry, so the
                // message can name the table that had the phrase first.
                EXPECT_TRUE(tableOf.emplace(phrase, path).second)
                    << phrase << " is also in " << tableOf[phrase];
                for (size_t i = 1; i < reader.Fields().size(); ++i)
                    EXPECT_FALSE(reader.Fields()[i].Value().empty())
                        << phrase << " has no " << columns[i - 1];
            }
        } catch (const Kro::IO::CSV::Cs::CSVReaderException& error) {
            // A table that can't be parsed is recorded as a failure, and the loop goes on to the
            // next one.
            ADD_FAILURE() << error.what();
        }
    }
    // Guards against passing without having checked a single phrase.
    EXPECT_FALSE(tableOf.empty());
}

TEST_F(LocalizedScenes, EveryPhraseNamedInTheScenesAndAssetsExistsInEveryLanguage) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int index = 0; index < count; ++index) {
        ASSERT_TRUE(Open(index)) << "scene " << index;
        const std::string scene = engine::SceneManager::GetActiveScene().name();
        SCOPED_TRACE(scene);
        auto* parser = engine::FindObjectOfType<::Localization::CSVLocalizationParser>();
        ASSERT_NE(parser, nullptr) << "every scene loads the phrase tables";
        ASSERT_TRUE(parser->localizationComponent);
        EXPECT_EQ(parser->localizationComponent->languages, content::OfferedLanguages());
        EXPECT_EQ(parser->textAssets.size(), content::PhraseTablePaths().size());
        for (const auto& table : parser->textAssets) EXPECT_TRUE(table) << "a table is missing";

        // A set, so a phrase used by several texts in a scene is looked up once.
        std::set<std::string> named;
        // A text waiting for its phrase (a page before it shows a product) names none.
        for (auto* text : engine::FindObjectsOfType<engine::LocalizedText>(true))
            if (!text->phraseName().empty()) named.insert(text->phraseName());
        // The feed's lines are built at each kill: their template names its phrase.
        for (auto* feed : engine::FindObjectsOfType<UI::Logs::GameLog>(true)) {
            // A temporary line is built from the feed's template just to read its phrase names,
            // then destroyed so it doesn't stay in the scene.
            engine::GameObject& line = engine::Instantiate(feed->killMessageOriginal);
            for (auto* text : line.GetComponentsInChildren<engine::LocalizedText>(true))
                named.insert(text->phraseName());
            engine::Destroy(&line);
        }
        // Both the name and the description of an ObjectInfo are phrase names; an empty one has
        // nothing to translate.
        for (auto* info : engine::Resources::LoadAll<ObjectInfo>()) {
            if (!info->name.empty()) named.insert(info->name);
            if (!info->info.empty()) named.insert(info->info);
        }
        for (const std::string& phrase : named) {
            // A missing phrase ends the test, since its translations are read through this
            // pointer. A missing language is only noted, so the rest are still checked.
            const engine::Phrase* found = Localization::FindPhrase(phrase);
            ASSERT_NE(found, nullptr) << "no phrase " << phrase;
            for (const std::string& language : content::OfferedLanguages())
                EXPECT_NE(found->FindTranslation(language), nullptr) << phrase << " has no " << language;
        }
    }
    // The ads client announces itself and every interstitial asked for (the shop asks as it
    // opens) at error level, by design; nothing else may.
    const auto& lines = log().lines();
    // The two allowed messages are matched whole, so a longer error that contains one of them
    // still counts.
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Error && line.text != "Creating instance" &&
               line.text != "Try show interstitial";
    });
    EXPECT_EQ(errors, 0) << log().Joined();
}

TEST_F(LocalizedScenes, ALanguageChosenInTheMenuRedrawsItsTextsAndOutlivesARestart) {
    ASSERT_TRUE(Open(SceneController::kMainMenuIndex));
    EXPECT_TRUE(Shows("Microbes"));
    EXPECT_TRUE(Shows("Play"));
    EXPECT_TRUE(Shows("Language"));
    EXPECT_TRUE(Shows("Русский")) << "each language is named in its own";
    EXPECT_TRUE(MarkerShown("English"));
    EXPECT_FALSE(MarkerShown("Russian"));

    ClickOn("Language Russian", "Button");
    EXPECT_EQ(Localization::currentLanguage(), "Russian");
    EXPECT_TRUE(Shows("Микробы"));
    EXPECT_TRUE(Shows("Играть"));
    EXPECT_TRUE(Shows("Язык"));
    EXPECT_FALSE(Shows("Play"));
    EXPECT_TRUE(MarkerShown("Russian"));
    EXPECT_FALSE(MarkerShown("English"));

    // The device locale is still English after the restart, so Russian in the menu shows that the
    // stored choice wins over the device's language.
    Restart();
    engine::Display::UseNull({1280, 720});  // the new run draws where the first did
    ASSERT_TRUE(Open(SceneController::kMainMenuIndex));
    EXPECT_TRUE(Shows("Играть")) << "the language is stored";
    EXPECT_TRUE(MarkerShown("Russian"));
    EXPECT_FALSE(MarkerShown("English"));

    ClickOn("Language English", "Button");
    EXPECT_TRUE(Shows("Play"));
    // Reads the store itself, to see that a later choice replaces the earlier one.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kCurrentLanguageKey), "English");
}

TEST_F(LocalizedScenes, GermanIsOfferedBesideEnglishAndRussian) {
    ASSERT_TRUE(Open(SceneController::kMainMenuIndex));
    EXPECT_TRUE(Shows("Deutsch"));
    ClickOn("Language German", "Button");
    EXPECT_EQ(Localization::currentLanguage(), "German");
    EXPECT_TRUE(Shows("Mikroben"));
    EXPECT_TRUE(Shows("Spielen"));
    EXPECT_TRUE(Shows("Sprache"));
    EXPECT_TRUE(MarkerShown("German"));
    EXPECT_FALSE(MarkerShown("Russian"));
    EXPECT_FALSE(MarkerShown("English"));
}

TEST_F(LocalizedScenes, TheLoadingScreenSpeaksTheChosenLanguage) {
    ASSERT_TRUE(Open(SceneController::kMainMenuIndex));
    ClickOn("Language Russian", "Button");
    StepSeconds(1.5f);  // the title and the button grow in first
    ClickOn("Play");
    bool shown = false;
    // Shows steps one frame per pass, so this waits at most 30 frames for the Play scene. The flag
    // stays set once the text has been seen, even if later frames no longer draw it.
    for (int frame = 0; frame < 30 && engine::SceneManager::GetActiveScene().name() != "Play"; ++frame)
        if (Shows("Загрузка...")) shown = true;
    EXPECT_TRUE(shown) << "the loading screen showed its text in Russian";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Play");
}

}  // namespace
