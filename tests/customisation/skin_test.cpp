/*
 * Checks the skin record and its parts: cloning, copying into an existing skin, the undo history,
 * colours, DNA points, item usage and the link between asset references and registry IDs. A part
 * stored in the history is kept as it was at that moment, and undoing puts the latest step back
 * into the skin and removes it. Copying works in place for attachments but replaces skill setups,
 * which decides what survives an undo. The later fixture adds three registries to the same skin to
 * convert references to IDs and back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "customisation/item_attachment.h"
#include "customisation/material_asset.h"
#include "customisation/skin.h"
#include "customisation/skin_setups.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/render/material.h"
#include "foundation/instance_manager.h"
#include "microbe/item.h"
#include "microbe/item_data.h"
#include "microbe/skill.h"
#include "progression/product.h"
#include "tests/support/headless.h"

namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using namespace Zorv::Microbes::Skins;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

std::shared_ptr<ItemAttachment> Attachment(const engine::Template* item, int boneID,
                                           Color color = Color::white()) {
    auto attachment = std::make_shared<ItemAttachment>();
    attachment->item = item;
    attachment->boneID = boneID;
    attachment->color = color;
    return attachment;
}

// A skin with every part filled: a colour, a material, four places (two of them empty), a
// two-slot shape and one skill binding.
class SkinRecord : public testsupport::HeadlessTest {
protected:
    // The item's values are set by a build function held in the template. A null product is
    // allowed and means that the item is not counted in the usage.
    static engine::Template ItemTemplate(const std::string& name, int dna,
                                         Economy::Products::Product* product) {
        return engine::Template(name, [dna, product](engine::GameObject& root) {
            auto& item = root.AddComponent<Zorv::Microbes::Items::Item>();
            item.DNAPoints = dna;
            item.product = product;
        });
    }

    Economy::Products::Product jawsProduct;
    Economy::Products::Product spikeProduct;
    engine::Template jaws = ItemTemplate("Jaws", 3, &jawsProduct);
    engine::Template spike = ItemTemplate("Spike", 2, &spikeProduct);
    engine::Template freebie = ItemTemplate("Freebie", 5, nullptr);  // no product
    std::shared_ptr<engine::Material> jelly = std::make_shared<engine::Material>("Jelly");
    SkillData dash;
    // Has to stay below the templates, the material and the skill: members are initialised in the
    // order they are declared, and MakeSkin refers to all of these.
    std::shared_ptr<Skin> skin = MakeSkin();

    std::shared_ptr<Skin> MakeSkin() {
        auto made = std::make_shared<Skin>();
        made->colorSetup = std::make_shared<ColorSetup>(kRed);
        made->materialSetup = std::make_shared<MaterialSetup>();
        made->materialSetup->material = jelly;
        // Place 2 is green and the others are white, so a test can tell whether a colour was
        // moved, kept or restored.
        made->itemAttachments = {Attachment(&jaws, 0), Attachment(nullptr, 1), Attachment(&spike, 2, kGreen),
                                 Attachment(nullptr, 3)};
        made->shape = std::make_shared<Shape>();
        made->shape->boneSetups = {BoneSetup({0, 0, 0}, {}),
                                   BoneSetup({1, 0, 0}, Quaternion::Euler({0, 0, 180}))};
        auto skill = std::make_shared<SkillSetup>();
        skill->skillData = &dash;
        skill->actionControlID = 2;
        made->skillSetups = {skill};
        return made;
    }
};

TEST_F(SkinRecord, CloneCopiesEveryPartIntoNewObjects) {
    // Stores one step first, so that the comparison of the two histories is not one of two empty
    // lists.
    skin->Store(skin->colorSetup);
    auto copy = CloneOf(*skin);
    // This and the similar checks compare pointers: each part must be a new object, while the
    // assets it refers to stay the same.
    ASSERT_NE(copy->colorSetup, skin->colorSetup);
    EXPECT_EQ(copy->colorSetup->color, kRed);
    EXPECT_NE(copy->materialSetup, skin->materialSetup);
    EXPECT_EQ(copy->materialSetup->material, jelly) << "the material asset is shared, not copied";
    ASSERT_EQ(copy->itemAttachments.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(copy->itemAttachments[i], skin->itemAttachments[i]) << "attachment " << i;
        EXPECT_EQ(copy->itemAttachments[i]->item, skin->itemAttachments[i]->item) << "attachment " << i;
        EXPECT_EQ(copy->itemAttachments[i]->boneID, skin->itemAttachments[i]->boneID) << "attachment " << i;
    }
    EXPECT_EQ(copy->itemAttachments[2]->color, kGreen);
    ASSERT_EQ(copy->shape->boneSetups.size(), 2u);
    EXPECT_EQ(copy->shape->boneSetups[1].offset, (Vector3{1, 0, 0}));
    ASSERT_EQ(copy->skillSetups.size(), 1u);
    EXPECT_NE(copy->skillSetups[0], skin->skillSetups[0]);
    EXPECT_EQ(copy->skillSetups[0]->skillData.Get(), &dash);
    EXPECT_EQ(copy->skillSetups[0]->actionControlID, 2);
    EXPECT_EQ(copy->story, skin->story) << "the history steps themselves are shared";

    // Edits each kind of part in the copy; a part still shared with the source would change there
    // too.
    copy->colorSetup->color = kBlue;
    copy->itemAttachments[0]->item = nullptr;
    copy->shape->boneSetups[1].offset = {5, 5, 0};
    EXPECT_EQ(skin->colorSetup->color, kRed) << "a clone is independent of its source";
    EXPECT_EQ(skin->itemAttachments[0]->item, &jaws);
    EXPECT_EQ(skin->shape->boneSetups[1].offset, (Vector3{1, 0, 0}));
}

TEST_F(SkinRecord, ClonesCarryNoRegistryKeysAndSetKeepsTheTargetsKeys) {
    // Sets keys other than 0, so a clone that copied them would be noticed.
    skin->materialSetup->materialID = 7;
    skin->itemAttachments[0]->itemID = 8;
    skin->skillSetups[0]->skillID = 9;
    auto copy = CloneOf(*skin);
    EXPECT_EQ(copy->materialSetup->materialID, 0);
    EXPECT_EQ(copy->itemAttachments[0]->itemID, 0);
    EXPECT_EQ(copy->skillSetups[0]->skillID, 0);

    // The copy's keys are 0, yet the target's 7 and 8 stay: only the references and values move
    // over. Skill setups are replaced by clones, so no key of theirs is expected to survive.
    skin->Set(*copy);
    EXPECT_EQ(skin->materialSetup->materialID, 7);
    EXPECT_EQ(skin->itemAttachments[0]->itemID, 8);
}

// Holds a function and not a part, so each test builds its own object.
struct MismatchCase {
    const char* name;
    std::function<std::shared_ptr<ISkinSetup>()> make;
};

class SetWithAnotherClass : public ::testing::TestWithParam<MismatchCase> {};

// Setting a part from one of another class must throw, since its fields would otherwise be read as
// those of a type it does not have.
TEST_P(SetWithAnotherClass, RaisesAnInvalidCast) {
    std::shared_ptr<ISkinSetup> part = GetParam().make();
    ColorSetup colour;
    Skin wholeSkin;
    // A colour part needs a partner of another class, so it is paired with a whole skin; the other
    // parts are paired with a colour. typeid gives the class of the object itself and not of the
    // pointer. The casts give both branches the one type that the conditional needs.
    const ISkinSetup& other = typeid(*part) == typeid(ColorSetup) ? static_cast<const ISkinSetup&>(wholeSkin)
                                                                  : static_cast<const ISkinSetup&>(colour);
    EXPECT_THROW(part->Set(other), std::bad_cast);
}

// Each lambda returns a pointer to its own class, which std::function converts to the shared
// interface.
INSTANTIATE_TEST_SUITE_P(
    Parts, SetWithAnotherClass,
    ::testing::Values(MismatchCase{"Color", [] { return std::make_shared<ColorSetup>(); }},
                      MismatchCase{"Material", [] { return std::make_shared<MaterialSetup>(); }},
                      MismatchCase{"Shape", [] { return std::make_shared<Shape>(); }},
                      MismatchCase{"Bone", [] { return std::make_shared<BoneSetup>(); }},
                      MismatchCase{"Attachment", [] { return std::make_shared<ItemAttachment>(); }},
                      MismatchCase{"Skill", [] { return std::make_shared<SkillSetup>(); }},
                      MismatchCase{"Array", [] { return std::make_shared<SkinSetupArray>(); }},
                      MismatchCase{"Skin", [] { return std::make_shared<Skin>(); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SkinRecord, ShapeSetTakesTheOtherShapesLength) {
    Shape other;
    // Three bones against the two of the skin, so the target has to grow; the zero-based index 2
    // exists only after that.
    other.boneSetups = {BoneSetup({2, 0, 0}, {}), BoneSetup({0, 2, 0}, {}), BoneSetup({0, 0, 2}, {})};
    skin->shape->Set(other);
    ASSERT_EQ(skin->shape->boneSetups.size(), 3u);
    EXPECT_EQ(skin->shape->boneSetups[2].offset, (Vector3{0, 0, 2}));
    EXPECT_EQ(Shape{}.boneSetups.size(), 16u) << "a new shape has 16 empty slots";
}

TEST_F(SkinRecord, SetCopiesAttachmentsOnlyAsFarAsBothListsReach) {
    auto source = MakeSkin();
    // The source now reaches places 0 and 1 only, while the target has four.
    source->itemAttachments.resize(2);
    source->itemAttachments[0]->item = &spike;
    source->itemAttachments[1]->item = &jaws;
    source->colorSetup->color = kBlue;
    auto extra = std::make_shared<SkillSetup>();
    source->skillSetups.push_back(extra);
    // Remembers the object itself, to show that its fields are overwritten and the object is not
    // exchanged, so pointers to it held elsewhere stay valid.
    const auto ownFirst = skin->itemAttachments[0];

    skin->Set(*source);
    ASSERT_EQ(skin->itemAttachments.size(), 4u) << "the list keeps its length";
    EXPECT_EQ(skin->itemAttachments[0], ownFirst) << "and its attachment objects";
    EXPECT_EQ(skin->itemAttachments[0]->item, &spike);
    EXPECT_EQ(skin->itemAttachments[1]->item, &jaws);
    EXPECT_EQ(skin->itemAttachments[2]->item, &spike) << "surplus entries are left untouched";
    EXPECT_EQ(skin->colorSetup->color, kBlue);
    // Unlike the attachments, the skill list takes the source's length, from one entry to two.
    ASSERT_EQ(skin->skillSetups.size(), 2u);
    EXPECT_NE(skin->skillSetups[1], extra) << "skill setups are replaced by clones";
}

TEST_F(SkinRecord, SwapExchangesItemAndColourButKeepsPlacesAndKeys) {
    auto& first = *skin->itemAttachments[0];
    auto& third = *skin->itemAttachments[2];
    // Gives the first attachment a key of its own, so a swap that moved keys along with the items
    // would show.
    first.itemID = 4;
    ItemAttachment::Swap(first, third);
    EXPECT_EQ(first.item, &spike);
    EXPECT_EQ(first.color, kGreen);
    EXPECT_EQ(first.boneID, 0);
    EXPECT_EQ(first.itemID, 4);
    EXPECT_EQ(third.item, &jaws);
    EXPECT_EQ(third.color, Color::white());
    EXPECT_EQ(third.boneID, 2);
}

TEST_F(SkinRecord, UndoWithAnEmptyHistoryDoesNothing) {
    // The argument is the microbe that wears the skin; null undoes the record alone.
    skin->Undo(nullptr);
    EXPECT_EQ(skin->colorSetup->color, kRed);
    EXPECT_TRUE(skin->story.empty());
}

TEST_F(SkinRecord, UndoRestoresThePartAsItWasWhenStored) {
    // The history must hold a copy. Had it kept the part itself, the assignment below would change
    // the stored step too and there would be nothing to go back to.
    skin->Store(skin->materialSetup);
    auto other = std::make_shared<engine::Material>("Glass");
    skin->materialSetup->material = other;
    skin->Undo(nullptr);
    EXPECT_EQ(skin->materialSetup->material, jelly);
    EXPECT_TRUE(skin->story.empty());
}

TEST_F(SkinRecord, OneColourRunIsUndoneInOneStep) {
    // Groups three parts into one step. Place 1 is left out on purpose of the check further down:
    // the colour change reaches all four places, but the undo reaches only those in the run.
    auto run = std::make_shared<SkinSetupArray>(std::vector<std::shared_ptr<ISkinSetup>>{
        skin->itemAttachments[0], skin->itemAttachments[2], skin->colorSetup});
    skin->Store(run);
    skin->SetColor(kBlue, true);
    skin->Undo(nullptr);
    EXPECT_EQ(skin->colorSetup->color, kRed);
    EXPECT_EQ(skin->itemAttachments[0]->color, Color::white());
    EXPECT_EQ(skin->itemAttachments[2]->color, kGreen);
    EXPECT_EQ(skin->itemAttachments[1]->color, kBlue) << "a place outside the run keeps its new colour";
    EXPECT_TRUE(skin->story.empty());
}

TEST_F(SkinRecord, UndoingAResetBringsBackEverythingAndTheEarlierSteps) {
    // Builds three steps, each stored before its change: the body while red, place 1 while empty,
    // and the material while it is jelly.
    skin->Store(skin->colorSetup);
    skin->colorSetup->color = kGreen;
    skin->Store(skin->itemAttachments[1]);
    skin->itemAttachments[1]->item = &jaws;
    skin->Store(skin->materialSetup);
    skin->materialSetup->material = nullptr;

    // Stores the whole skin together with its history of three steps. This is the state the first
    // undo has to bring back: green body, jaws on place 1 and no material.
    skin->Store(skin);
    skin->SetColor(kBlue, false);
    // The attachments are emptied but stay in the list, because copying back reaches only as far
    // as both lists do. The shape and the skills can be cleared outright, since they take the
    // length of the stored copy.
    for (const auto& attachment : skin->itemAttachments) attachment->item = nullptr;
    skin->shape->boneSetups.clear();
    skin->skillSetups.clear();

    skin->Undo(nullptr);
    EXPECT_EQ(skin->colorSetup->color, kGreen);
    EXPECT_EQ(skin->materialSetup->material, nullptr);
    EXPECT_EQ(skin->itemAttachments[0]->item, &jaws);
    EXPECT_EQ(skin->itemAttachments[1]->item, &jaws);
    EXPECT_EQ(skin->shape->boneSetups.size(), 2u);
    ASSERT_EQ(skin->skillSetups.size(), 1u);
    EXPECT_EQ(skin->skillSetups[0]->skillData.Get(), &dash);
    ASSERT_EQ(skin->story.size(), 3u) << "the history as it was when the reset was stored";

    // The earlier steps come off newest first: the material, then place 1, then the body's colour.
    skin->Undo(nullptr);
    EXPECT_EQ(skin->materialSetup->material, jelly);
    skin->Undo(nullptr);
    EXPECT_EQ(skin->itemAttachments[1]->item, nullptr);
    skin->Undo(nullptr);
    EXPECT_EQ(skin->colorSetup->color, kRed);
    EXPECT_TRUE(skin->story.empty());
}

TEST_F(SkinRecord, AStepOnTheWholeSkinDoesNotKeepTheSkinAlive) {
    // The fixture's pointer is the only other owner, so once it is reset the skin must be gone. A
    // step that held the skin itself would form a cycle of shared pointers and keep it alive.
    std::weak_ptr<Skin> watch = skin;
    skin->Store(skin);
    skin->Store(skin->colorSetup);
    skin.reset();
    EXPECT_TRUE(watch.expired()) << "the skin and its own history must not hold each other";
}

TEST_F(SkinRecord, SetColorChangesTheBodyAloneOrEveryAttachmentToo) {
    skin->SetColor(kBlue, false);
    EXPECT_EQ(skin->colorSetup->color, kBlue);
    EXPECT_EQ(skin->itemAttachments[2]->color, kGreen);
    // With true the two empty places are coloured as well, not only those that hold an item.
    skin->SetColor(kRed, true);
    for (const auto& attachment : skin->itemAttachments) EXPECT_EQ(attachment->color, kRed);
    EXPECT_TRUE(skin->story.empty()) << "SetColor records no step";
}

TEST_F(SkinRecord, DNAPointsSumTheAttachedItems) {
    EXPECT_EQ(skin->DNAPoints(), 3 + 2);
    // Jaws cost 3 and the spike 2. With jaws on two places the cost counts twice, 3 + 3 + 2 = 8,
    // so the sum goes by place and not by kind of item.
    skin->itemAttachments[1]->item = &jaws;
    EXPECT_EQ(skin->DNAPoints(), 3 + 3 + 2);
    EXPECT_EQ(Skin{}.DNAPoints(), 0) << "a skin without items";
    for (const auto& attachment : skin->itemAttachments) attachment->item = nullptr;
    EXPECT_EQ(skin->DNAPoints(), 0) << "empty places add nothing";
}

TEST_F(SkinRecord, ItemsUsageCountsPlacesPerItemWithAProduct) {
    // Jaws are now on places 0 and 1, the spike on 2 and the freebie on 3. That makes two entries,
    // in the order in which the items first appear, with counts 2 and 1.
    skin->itemAttachments[1]->item = &jaws;
    skin->itemAttachments[3]->item = &freebie;
    skin->UpdateItemsUsage();
    const auto& usage = skin->ItemsUsage();
    ASSERT_EQ(usage.size(), 2u) << "the item without a product is not counted";
    EXPECT_EQ(usage[0].Item(), &jaws);
    EXPECT_EQ(usage[0].count, 2);
    EXPECT_EQ(usage[1].Item(), &spike);
    EXPECT_EQ(usage[1].count, 1);
    // The list is not copied, so a clone has to be counted itself before its usage is read.
    EXPECT_TRUE(CloneOf(*skin)->ItemsUsage().empty()) << "a clone starts without a usage list";
}

// The three registries as a saved skin needs them.
class SkinRegistries : public SkinRecord {
protected:
    InstanceManager items, materials, skills;
    Zorv::Microbes::Items::ItemData jawsData, spikeData;
    MaterialAsset jellyAsset;
    SkillData sprint;

    void SetUp() override {
        jawsData.item = &jaws;
        spikeData.item = &spike;
        jellyAsset.material = jelly;
        Register(items, {&jawsData, &spikeData});
        Register(materials, {&jellyAsset});
        // The dash comes second and so gets ID 2, which sets it apart from the material's ID 1 and
        // from the first skill.
        Register(skills, {&sprint, &dash});
    }
    // Appends one entry for each asset, so IDs follow the order of the list and begin at 1.
    static void Register(InstanceManager& registry, std::vector<engine::Object*> assets) {
        for (engine::Object* asset : assets) {
            registry.CreateInstance();
            registry.instances.back().obj = asset;
        }
    }
};

TEST_F(SkinRegistries, KeysAreWrittenFromTheReferences) {
    skin->DefineInstancesIDs(items, materials, skills);
    EXPECT_EQ(skin->itemAttachments[0]->itemID, 1);
    EXPECT_EQ(skin->itemAttachments[1]->itemID, -1) << "an empty place";
    EXPECT_EQ(skin->itemAttachments[2]->itemID, 2);
    EXPECT_EQ(skin->materialSetup->materialID, 1);
    EXPECT_EQ(skin->skillSetups[0]->skillID, 2);

    // The keys hold valid IDs from the first pass, so the second has to overwrite them with -1 and
    // not leave them. An unregistered item, an unregistered material and a missing skill are
    // treated alike.
    skin->itemAttachments[0]->item = &freebie;
    skin->materialSetup->material = std::make_shared<engine::Material>("Unregistered");
    skin->skillSetups[0]->skillData = nullptr;
    skin->DefineInstancesIDs(items, materials, skills);
    EXPECT_EQ(skin->itemAttachments[0]->itemID, -1) << "an item the registry does not hold";
    EXPECT_EQ(skin->materialSetup->materialID, -1);
    EXPECT_EQ(skin->skillSetups[0]->skillID, -1);
}

TEST_F(SkinRegistries, ReferencesAreResolvedFromTheKeysAndUnknownKeysChangeNothing) {
    auto read = std::make_shared<Skin>();
    read->itemAttachments = {Attachment(nullptr, 0), Attachment(&freebie, 1), Attachment(nullptr, 2)};
    // One key for each case: 2 is registered, 99 is unknown to a registry of two items, and -1
    // means an empty place. The unknown one sits on a place that already has an item, to show that
    // the item stays.
    read->itemAttachments[0]->itemID = 2;
    read->itemAttachments[1]->itemID = 99;
    read->itemAttachments[2]->itemID = -1;
    read->materialSetup = std::make_shared<MaterialSetup>();
    read->materialSetup->materialID = 1;
    read->skillSetups = {std::make_shared<SkillSetup>()};
    read->skillSetups[0]->skillID = 1;

    read->DefineInstances(items, materials, skills);
    EXPECT_EQ(read->itemAttachments[0]->item, &spike);
    EXPECT_EQ(read->itemAttachments[1]->item, &freebie) << "an ID that does not resolve keeps what was read";
    EXPECT_EQ(read->itemAttachments[2]->item, nullptr) << "-1 is an empty place";
    EXPECT_EQ(read->materialSetup->material, jelly);
    EXPECT_EQ(read->skillSetups[0]->skillData.Get(), &sprint);

    read->skillSetups[0]->skillID = 1;
    // Index 0 belongs to ID 1, since IDs begin at 1. The skill was resolved to the sprint before,
    // and finding an asset of the wrong kind clears it, whereas an unknown ID leaves the reference
    // alone.
    skills.instances[0].obj = &jellyAsset;  // an asset of another kind under a skill's ID
    read->DefineInstances(items, materials, skills);
    EXPECT_EQ(read->skillSetups[0]->skillData.Get(), nullptr);
}

}  // namespace
