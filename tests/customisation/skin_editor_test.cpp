/*
 * Checks the skin editor against the preference store: it fills the store on a first start, loads
 * the slots on later ones, and saves, undoes and counts item usage in between. Saving turns asset
 * references into registry IDs and then into JSON under "<name>/<slot>"; loading goes the other
 * way. The current slot has a key of its own. When a read or a write fails, the fault is logged
 * with its key, and the previous text and the default skin stay. The tests compare stored text
 * with one golden string, so member order and number format count too.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "customisation/item_attachment.h"
#include "customisation/material_asset.h"
#include "customisation/skin.h"
#include "customisation/skin_editor.h"
#include "customisation/skin_setups.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "engine/store/preference_store.h"
#include "foundation/instance_manager.h"
#include "microbe/item.h"
#include "microbe/item_data.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/level_manager.h"
#include "progression/product.h"
#include "tests/support/headless.h"

namespace {

using engine::Color;
using engine::PlayerPrefs;
using namespace Zorv::Microbes::Skins;

constexpr int kPlaces = 8;

// Refuses to write the texts of the keys it is told, as a full disk would, and says so in
// the log as the real store does.
class RefusingStore : public engine::MemoryPreferenceStore {
public:
    // Empty at first, so writes to the keys used here pass until a test names one.
    std::string refusedKey;
    // The function returns nothing, so a refusal shows only in the log and in the value that stays
    // as it was.
    void SetString(std::string_view key, std::string_view value) override {
        if (key == refusedKey) {
            engine::Log::Error("Preference could not be written: disk full");
            return;
        }
        MemoryPreferenceStore::SetString(key, value);
    }
};

// The player's store "PlayerSkins" of three default slots, over registries of two items
// (IDs 1 and 2), one material (ID 1) and one skill (ID 1).
class SkinStore : public testsupport::HeadlessTest {
protected:
    // The template holds a build function that puts an item component on the root object. The
    // product is captured as a pointer, so it has to outlive the template.
    static engine::Template ItemTemplate(const std::string& name, int dna,
                                         Economy::Products::Product* product) {
        return engine::Template(name, [dna, product](engine::GameObject& root) {
            auto& item = root.AddComponent<Zorv::Microbes::Items::Item>();
            item.DNAPoints = dna;
            item.product = product;
        });
    }

    // Registration order decides the IDs: jaws gets 1 and spike gets 2, the numbers the golden
    // text contains. The registries are filled before the editor is used, since saving looks up
    // its IDs there.
    SkinStore() {
        jawsData.item = &jaws;
        spikeData.item = &spike;
        jelly.material = std::make_shared<engine::Material>("Jelly");
        for (engine::Object* asset :
             {static_cast<engine::Object*>(&jawsData), static_cast<engine::Object*>(&spikeData)})
            Register(items, asset);
        Register(materials, &jelly);
        Register(skills, &dash);
        editor.engine::Object::name = "PlayerSkins";
        editor.itemInstances = &items;
        editor.materialInstances = &materials;
        editor.skillInstances = &skills;
        editor.levelManager = &levels;
        editor.placeCount = kPlaces;
        editor.skins = {DefaultSkin(Color{0.35f, 0.85f, 0.55f, 1.0f}), DefaultSkin(Color::blue()),
                        DefaultSkin(Color::red())};
        // Copies the pointers and not the skins. An edit made in place shows through both lists,
        // while a slot that is given a newly loaded skin no longer equals its entry here.
        defaults = editor.skins;
    }

    // CreateInstance appends an entry, so the last one is the entry to fill.
    static void Register(InstanceManager& registry, engine::Object* asset) {
        registry.CreateInstance();
        registry.instances.back().obj = asset;
    }

    // Leaves the item ID as constructed; saving works it out from the item reference.
    std::shared_ptr<ItemAttachment> Attachment(const engine::Template* item, int boneID,
                                               Color color = Color::white()) {
        auto attachment = std::make_shared<ItemAttachment>();
        attachment->item = item;
        attachment->boneID = boneID;
        attachment->color = color;
        return attachment;
    }

    // Jaws on place 0, nothing on place 1, a spike on place 2; a two-bone outline; the dash
    // on action slot 2.
    std::shared_ptr<Skin> DefaultSkin(Color color) {
        auto skin = std::make_shared<Skin>();
        skin->colorSetup = std::make_shared<ColorSetup>(color);
        skin->materialSetup = std::make_shared<MaterialSetup>();
        skin->materialSetup->material = jelly.material;
        skin->itemAttachments = {Attachment(&jaws, 0, {1.0f, 0.95f, 0.6f, 1.0f}), Attachment(nullptr, 1),
                                 Attachment(&spike, 2)};
        skin->shape = std::make_shared<Shape>();
        // The quaternion is in x, y, z, w order, so {0, 0, 1, 0} is a half turn about z, while the
        // empty braces give the identity with w = 1, as the golden text shows.
        skin->shape->boneSetups = {BoneSetup({0, 0, 0}, {}), BoneSetup({1.5f, 0, 0}, {0, 0, 1, 0})};
        auto skill = std::make_shared<SkillSetup>();
        skill->skillData = &dash;
        skill->actionControlID = 2;
        skin->skillSetups = {skill};
        return skin;
    }

    // The fallback text sets a missing key apart from one that holds an empty string.
    static std::string Stored(const std::string& key) { return PlayerPrefs::GetString(key, "<none>"); }

    Economy::Products::Product jawsProduct;
    Economy::Products::Product spikeProduct;
    engine::Template jaws = ItemTemplate("Jaws", 2, &jawsProduct);
    engine::Template spike = ItemTemplate("Spike", 1, &spikeProduct);
    Zorv::Microbes::Items::ItemData jawsData;
    Zorv::Microbes::Items::ItemData spikeData;
    MaterialAsset jelly;
    SkillData dash;
    // The registries and the level manager are declared before the editor that points to them, so
    // they are destroyed after it.
    InstanceManager items;
    InstanceManager materials;
    InstanceManager skills;
    Zorv::Player::Progress::LevelManager levels;
    SkinEditor editor;
    std::vector<std::shared_ptr<Skin>> defaults;
};

// The first slot's default skin as the store writes it.
constexpr const char* kGolden =
    R"({"colorSetup":{"color":{"r":0.35,"g":0.85,"b":0.55,"a":1.0}},)"
    R"("materialSetup":{"material":null,"materialID":1},)"
    R"("itemAttachments":[{"item":null,"itemID":1,"boneID":0,"color":{"r":1.0,"g":0.95,"b":0.6,"a":1.0}},)"
    R"({"item":null,"itemID":-1,"boneID":1,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0}},)"
    R"({"item":null,"itemID":2,"boneID":2,"color":{"r":1.0,"g":1.0,"b":1.0,"a":1.0}}],)"
    R"("shape":{"boneSetups":[{"offset":{"x":0.0,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0}},)"
    R"({"offset":{"x":1.5,"y":0.0,"z":0.0},"rotation":{"x":0.0,"y":0.0,"z":1.0,"w":0.0}}]},)"
    R"("skillSetups":[{"skillData":null,"skillID":1,"actionControlID":2}]})";

// Compares references and not IDs: a loaded skin counts as the same only if its IDs resolved to
// the very same assets. The size checks come before the loops because they leave this function on
// a mismatch, which keeps the indexing within both lists.
void ExpectSameSkin(const Skin& loaded, const Skin& saved) {
    EXPECT_EQ(loaded.colorSetup->color, saved.colorSetup->color);
    EXPECT_EQ(loaded.materialSetup->material, saved.materialSetup->material);
    ASSERT_EQ(loaded.itemAttachments.size(), saved.itemAttachments.size());
    for (size_t i = 0; i < saved.itemAttachments.size(); ++i) {
        EXPECT_EQ(loaded.itemAttachments[i]->item, saved.itemAttachments[i]->item) << "attachment " << i;
        EXPECT_EQ(loaded.itemAttachments[i]->boneID, saved.itemAttachments[i]->boneID) << "attachment " << i;
        EXPECT_EQ(loaded.itemAttachments[i]->color, saved.itemAttachments[i]->color) << "attachment " << i;
    }
    ASSERT_EQ(loaded.shape->boneSetups.size(), saved.shape->boneSetups.size());
    for (size_t i = 0; i < saved.shape->boneSetups.size(); ++i) {
        EXPECT_EQ(loaded.shape->boneSetups[i].offset, saved.shape->boneSetups[i].offset) << "bone " << i;
        EXPECT_EQ(loaded.shape->boneSetups[i].rotation, saved.shape->boneSetups[i].rotation) << "bone " << i;
    }
    ASSERT_EQ(loaded.skillSetups.size(), saved.skillSetups.size());
    for (size_t i = 0; i < saved.skillSetups.size(); ++i) {
        EXPECT_EQ(loaded.skillSetups[i]->skillData.Get(), saved.skillSetups[i]->skillData.Get())
            << "skill " << i;
        EXPECT_EQ(loaded.skillSetups[i]->actionControlID, saved.skillSetups[i]->actionControlID)
            << "skill " << i;
    }
}

TEST_F(SkinStore, TheFirstStartWritesEveryDefaultSkinAndSlotZero) {
    editor.OnEnable();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlayerPrefs::HasKey(editor.SkinKeyOf(i))) << "slot " << i;
    // Three slots use keys 0 to 2, so 3 is the first key that must not appear.
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSkins/3"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerSkins/Current", -1), 0);
    EXPECT_EQ(editor.Skin(), defaults[0]);
    // The golden text shows the whole conversion: references become null, jaws and spike become 1
    // and 2, the empty place becomes -1, and the jelly and the dash each become 1.
    EXPECT_EQ(Stored("PlayerSkins/0"), kGolden);
    EXPECT_TRUE(log().Contains("PlayerSkins initialized"));
}

TEST_F(SkinStore, ASavedSkinLoadsAsItWasSaved) {
    editor.OnEnable();
    editor.SaveSkin("PlayerSkins/0", *defaults[0]);
    EXPECT_EQ(Stored("PlayerSkins/0"), kGolden);
    // The text holds null for each reference, so the items, material and skill of the loaded skin
    // can only have come from the registries.
    std::shared_ptr<Skin> loaded = editor.LoadSkin("PlayerSkins/0");
    ASSERT_NE(loaded, nullptr);
    ExpectSameSkin(*loaded, *defaults[0]);
    EXPECT_EQ(loaded->itemAttachments[1]->item, nullptr) << "item ID -1 is an empty place";
}

TEST_F(SkinStore, ALaterStartLoadsTheSavedSlotsInPlaceOfTheDefaults) {
    editor.OnEnable();
    // Choosing the slot also stores it, which is how the second editor comes to start on slot 2.
    editor.SetSkinID(2);
    // With false only the body changes colour, so the attachments keep theirs.
    editor.Skin()->SetColor(Color::green(), false);
    editor.Skin()->itemAttachments[0]->item = &spike;
    editor.SaveCurrentSkin();

    // A second editor with the same name reads the same keys, which stands in for a restart of the
    // game.
    SkinEditor again;
    again.engine::Object::name = "PlayerSkins";
    again.itemInstances = &items;
    again.materialInstances = &materials;
    again.skillInstances = &skills;
    again.placeCount = kPlaces;
    // White differs from the colours saved in the slots, so a default that was not replaced by its
    // saved skin would show.
    again.skins = {DefaultSkin(Color::white()), DefaultSkin(Color::white()), DefaultSkin(Color::white())};
    again.OnEnable();
    EXPECT_EQ(again.SkinID(), 2);
    ASSERT_NE(again.Skin(), nullptr);
    ExpectSameSkin(*again.Skin(), *editor.Skin());
    EXPECT_EQ(again.skins[0]->colorSetup->color, defaults[0]->colorSetup->color) << "slot 0 as first saved";
}

TEST_F(SkinStore, AnIDTheRegistryNoLongerHoldsLeavesThePlaceAsRead) {
    editor.OnEnable();
    std::string text = Stored("PlayerSkins/0");
    // The sought text is ten characters long, eight for the quoted name and one each for the colon
    // and the digit. It occurs once in the golden text, on the spike's place. No asset is
    // registered under ID 9.
    text.replace(text.find(R"("itemID":2)"), 10, R"("itemID":9)");
    PlayerPrefs::SetString("PlayerSkins/0", text);
    std::shared_ptr<Skin> loaded = editor.LoadSkin("PlayerSkins/0");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->itemAttachments[2]->item, nullptr);
    // The ID stays on the attachment even though the place is empty, and the fault does not
    // spread: the jaws still resolve.
    EXPECT_EQ(loaded->itemAttachments[2]->itemID, 9);
    EXPECT_EQ(loaded->itemAttachments[0]->item, &jaws);
}

TEST_F(SkinStore, EachItemCountsByTheSlotThatUsesItMost) {
    // Per slot the jaws are used 1, 4 and 0 times and the spike 1, 0 and 2 times. Slots are
    // alternatives of which one is worn at a time, so the largest count is taken: 4 and 2.
    editor.skins[1]->itemAttachments = {Attachment(&jaws, 0), Attachment(&jaws, 1), Attachment(&jaws, 2),
                                        Attachment(&jaws, 3)};
    editor.skins[2]->itemAttachments = {Attachment(&spike, 4), Attachment(&spike, 5)};
    editor.OnEnable();
    EXPECT_EQ(jawsProduct.UsedCount(), 4) << "4 in slot 1, not 1 + 4 + 0";
    EXPECT_EQ(spikeProduct.UsedCount(), 2);
    EXPECT_TRUE(log().Contains("Updating item usage"));
    EXPECT_TRUE(log().Contains("Jaws - 4"));
    EXPECT_TRUE(log().Contains("Spike - 2"));

    // The counts of a skin do not follow its attachments by themselves, so each skin is recounted
    // before the editor combines them.
    for (const auto& skin : editor.skins) {
        for (const auto& attachment : skin->itemAttachments) {
            if (attachment->item == &spike) attachment->item = nullptr;
        }
        skin->UpdateItemsUsage();
    }
    editor.CheckItemsUsage();
    // A product that no skin uses any more has to be brought down to 0 and not left at its last
    // count of 2.
    EXPECT_EQ(spikeProduct.UsedCount(), 0) << "the last use gone";
    EXPECT_EQ(jawsProduct.UsedCount(), 4);
}

TEST_F(SkinStore, TheDNABudgetIsThatOfTheCustomLevelOrThePlayersOnTheCurve) {
    // No custom level is set yet, so the editor goes by the player's level. Once one is set, it
    // takes precedence over the 9 given here.
    levels.SetLevelID(9);
    EXPECT_EQ(editor.LevelID(), 9);
    EXPECT_EQ(editor.MaxDNAPoints(), levels.levels[9].dna);
    editor.customLevel = 5;
    EXPECT_EQ(editor.LevelID(), 5);
    EXPECT_EQ(editor.MaxDNAPoints(), levels.levels[5].dna);
    // The last entry of the curve is 31, so 99 is brought down to it before the budget is looked
    // up; used directly, it would index past the levels.
    editor.customLevel = 99;
    EXPECT_EQ(editor.LevelID(), 31) << "held on the curve";
    EXPECT_EQ(editor.MaxDNAPoints(), levels.levels[31].dna);
}

TEST_F(SkinStore, WithStoreOffOnlyTheCurrentSlotIsWritten) {
    editor.store = false;
    editor.OnEnable();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSkins/0"));
    // A valid text is put in by hand, so the null result comes from the switch and not from a
    // missing or broken skin.
    PlayerPrefs::SetString("PlayerSkins/1", kGolden);
    EXPECT_EQ(editor.LoadSkin("PlayerSkins/1"), nullptr);
    editor.SaveSkin("PlayerSkins/2", *defaults[2]);
    editor.SaveCurrentSkin();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSkins/2"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSkins/0"));
    editor.SetSkinID(1);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerSkins/Current", -1), 1);
}

// A stored text that cannot be loaded, with a fragment of the fault the log must give for it.
struct GarbledSlot {
    const char* name;
    const char* text;
    const char* fault;
};

// Takes its parameter through the interface class because the fixture already derives from the
// test base; TestWithParam would bring in that base a second time.
class GarbledSlots : public SkinStore, public ::testing::WithParamInterface<GarbledSlot> {};

TEST_P(GarbledSlots, LogTheKeyAndTheFaultKeepTheDefaultAndTheText) {
    // The text has to be in the store before the editor is enabled, since that is when the slots
    // are read.
    PlayerPrefs::SetString("PlayerSkins/1", GetParam().text);
    editor.OnEnable();
    // Compares pointers: the slot must still hold the default object itself, not an equal copy.
    EXPECT_EQ(editor.skins[1], defaults[1]) << "the default skin stays in the slot";
    EXPECT_EQ(Stored("PlayerSkins/1"), GetParam().text) << "loading leaves the stored text as it was";
    // The level, the key and the fault must meet in one log line; spread over several lines they
    // would not tell which slot is broken.
    bool named = false;
    for (const engine::LogLine& line : log().lines()) {
        named |= line.level == engine::LogLevel::Error &&
                 line.text.find("PlayerSkins/1") != std::string::npos &&
                 line.text.find(GetParam().fault) != std::string::npos;
    }
    EXPECT_TRUE(named) << log().Joined();
    EXPECT_EQ(editor.skins[0]->colorSetup->color, defaults[0]->colorSetup->color) << "the other slots load";
}

// The faults come from different stages: text that does not parse, a member of the wrong type, and
// a bone ID of 99 on a body whose places end at 7.
INSTANTIATE_TEST_SUITE_P(
    SkinStore, GarbledSlots,
    ::testing::Values(GarbledSlot{"Empty", "", "not JSON"}, GarbledSlot{"Unclosed", "{", "not JSON"},
                      GarbledSlot{"WrongTypes", R"({"colorSetup": {"color": "white"}})", "must be an object"},
                      GarbledSlot{"HugeNumber", R"({"colorSetup": {"color": {"r": 1e999}}})", "not JSON"},
                      GarbledSlot{"BoneOffTheBody", R"({"itemAttachments": [{"itemID": 1, "boneID": 99}]})",
                                  "boneID is 99"}),
    [](const ::testing::TestParamInfo<GarbledSlot>& slot) { return std::string(slot.param.name); });

TEST_F(SkinStore, AFailedWriteIsLoggedAndThePreviousTextStays) {
    editor.OnEnable();
    // The new store replaces the one the editor filled, so the golden text is put in first, while
    // no key is refused yet. Ownership then moves to PlayerPrefs, and the raw pointer is kept to
    // switch the refusal on afterwards.
    auto store = std::make_unique<RefusingStore>();
    RefusingStore* refusing = store.get();
    store->SetString("PlayerSkins/0", kGolden);
    PlayerPrefs::SetStore(std::move(store));
    refusing->refusedKey = "PlayerSkins/0";
    // Black differs from the golden colour, so a write that got through would change the stored
    // text.
    editor.Skin()->SetColor(Color::black(), false);
    editor.SaveCurrentSkin();
    EXPECT_EQ(Stored("PlayerSkins/0"), kGolden);
    EXPECT_TRUE(log().Contains("PlayerSkins/0: the skin could not be written; the stored text stays"))
        << log().Joined();
}

TEST_F(SkinStore, ASkinThatCannotBeWrittenIsLoggedAndThePreviousTextStays) {
    editor.OnEnable();
    // Here the skin fails while it is turned into text, before anything is given to the store, so
    // the log gives the member as the reason.
    editor.Skin()->SetColor(Color{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}, false);
    editor.SaveCurrentSkin();
    EXPECT_EQ(Stored("PlayerSkins/0"), kGolden);
    EXPECT_TRUE(
        log().Contains("PlayerSkins/0: the skin is not saved: colorSetup.color.r is not a finite number"))
        << log().Joined();
}

TEST_F(SkinStore, AStoredSlotOutsideTheListBecomesSlotZero) {
    // 3 is the first index past the three slots and -1 lies below them. The log is cleared in each
    // pass, so the message has to come from the value being tried.
    for (int stored : {3, -1}) {
        PlayerPrefs::SetInt("PlayerSkins/Current", stored);
        log().Clear();
        editor.OnEnable();
        EXPECT_EQ(editor.SkinID(), 0) << stored;
        // The corrected slot is also written back, so the next start finds a valid one.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerSkins/Current", -1), 0) << stored;
        EXPECT_TRUE(log().Contains("PlayerSkins/Current holds slot " + std::to_string(stored) +
                                   ", outside the 3 slots: slot 0 is used"))
            << log().Joined();
    }
}

TEST_F(SkinStore, WithoutSlotsThereIsNoSkinAndNothingToSave) {
    // Without skins even slot 0 is outside the list, so the current skin is null and saving has to
    // stop before it uses it.
    editor.skins.clear();
    editor.OnEnable();
    EXPECT_EQ(editor.Skin(), nullptr);
    editor.SaveCurrentSkin();
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerSkins/0"));
    EXPECT_TRUE(log().Contains("PlayerSkins initialized"));
}

TEST_F(SkinStore, UndoRestoresTheCurrentSkinAndSavesIt) {
    editor.OnEnable();
    std::shared_ptr<Skin> current = editor.Skin();
    // The step has to be stored before the change, because it keeps the colour as it is at this
    // moment.
    current->Store(current->colorSetup);
    current->SetColor(Color::black(), false);
    editor.SaveCurrentSkin();
    // Makes sure that black really reached the store; otherwise the golden text found at the end
    // would prove nothing about the undo.
    ASSERT_NE(Stored("PlayerSkins/0"), kGolden);

    engine::GameObject& object = Make("Cell");
    auto& microbe = object.AddComponent<Zorv::Microbes::Microbe>();
    // Undoing also saves, so no separate save is made before the stored text is compared again.
    editor.UndoCurrentSkin(microbe);
    EXPECT_EQ(current->colorSetup->color, defaults[0]->colorSetup->color);
    EXPECT_EQ(Stored("PlayerSkins/0"), kGolden);
}

TEST_F(SkinStore, LoadingClearsEveryHistory) {
    // Gives each skin one step, so the empty histories found later are the work of the start and
    // not their first state.
    for (const auto& skin : editor.skins) skin->Store(skin->colorSetup);
    editor.OnEnable();
    for (const auto& skin : editor.skins) EXPECT_TRUE(skin->story.empty());
}

}  // namespace
