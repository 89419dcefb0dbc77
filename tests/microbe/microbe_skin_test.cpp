/*
 * Exercises how a microbe puts on a skin (colour, material, items on places, skills on slots) and
 * how the skin's stored records bring a worn body back. The first fixture prepares the item
 * templates and the microbe and records the two skin signals; the second adds a skin that is
 * already worn. With asyncAttachingDelay at zero a test can read the result right after InitSkin,
 * otherwise it has to step frames until the build is done. Where an object was destroyed, a test
 * steps once more before it looks for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customisation/skin.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "foundation/color_setting.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/product.h"
#include "tests/microbe/microbe_fixture.h"

namespace {

using engine::Color;
using Zorv::Microbes::Microbe;
using Zorv::Microbes::Items::Item;
using namespace Zorv::Microbes::Skins;

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// A microbe with six places, a body colour and a mesh, and two item templates; the spike
// provides the skill "Dash".
class SkinAssembly : public microbetest::MicrobeTest {
protected:
    // The microbe already exists at this point, made by its member initializer, so what remains is
    // to add the components a skin writes to and to listen. The delay is left at its default;
    // tests that want the build inside the call set it to zero themselves.
    void SetUp() override {
        dash.activeTime = 1.0f;
        sprint.activeTime = 1.0f;
        spike = engine::Template("Spike", [this](engine::GameObject& root) {
            auto& item = root.AddComponent<Item>();
            // The providers hold the addresses of the fixture's own skill data, so a test can
            // compare a skill's data by pointer. The spike offers both skills, which lets a test
            // bind one and see that the other is not applied by itself.
            for (SkillData* data : {&dash, &sprint}) {
                auto provider = std::make_shared<SkillProvider>();
                provider->skillData = data;
                item.skillProviders.push_back(provider);
            }
        });
        microbe.colorSetting =
            &microbe.gameObject().AddComponent<GraphicsWorks::ColorSettings::ColorSetting>();
        microbe.spriteMesh = &microbe.gameObject().AddComponent<engine::SkinnedMeshRenderer>();
        // The raw pointers are kept in the order of the signals, so comparing the whole vector
        // checks identity, order and the absence of a second signal at once.
        microbe.OnSkinInitialized.AddListener([this](Microbe*, Skin* skin) { initialized.push_back(skin); });
        microbe.OnSkinCanceled.AddListener([this](Microbe*, Skin* skin) { canceled.push_back(skin); });
    }

    // Turns pairs of template and place into attachments in the order given. Neither half is
    // checked: a null template makes an attachment without an item, and places such as -1 or 6 go
    // through for the tests that need them. Material and skills stay unset until a test adds them.
    std::shared_ptr<Skin> MakeSkin(std::vector<std::pair<const engine::Template*, int>> items,
                                   Color color = kRed) {
        auto skin = std::make_shared<Skin>();
        skin->colorSetup = std::make_shared<ColorSetup>(color);
        for (const auto& [item, place] : items) {
            auto attachment = std::make_shared<ItemAttachment>();
            attachment->item = item;
            attachment->boneID = place;
            skin->itemAttachments.push_back(attachment);
        }
        return skin;
    }
    // The setup keeps the address of the data and not a copy; the slot is the number that
    // DoActionControl takes later.
    static void BindSkill(Skin& skin, SkillData& data, int slot) {
        auto setup = std::make_shared<SkillSetup>();
        setup->skillData = &data;
        setup->actionControlID = slot;
        skin.skillSetups.push_back(setup);
    }
    // The place is used as an index without a range check, so it must lie between 0 and 5 here.
    Item* At(int place) const { return microbe.places[static_cast<size_t>(place)].item.Get(); }
    // An empty place reads as text instead of a null pointer, so a failed comparison prints which
    // item was found there.
    std::string NameAt(int place) const { return At(place) ? At(place)->gameObject().name : "(empty)"; }

    SkillData dash, sprint;
    Economy::Products::Product jawsProduct;
    // Builds the plain item first, because the product is set on the Item component that this
    // build adds. The spike gets no product, and the undo tests expect a usage list with a single
    // entry although a spike is worn too.
    engine::Template jaws = engine::Template("Jaws", [this](engine::GameObject& root) {
        ItemTemplate("Jaws").Build(root);
        root.GetComponent<Item>()->product = &jawsProduct;
    });
    engine::Template spike;
    // The places are numbered 0 to 5. The name matters as well: the tests look for the object that
    // carries a delayed build as "Cell_Initializer".
    Microbe& microbe = MakeMicrobe("Cell", {.places = 6});
    std::vector<Skin*> initialized, canceled;
};

// No frame is stepped between InitSkin and the checks, so whatever they find must have been done
// inside the call. The spike also offers sprint, but with dash alone bound exactly one skill may
// be applied.
TEST_F(SkinAssembly, WithoutADelayTheWholeSkinIsBuiltInsideTheCall) {
    microbe.asyncAttachingDelay = 0.0f;
    auto skin = MakeSkin({{&jaws, 0}, {&spike, 3}});
    skin->materialSetup = std::make_shared<MaterialSetup>();
    skin->materialSetup->material = std::make_shared<engine::Material>("Jelly");
    BindSkill(*skin, dash, 1);
    microbe.InitSkin(skin);

    EXPECT_EQ(microbe.Skin(), skin.get());
    EXPECT_EQ(microbe.colorSetting->GetColor(), kRed);
    EXPECT_EQ(microbe.spriteMesh->sharedMaterial(), skin->materialSetup->material);
    EXPECT_EQ(NameAt(0), "Jaws");
    EXPECT_EQ(NameAt(3), "Spike");
    ASSERT_EQ(microbe.appliedSkills.size(), 1u);
    EXPECT_EQ(microbe.appliedSkills[0]->controlActionID, 1);
    EXPECT_EQ(initialized, std::vector<Skin*>{skin.get()});
    EXPECT_EQ(engine::GameObject::Find("Cell_Initializer"), nullptr) << "no initializer without a delay";
}

// The delay keeps its default here, which the bounds below take to be 0.05 s.
TEST_F(SkinAssembly, OverTimeItemsComeOneByOneAtTheDelayAndTheSkinIsAnnouncedAtTheEnd) {
    auto skin = MakeSkin({{&jaws, 0}, {&jaws, 1}, {&spike, 2}});
    microbe.InitSkin(skin);
    EXPECT_EQ(microbe.colorSetting->GetColor(), kRed) << "the look is set at once";
    EXPECT_TRUE(microbe.attachedItems.empty());
    ASSERT_NE(engine::GameObject::Find("Cell_Initializer"), nullptr);

    std::vector<float> attachedAt;
    const float start = runtime().time().time;
    // Three waits of at most 0.06 s need about 0.18 s, so 30 frames of 0.01 s leave room, and a
    // build that never finishes ends the loop instead of hanging the test.
    for (int frame = 0; frame < 30 && initialized.empty(); ++frame) {
        const size_t before = microbe.attachedItems.size();
        Step(1, 0.01f);
        ASSERT_LE(microbe.attachedItems.size(), before + 1) << "two items in one step";
        if (microbe.attachedItems.size() > before) attachedAt.push_back(runtime().time().time - start);
    }
    ASSERT_EQ(attachedAt.size(), 3u);
    float previous = 0.0f;
    for (float at : attachedAt) {
        // Each wait begins when the last one ended, on a frame.
        EXPECT_GE(at - previous, 0.05f - 1e-4f);
        // A wait can overshoot by one frame of 0.01 s at most, which puts every gap between 0.05
        // and 0.06 s, with 1e-4 for rounding.
        EXPECT_LE(at - previous, 0.05f + 0.01f + 1e-4f);
        previous = at;
    }
    EXPECT_EQ(initialized, std::vector<Skin*>{skin.get()});
    EXPECT_EQ(NameAt(2), "Spike");
    Step();
    EXPECT_EQ(engine::GameObject::Find("Cell_Initializer"), nullptr) << "the initializer removes itself";
}

// The signal is checked before the first step: with nothing to attach there is nothing to wait
// for, even though the delay is not zero.
TEST_F(SkinAssembly, ASkinWithoutItemsCompletesInTheCallEvenOverTime) {
    auto skin = MakeSkin({});
    microbe.InitSkin(skin);
    EXPECT_EQ(initialized, std::vector<Skin*>{skin.get()});
    Step();
    EXPECT_EQ(engine::GameObject::Find("Cell_Initializer"), nullptr);
}

TEST_F(SkinAssembly, OnlyAReplacedSkinIsCanceled) {
    microbe.asyncAttachingDelay = 0.0f;
    auto first = MakeSkin({});
    auto second = MakeSkin({});
    microbe.InitSkin(first);
    EXPECT_TRUE(canceled.empty()) << "a microbe without a skin cancels nothing";
    microbe.InitSkin(second);
    // The signal carries the skin that was taken off, not the one that replaced it.
    EXPECT_EQ(canceled, std::vector<Skin*>{first.get()});
}

TEST_F(SkinAssembly, ANewerSkinCancelsABuildStillUnderWay) {
    auto older = MakeSkin({{&jaws, 0}, {&jaws, 1}, {&jaws, 2}});
    // The attachment without an item names place 0, which the older build will have filled by
    // then.
    auto newer = MakeSkin({{nullptr, 0}, {&spike, 4}}, kGreen);
    microbe.InitSkin(older);
    // With waits of 0.05 s the first item is on after 0.06 s, while the second cannot come before
    // 0.1 s, so the build is caught between the two.
    StepSeconds(0.06f, 0.01f);
    ASSERT_EQ(NameAt(0), "Jaws");
    microbe.InitSkin(newer);
    // Half a second is longer than either build would need, so an item the older build still
    // attached would show up by now.
    StepSeconds(0.5f, 0.01f);

    EXPECT_EQ(initialized, std::vector<Skin*>{newer.get()}) << "the canceled build announces nothing";
    EXPECT_EQ(canceled, std::vector<Skin*>{older.get()});
    EXPECT_EQ(NameAt(0), "(empty)");
    EXPECT_EQ(NameAt(1), "(empty)") << "the older build attached nothing after it was canceled";
    EXPECT_EQ(NameAt(2), "(empty)");
    EXPECT_EQ(NameAt(4), "Spike");
    EXPECT_EQ(microbe.colorSetting->GetColor(), kGreen);
    EXPECT_EQ(engine::GameObject::Find("Cell_Initializer"), nullptr);
}

TEST_F(SkinAssembly, ANewSkinTakesTheOldSkinsSkillsOffTheirSlots) {
    microbe.asyncAttachingDelay = 0.0f;
    auto armed = MakeSkin({{&spike, 0}});
    BindSkill(*armed, dash, 0);
    microbe.InitSkin(armed);
    ASSERT_EQ(microbe.appliedSkills.size(), 1u);
    // This copy keeps the skill alive after the microbe lets go of it, so its listener can still
    // be counted.
    std::shared_ptr<Skill> skill = microbe.appliedSkills[0];
    int unapplied = 0;
    skill->OnUnApply.AddListener([&unapplied](Skill*) { ++unapplied; });

    // The new skin wears the same spike, so dash is still on offer; the skill has to go because
    // the new skin does not bind it, not because its provider went away.
    microbe.InitSkin(MakeSkin({{&spike, 0}}));
    EXPECT_TRUE(microbe.appliedSkills.empty());
    EXPECT_EQ(unapplied, 1);
    microbe.DoActionControl(0);
    EXPECT_TRUE(microbe.activeSkills.empty()) << "the old binding must not fire any more";
}

TEST_F(SkinAssembly, SkillsOnNoSlotStayWhenASkinIsBuilt) {
    microbe.asyncAttachingDelay = 0.0f;
    auto talent = std::make_shared<Skill>(&sprint);
    // Slot -1 stands for no slot. No item provides this skill, and the skin that follows neither
    // binds nor replaces it.
    microbe.ApplySkill(talent, -1);
    microbe.InitSkin(MakeSkin({}));
    ASSERT_EQ(microbe.appliedSkills.size(), 1u);
    EXPECT_EQ(microbe.appliedSkills[0], talent);
}

TEST_F(SkinAssembly, SkillsThatAreNotAvailableAreSkipped) {
    microbe.asyncAttachingDelay = 0.0f;
    SkillData missing;
    auto skin = MakeSkin({{&spike, 0}});
    // No worn item provides this data. It is bound ahead of dash, so the test also shows that a
    // skipped setup does not stop the ones after it.
    BindSkill(*skin, missing, 0);
    BindSkill(*skin, dash, 1);
    microbe.InitSkin(skin);
    ASSERT_EQ(microbe.appliedSkills.size(), 1u);
    EXPECT_EQ(microbe.appliedSkills[0]->SkillData(), &dash);
}

TEST_F(SkinAssembly, AnAttachmentWithoutAnItemEmptiesItsPlace) {
    microbe.asyncAttachingDelay = 0.0f;
    microbe.InitSkin(MakeSkin({{&jaws, 2}}));
    microbe.InitSkin(MakeSkin({{nullptr, 2}}));
    Step();
    EXPECT_EQ(NameAt(2), "(empty)");
    EXPECT_TRUE(microbe.attachedItems.empty());
}

// Covers three kinds of unusable place: one whose object was destroyed (1), one past the end (6)
// and one below zero (-1). The skin is still announced once, so such places do not hold up the
// build.
TEST_F(SkinAssembly, PlacesThatCannotHoldAnItemReceiveNothing) {
    microbe.asyncAttachingDelay = 0.0f;
    engine::Destroy(&microbe.places[1].place->gameObject());
    // The destroyed place has to be gone before the skin is built, hence the step in between.
    Step();
    microbe.InitSkin(MakeSkin({{&jaws, 1}, {&jaws, 6}, {&jaws, -1}}));
    EXPECT_TRUE(microbe.attachedItems.empty());
    EXPECT_EQ(initialized.size(), 1u);
}

TEST_F(SkinAssembly, SwitchingTheMicrobeOffDoesNotStopTheBuild) {
    // Neither item is on yet when the microbe is switched off. Two waits take at most 0.12 s, so
    // 0.2 s is enough for both.
    microbe.InitSkin(MakeSkin({{&jaws, 0}, {&jaws, 1}}));
    microbe.gameObject().SetActive(false);
    StepSeconds(0.2f, 0.01f);
    EXPECT_EQ(initialized.size(), 1u);
    EXPECT_EQ(microbe.attachedItems.size(), 2u);
}

TEST_F(SkinAssembly, AMicrobeDestroyedDuringTheBuildEndsIt) {
    microbe.InitSkin(MakeSkin({{&jaws, 0}, {&jaws, 1}, {&jaws, 2}}));
    // One of the three items is attached by now and two are still due, so the destruction falls in
    // the middle of the build.
    StepSeconds(0.06f, 0.01f);
    engine::Destroy(&microbe.gameObject());
    StepSeconds(0.3f, 0.01f);
    EXPECT_EQ(engine::GameObject::Find("Cell_Initializer"), nullptr);
    EXPECT_TRUE(initialized.empty());
}

// The editor's undo on a body: the record and the items on the body come back together.
class SkinUndoOnBody : public SkinAssembly {
protected:
    // The base SetUp has to run first, since it fills the spike template and connects the
    // listeners. The zero delay has to be set before InitSkin for the tests to start with a
    // finished body.
    void SetUp() override {
        SkinAssembly::SetUp();
        microbe.asyncAttachingDelay = 0.0f;
        // There is one attachment per place in order, so an index into itemAttachments is also the
        // place number. The differing colours on 2 and 5 make a swap visible in the records.
        skin = MakeSkin({{nullptr, 0}, {nullptr, 1}, {&jaws, 2}, {nullptr, 3}, {nullptr, 4}, {&spike, 5}});
        skin->itemAttachments[2]->color = kRed;
        skin->itemAttachments[5]->color = kGreen;
        microbe.InitSkin(skin);
    }
    std::shared_ptr<Skin> skin;
};

TEST_F(SkinUndoOnBody, UndoingAnInsertionEmptiesThePlaceAgain) {
    auto& place3 = skin->itemAttachments[3];
    // The state is stored before the change, because Undo returns to what was stored.
    skin->Store(place3);
    place3->item = &jaws;
    place3->ApplyTo(microbe);
    // After a direct edit the usage list has to be brought up to date by hand. After Undo the test
    // reads it without this call, so Undo must refresh it.
    skin->UpdateItemsUsage();
    ASSERT_EQ(NameAt(3), "Jaws");
    ASSERT_EQ(skin->ItemsUsage().size(), 1u);
    ASSERT_EQ(skin->ItemsUsage()[0].count, 2);

    skin->Undo(&microbe);
    Step();
    EXPECT_EQ(NameAt(3), "(empty)");
    EXPECT_EQ(place3->item, nullptr);
    ASSERT_EQ(skin->ItemsUsage().size(), 1u);
    EXPECT_EQ(skin->ItemsUsage()[0].count, 1) << "the usage list no longer counts the undone insertion";
}

TEST_F(SkinUndoOnBody, OneUndoReversesAWholeMove) {
    auto& from = *skin->itemAttachments[2];
    auto& to = *skin->itemAttachments[5];
    // Both attachments go into one record, so a single Undo brings back both ends of the move; the
    // empty story at the end shows that no second record remained.
    skin->Store(std::make_shared<SkinSetupArray>(
        std::vector<std::shared_ptr<ISkinSetup>>{skin->itemAttachments[2], skin->itemAttachments[5]}));
    // Swap exchanges what the two records hold; the body follows with the two ApplyTo calls.
    ItemAttachment::Swap(from, to);
    from.ApplyTo(microbe);
    to.ApplyTo(microbe);
    ASSERT_EQ(NameAt(2), "Spike");
    ASSERT_EQ(NameAt(5), "Jaws");

    skin->Undo(&microbe);
    Step();
    EXPECT_EQ(NameAt(2), "Jaws");
    EXPECT_EQ(NameAt(5), "Spike");
    EXPECT_EQ(from.color, kRed);
    EXPECT_EQ(to.color, kGreen);
    EXPECT_TRUE(skin->story.empty());
}

TEST_F(SkinUndoOnBody, UndoingAResetRebuildsTheWholeSkin) {
    // Storing the skin in its own story records the whole of it, so one Undo can bring back items
    // and colour together.
    skin->Store(skin);
    for (const auto& attachment : skin->itemAttachments) attachment->item = nullptr;
    skin->SetColor(kGreen, false);
    microbe.InitSkin(skin);
    Step();
    ASSERT_TRUE(microbe.attachedItems.empty());

    // No InitSkin follows, so Undo itself has to put the restored skin on the body it is given.
    skin->Undo(&microbe);
    Step();
    EXPECT_EQ(NameAt(2), "Jaws");
    EXPECT_EQ(NameAt(5), "Spike");
    EXPECT_EQ(microbe.colorSetting->GetColor(), kRed);
}

}  // namespace
