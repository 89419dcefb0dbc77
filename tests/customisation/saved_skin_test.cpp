/*
 * Checks the JSON form of a saved skin in both directions. Reading fills in defaults for missing
 * members, drops asset references in favour of IDs, and refuses the whole text with a fault naming
 * the offending member. Writing puts references out as null, keeps floats exact in short form, and
 * refuses a skin that holds a NaN or an infinity. Two small helpers wrap the reader and the
 * writer, so the tests deal only in text, skins and fault strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "customisation/item_attachment.h"
#include "customisation/saved_skin.h"
#include "customisation/skin.h"
#include "customisation/skin_setups.h"
#include "engine/core/math.h"

namespace {

using namespace Zorv::Microbes::Skins;

// Eight body places and four action slots: a bone ID may be 0 to 7 and an action control ID 0 to
// 3.
constexpr SavedSkinBounds kBounds{8, 4};

std::shared_ptr<Skin> Read(const std::string& text, std::string& fault) {
    return ReadSavedSkin(text, kBounds, fault);
}

// A failed write marks the test as failed but does not stop it: the caller goes on with an empty
// text, so its own searches fail as well.
std::string Write(const Skin& skin) {
    std::string fault;
    auto text = WriteSavedSkin(skin, fault);
    EXPECT_TRUE(text.has_value()) << fault;
    return text.value_or("");
}

TEST(SavedSkin, AMissingMemberTakesItsDefault) {
    std::string fault;
    // Each entry gives only its position, so the item and skill IDs have to come from the
    // defaults. Those are -1, not 0.
    auto skin =
        Read(R"({"itemAttachments": [{"boneID": 3}], "skillSetups": [{"actionControlID": 1}]})", fault);
    ASSERT_NE(skin, nullptr) << fault;
    EXPECT_EQ(skin->colorSetup->color, engine::Color::white());
    EXPECT_EQ(skin->materialSetup->materialID, -1);
    ASSERT_EQ(skin->itemAttachments.size(), 1u);
    EXPECT_EQ(skin->itemAttachments[0]->itemID, -1) << "no item";
    EXPECT_EQ(skin->itemAttachments[0]->boneID, 3);
    EXPECT_EQ(skin->itemAttachments[0]->color, engine::Color::white());
    EXPECT_TRUE(skin->shape->boneSetups.empty()) << "the body keeps its own outline";
    ASSERT_EQ(skin->skillSetups.size(), 1u);
    EXPECT_EQ(skin->skillSetups[0]->skillID, -1);

    // An object without members is a valid skin, unlike the empty text, which is refused as not
    // being JSON.
    auto empty = Read("{}", fault);
    ASSERT_NE(empty, nullptr) << fault;
    EXPECT_TRUE(empty->itemAttachments.empty());
    EXPECT_TRUE(empty->skillSetups.empty());
}

TEST(SavedSkin, ReferencesAreIgnoredOnReadAndWrittenAsNull) {
    std::string fault;
    // The references come in three shapes, an object, a string and a number. None of them is a
    // fault, because their content is not used; the IDs beside them are kept.
    auto skin = Read(R"({"materialSetup": {"material": {"instanceID": 7}, "materialID": 2},
                         "itemAttachments": [{"item": "Jaws", "itemID": 1, "boneID": 0}],
                         "skillSetups": [{"skillData": 12, "skillID": 3, "actionControlID": 0}]})",
                     fault);
    ASSERT_NE(skin, nullptr) << fault;
    EXPECT_EQ(skin->materialSetup->material, nullptr);
    EXPECT_EQ(skin->itemAttachments[0]->item, nullptr);
    EXPECT_EQ(skin->skillSetups[0]->skillData.Get(), nullptr);
    const std::string text = Write(*skin);
    EXPECT_NE(text.find(R"("material":null,"materialID":2)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("item":null,"itemID":1)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("skillData":null,"skillID":3)"), std::string::npos) << text;
}

TEST(SavedSkin, NumbersAreWrittenAsTheShortestTextOfTheirFloat) {
    Skin skin;
    // Widened to double, 0.35f would print as 0.3499999940395355, so the writer has to work from
    // the float. One third needs eight digits, 0.33333334, to read back as the same float, and a
    // whole value keeps its ".0".
    skin.colorSetup = std::make_shared<ColorSetup>(engine::Color{0.35f, 0.1f, 1.0f / 3.0f, 1.0f});
    const std::string text = Write(skin);
    EXPECT_NE(text.find(R"({"r":0.35,"g":0.1,"b":0.33333334,"a":1.0})"), std::string::npos) << text;
    std::string fault;
    auto back = Read(text, fault);
    ASSERT_NE(back, nullptr) << fault;
    EXPECT_EQ(back->colorSetup->color, skin.colorSetup->color) << "the float reads back exactly";
}

TEST(SavedSkin, ASkinWithANumberThatIsNotFiniteIsNotWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Skin colored;
    colored.colorSetup = std::make_shared<ColorSetup>(engine::Color{nan, 0, 0, 1});
    Skin bent;
    bent.shape = std::make_shared<Shape>();
    // The first bone is finite and the second is not, so the fault must carry index 1 and not just
    // the name of the list.
    bent.shape->boneSetups = {BoneSetup({0, 0, 0}, {}), BoneSetup({inf, 0, 0}, {})};
    // Both pairs deduce to the same type, a skin pointer and a C string, which a braced list in a
    // range loop requires.
    for (const auto& [skin, where] :
         {std::pair{&colored, "colorSetup.color.r"}, std::pair{&bent, "shape.boneSetups[1].offset.x"}}) {
        std::string fault;
        EXPECT_FALSE(WriteSavedSkin(*skin, fault).has_value()) << where;
        EXPECT_NE(fault.find(where), std::string::npos) << fault;
        EXPECT_NE(fault.find("not a finite number"), std::string::npos) << fault;
    }
}

// One refused text; the name becomes the suffix of the test's name, so it must be unique and made
// of letters and digits.
struct BrokenSave {
    const char* name;
    const char* text;
    const char* fault;  // a fragment of the fault
};

class BrokenSaves : public ::testing::TestWithParam<BrokenSave> {};

// A null result means that no partly filled skin gets out, even where only one member is wrong.
TEST_P(BrokenSaves, AreRefusedWholeWithTheirFault) {
    std::string fault;
    EXPECT_EQ(Read(GetParam().text, fault), nullptr);
    EXPECT_NE(fault.find(GetParam().fault), std::string::npos) << fault;
}

// The number rows fail at different limits. 1e999 is past the doubles, so parsing itself fails;
// 1e39 fits a double but not a float, whose largest value is about 3.4e38; 3000000000 is whole but
// above the int limit of 2147483647. In the row with place 3 given twice, the first entry names no
// item and still takes the place, so the fault falls on entry 1.
INSTANTIATE_TEST_SUITE_P(
    SavedSkin, BrokenSaves,
    ::testing::Values(
        BrokenSave{"Empty", "", "not JSON"}, BrokenSave{"Unclosed", "{", "not JSON"},
        BrokenSave{"NotAnObject", "[1, 2]", "not a JSON object"},
        BrokenSave{"PartOfAnotherType", R"({"colorSetup": 5})", "colorSetup must be an object"},
        BrokenSave{"ColourAsText", R"({"colorSetup": {"color": {"r": "red"}}})",
                   "colorSetup.color.r must be a number"},
        BrokenSave{"ListAsObject", R"({"itemAttachments": {}})", "itemAttachments must be an array"},
        BrokenSave{"EntryAsNumber", R"({"skillSetups": [3]})", "skillSetups[0] must be an object"},
        BrokenSave{"FractionalID", R"({"itemAttachments": [{"itemID": 1.5, "boneID": 0}]})",
                   "itemAttachments[0].itemID is 1.5, not a whole number"},
        BrokenSave{"IDPastTheIntRange", R"({"materialSetup": {"materialID": 3000000000}})",
                   "materialSetup.materialID is 3000000000, out of range"},
        BrokenSave{"NumberPastTheDoubles", R"({"colorSetup": {"color": {"r": 1e999}}})", "not JSON"},
        BrokenSave{"NumberPastTheFloats", R"({"shape": {"boneSetups": [{"offset": {"x": 1e39}}]}})",
                   "shape.boneSetups[0].offset.x is 1e+39, not a finite number"},
        BrokenSave{"BoneIDPastThePlaces", R"({"itemAttachments": [{"itemID": 1, "boneID": 99}]})",
                   "itemAttachments[0].boneID is 99; the body has places 0 to 7"},
        BrokenSave{"NegativeBoneID", R"({"itemAttachments": [{"itemID": 1, "boneID": -1}]})",
                   "itemAttachments[0].boneID is -1"},
        BrokenSave{"PlaceGivenTwice", R"({"itemAttachments": [{"boneID": 3}, {"itemID": 2, "boneID": 3}]})",
                   "itemAttachments[1].boneID gives place 3 a second time"},
        BrokenSave{"ActionSlotPastTheSlots", R"({"skillSetups": [{"skillID": 1, "actionControlID": 4}]})",
                   "skillSetups[0].actionControlID is 4; the action slots are 0 to 3"}),
    [](const ::testing::TestParamInfo<BrokenSave>& saved) { return std::string(saved.param.name); });

}  // namespace
