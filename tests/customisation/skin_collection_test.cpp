/*
 * Checks how a collection picks one of its skin sets, by level, at random or by an announced
 * custom choice, and how a single set remembers its current slot in the player preferences. The
 * fixture links three sets to one collection and records each announced ID.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "engine/store/preference_store.h"
#include "tests/foundation/scripted_draws.h"
#include "tests/support/headless.h"

namespace {

using namespace Zorv::Microbes::Skins;

// Three skin sets.
class SkinSets : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        for (auto& set : sets) collection.skinData.emplace_back(&set);
        collection.OnSkinIDChanged.AddListener([this](int id) { announced.push_back(id); });
    }
    SkinEditor sets[3];
    SkinCollection collection;
    std::vector<int> announced;
};

TEST_F(SkinSets, ByLevelTheSetOfThatIndexAndNoneOutside) {
    collection.skinDefaultSelectMode = SkinSelectMode::Level;
    // In level mode the argument is the index itself, so 2 is the last of the three sets and 3 is
    // already outside.
    EXPECT_EQ(collection.GetSkin(2), &sets[2]);
    EXPECT_EQ(collection.GetSkin(3), nullptr);
    EXPECT_EQ(collection.GetSkinByID(-1), nullptr);
}

TEST_F(SkinSets, AtRandomAUniformSet) {
    collection.skinDefaultSelectMode = SkinSelectMode::Random;
    foundationtest::ScriptedDraws draws;
    // A draw of 0.5 over three sets gives 0.5 * 3 = 1.5, cut to index 1; the level 99 plays no
    // part.
    draws.Push(0.5);
    EXPECT_EQ(collection.GetSkin(99), &sets[1]);
}

TEST_F(SkinSets, ByChoiceTheChosenSetAndEveryChoiceIsAnnounced) {
    collection.skinDefaultSelectMode = SkinSelectMode::Custom;
    collection.SetCustomSkinID(1);
    // The same ID again changes nothing, yet it must be announced a second time.
    collection.SetCustomSkinID(1);
    EXPECT_EQ(collection.GetSkin(0), &sets[1]);
    EXPECT_EQ(announced, (std::vector<int>{1, 1}));
}

TEST_F(SkinSets, TheCurrentSlotIsStoredUnderTheSetsNameAndOutsideTheSlotsThereIsNoSkin) {
    SkinEditor& editor = sets[0];
    editor.engine::Object::name = "PlayerSkins";
    editor.skins = {std::make_shared<Skin>(), std::make_shared<Skin>()};
    editor.store = false;
    editor.SetSkinID(1);
    EXPECT_EQ(editor.Skin(), editor.skins[1]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayerSkins/Current", -1), 1) << "stored even with store off";
    // Slot 5 is past the two skins, and asking for the skin then gives null instead of reading
    // beyond the list.
    editor.SetSkinID(5);
    EXPECT_EQ(editor.Skin(), nullptr);
}

}  // namespace
