/*
 * Exercises the small components that keep a flag, a text, a number or a chosen option in
 * preferences, and the singleton that outlives a scene load. Most tests set a component's key by
 * hand, drive it, then look both at the events it raised and at the raw preference. The random
 * option is made repeatable by replacing the source of random draws, and its memory is checked
 * across a restart. The singleton test loads one scene twice, so that a second copy meets the
 * first.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "foundation/random_personal_option.h"
#include "foundation/singleton.h"
#include "foundation/stored_bool.h"
#include "foundation/stored_preference_value.h"
#include "foundation/stored_string.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using engine::PlayerPrefs;

class StoredValues : public testsupport::HeadlessTest {};

TEST_F(StoredValues, StoredBoolIsTrueOnlyForOne) {
    auto& flag = Make().AddComponent<StoredBool>();
    flag.key = "Hint/Shown";
    int trues = 0, falses = 0;
    flag.OnTrue.AddListener([&] { ++trues; });
    flag.OnFalse.AddListener([&] { ++falses; });
    // Reading Value() in this loop raises neither event; otherwise the counts checked at the end
    // would be higher than 1.
    const std::vector<std::pair<int, bool>> cases = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        PlayerPrefs::SetInt("Hint/Shown", stored);
        EXPECT_EQ(flag.Value(), expected) << "stored " << stored;
    }
    PlayerPrefs::DeleteKey("Hint/Shown");
    EXPECT_FALSE(flag.Value()) << "a missing key is false";
    // With the key deleted, this Check raises OnFalse. SetValue(true) then stores 1 without
    // raising anything, and the second Check raises OnTrue, which gives one of each.
    flag.Check();
    flag.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetInt("Hint/Shown"), 1);
    flag.Check();
    EXPECT_EQ(trues, 1);
    EXPECT_EQ(falses, 1);
}

TEST_F(StoredValues, StoredBoolAssetBehavesLikeTheComponent) {
    StoredBoolAsset asset;
    asset.key = "Asset/Flag";
    EXPECT_FALSE(asset.Value());
    asset.SetValue(true);
    EXPECT_TRUE(asset.Value());
    asset.SetValue(false);
    // The fallback of 5 tells a stored 0 from a missing key, so false has to be written and not
    // just erased.
    EXPECT_EQ(PlayerPrefs::GetInt("Asset/Flag", 5), 0);
}

TEST_F(StoredValues, StoredStringFallsBackToItsDefault) {
    auto& text = Make().AddComponent<Events::StoredString>();
    text.key = "Choice";
    text.defaultValue = "none";
    std::vector<std::string> seen;
    // SetValue raises nothing by itself; the two entries in seen come from the two Check calls,
    // the first with the default and the second with the stored text.
    text.OnValue.AddListener([&](std::string v) { seen.push_back(v); });
    text.Check();
    text.SetValue("red");
    text.Check();
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "red"}));
}

TEST_F(StoredValues, StoredPreferenceValueActsOnceAtCreation) {
    PlayerPrefs::SetString("Scene/Name", "menu");
    PlayerPrefs::SetInt("Scene/Visits", 4);
    StoredPreferenceValue* readText = nullptr;
    StoredPreferenceValue* readNumber = nullptr;
    {
        // The components act when the scope closes, in the order they were made. Without it they
        // would act inside AddComponent, before valueName, valueType and performGet are set.
        engine::BuildScope scope;
        auto& read = Make().AddComponent<StoredPreferenceValue>();
        read.valueName = "Scene/Name";
        auto& readInt = Make().AddComponent<StoredPreferenceValue>();
        readInt.valueName = "Scene/Visits";
        readInt.valueType = StoredPreferenceValue::type::integer;
        auto& write = Make().AddComponent<StoredPreferenceValue>();
        write.valueName = "Scene/Visits";
        write.valueType = StoredPreferenceValue::type::integer;
        write.performGet = false;
        write.valueInt = 9;
        auto& real = Make().AddComponent<StoredPreferenceValue>();
        real.valueName = "Scene/Real";
        real.valueType = StoredPreferenceValue::type::real;
        real.performGet = false;
        // Only the pointers leave the scope: the values read at creation can be looked at once it
        // has closed.
        readText = &read;
        readNumber = &readInt;
    }
    EXPECT_EQ(readText->valueString, "menu");
    EXPECT_EQ(readNumber->valueInt, 4) << "created before the writer, so it read the old value";
    EXPECT_EQ(PlayerPrefs::GetInt("Scene/Visits"), 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("Scene/Real")) << "a real value is neither read nor written";
}

TEST_F(StoredValues, RandomPersonalOptionKeepsItsFirstChoiceAcrossRestarts) {
    std::vector<std::string> raised;
    auto makeOption = [&](Events::RandomPersonalOption& host) {
        host.key = "Personal/Greeting";
        host.options.resize(3);
        const char* names[] = {"wave", "nod", "bow"};
        for (size_t i = 0; i < 3; ++i) {
            host.options[i].optionName = names[i];
            // Each listener holds its own copy of the name, so it still reports the original one
            // after optionName is changed further down.
            host.options[i].OnOptionInvoke.AddListener(
                [&raised, n = std::string(names[i])] { raised.push_back(n); });
        }
    };
    auto& first = Make().AddComponent<Events::RandomPersonalOption>();
    makeOption(first);
    first.Invoke();
    first.Invoke();
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0], raised[1]);
    std::string chosen = raised[0];

    // The new component shares nothing with the first but the key and the option names, so the
    // same choice can only come from the stored name.
    Restart();
    auto& again = Make().AddComponent<Events::RandomPersonalOption>();
    makeOption(again);
    for (int i = 0; i < 5; ++i) again.Invoke();
    // Two calls before the restart and five after it make 7, so not one call chose differently.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), chosen), 7);

    // The editor renames the remembered option: the next Invoke picks anew and stores it.
    for (auto& option : again.options) {
        if (option.optionName == chosen) option.optionName = "renamed";
    }
    auto scripted = std::make_unique<engine::ScriptedRandomSource>();
    // A draw of 0.0 picks the first option. If that was the remembered one, the stored name is now
    // "renamed", hence the comparison with options[0] and not with a fixed text.
    scripted->Push(0.0);
    engine::Random::SetSource(std::move(scripted));
    again.Invoke();
    EXPECT_EQ(PlayerPrefs::GetString("Personal/Greeting"), again.options[0].optionName);
}

TEST_F(StoredValues, RandomPersonalOptionWithoutOnceStoresEachNewChoice) {
    auto& host = Make().AddComponent<Events::RandomPersonalOption>();
    host.key = "Personal/Tip";
    host.once = false;
    host.options.resize(3);
    const char* names[] = {"left", "middle", "right"};
    std::vector<std::string> raised;
    for (size_t i = 0; i < 3; ++i) {
        host.options[i].optionName = names[i];
        host.options[i].OnOptionInvoke.AddListener(
            [&raised, n = std::string(names[i])] { raised.push_back(n); });
    }
    foundationtest::ScriptedDraws draws;
    for (int pick : {2, 0, 1}) {
        // The draw falls in the middle of the third that belongs to the pick, away from rounding
        // at the edges: pick 2 gives 2.5 / 3, about 0.83, and pick 0 gives about 0.17.
        draws.Push((pick + 0.5) / 3.0);
        host.Invoke();
        EXPECT_EQ(raised.back(), names[pick]) << "without once every Invoke picks anew";
        EXPECT_EQ(PlayerPrefs::GetString("Personal/Tip"), names[pick]) << "and the pick is stored";
    }
}

TEST_F(StoredValues, RandomPersonalOptionWithoutOptionsDoesNothing) {
    auto& empty = Make().AddComponent<Events::RandomPersonalOption>();
    empty.key = "Personal/None";
    empty.Invoke();
    std::string name = "untouched";
    // With no options the name passed by reference must stay as it was, so a caller has to test
    // the returned pointer before using the name.
    EXPECT_EQ(empty.ChooseRandomOption(name), nullptr);
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(PlayerPrefs::HasKey("Personal/None"));
}

TEST_F(StoredValues, TheFirstSingletonPersistsAndALaterCopyMarksBackToMenu) {
    // The scene makes a Singleton each time it loads. The first survives the second load, which is
    // how two of them come to exist at once.
    engine::SceneManager::Register(0, "MainMenu", [](engine::Scene&) {
        engine::GameObject::Create("Singleton").AddComponent<Singleton>();
    });
    engine::SceneManager::LoadScene(0);
    Step();
    ASSERT_TRUE(Singleton::Instance);
    Singleton* first = Singleton::Instance.Get();
    EXPECT_FALSE(first->BackToMenu);
    engine::SceneManager::LoadScene(0);
    Step(2);
    EXPECT_EQ(Singleton::Instance.Get(), first) << "the copy must not replace the instance";
    auto all = engine::FindObjectsOfType<Singleton>();
    ASSERT_EQ(all.size(), 2u);
    // The copy is found by comparing with first, so the order in which the search returns the two
    // does not matter.
    Singleton* copy = all[0] == first ? all[1] : all[0];
    EXPECT_TRUE(copy->BackToMenu);
    EXPECT_FALSE(first->BackToMenu);
    // The registered scene is dropped again so that it is not left behind for later tests.
    engine::SceneManager::ClearRegistry();
}

}  // namespace
