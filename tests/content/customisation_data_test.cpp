/*
 * Checks that the shipped customisation and talent data hold together and that mistakes in such
 * data are named. Problems come from two stages: reading a text reports faults within it, and
 * CheckReferences reports names and IDs that lead to nothing. The fixture loads the shipped data
 * in its constructor. The tests on broken text read their own JSON, check it against that shipped
 * data and search the joined problems of both stages for fragments.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/customisation_data.h"
#include "content/play_data.h"
#include "content/talent_data.h"
#include "tests/support/headless.h"

namespace {

// The gtest printer turns the list into one text, which serves both as a failure message and as
// the text to search for a fragment.
std::string Joined(const std::vector<std::string>& lines) {
    return ::testing::PrintToString(lines);
}

// Drops the order of the registry, so moving an entry is fine while changing its ID is not. If a
// name came twice, the last ID would stay.
std::map<std::string, int> IDsOf(const std::vector<content::RegistryEntrySpec>& registry) {
    std::map<std::string, int> ids;
    for (const content::RegistryEntrySpec& entry : registry) ids[entry.name] = entry.id;
    return ids;
}

// Reading the shipped files checks the sprites, which logs what it cannot find.
class CustomisationData : public testsupport::HeadlessTest {
protected:
    // The loaders add to one error list. The ASSERT macros cannot be used in a constructor, so the
    // tests on shipped data check the list themselves.
    CustomisationData() {
        spec = content::LoadCustomisation(errors);
        items = content::LoadItems(errors);
        play = content::LoadPlay(errors);
    }

    std::vector<std::string> errors;
    content::CustomisationSpec spec;
    std::vector<content::ItemSpec> items;
    content::PlaySpec play;
};

// Saved skins hold these IDs: an ID once shipped keeps naming the same asset.
TEST_F(CustomisationData, TheRegistryIDsAreThoseTheSavedSkinsHold) {
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    // This local hides the fixture's list of item specs. The maps are compared whole, so a new
    // asset needs its name and ID added here as well.
    const std::map<std::string, int> items{{"Jaws", 1},  {"Spike", 2}, {"Fin", 3},   {"Sting", 4},
                                           {"Shell", 5}, {"Hook", 6},  {"Needle", 7}};
    EXPECT_EQ(IDsOf(spec.registries.items), items);
    EXPECT_EQ(IDsOf(spec.registries.materials),
              (std::map<std::string, int>{{"Jelly", 1}, {"Glass", 2}, {"Slime", 3}}));
    EXPECT_EQ(IDsOf(spec.registries.skills),
              (std::map<std::string, int>{{"Dash", 1}, {"Harden", 2}, {"Frenzy", 3}}));
}

TEST_F(CustomisationData, TheShippedSkinsReadForTheirBodiesAndEveryIDResolves) {
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_EQ(spec.skins.player.size(), 3u);
    EXPECT_GE(spec.skins.enemySets.size(), 3u);
    const std::vector<std::string> problems = content::CheckReferences(spec, play, items);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct BadCustomisation {
    const char* name;
    // Null in registries or skins stands for the valid text below, so a row spells out just the
    // part it breaks.
    const char* registries;
    const char* skins;
    const char* problem;  // a fragment of one reported line
};

class BadCustomisations : public CustomisationData, public ::testing::WithParamInterface<BadCustomisation> {};

// Uses the names of the shipped items, because references are checked against the fixture's items;
// a row about skins then raises no problem from its registries.
constexpr const char* kRegistries =
    R"({"items": [{"id": 1, "name": "Jaws"}, {"id": 2, "name": "Spike"}, {"id": 3, "name": "Fin"},
                  {"id": 4, "name": "Sting"}, {"id": 5, "name": "Shell"}, {"id": 6, "name": "Hook"},
                  {"id": 7, "name": "Needle"}],
        "materials": [{"id": 1, "name": "Jelly"}, {"id": 2, "name": "Glass"}, {"id": 3, "name": "Slime"}],
        "skills": [{"id": 1, "name": "Dash"}, {"id": 2, "name": "Harden"}, {"id": 3, "name": "Frenzy"}]})";
constexpr const char* kMaterials =
    R"({"materials": [{"name": "Jelly", "tint": [1, 1, 1, 1]}, {"name": "Glass", "tint": [1, 1, 1, 1]},
                      {"name": "Slime", "tint": [1, 1, 1, 1]}]})";
constexpr const char* kSkills =
    R"({"skills": [{"name": "Dash", "activation": "Controller"}, {"name": "Harden", "activation": "Controller"},
                   {"name": "Frenzy", "activation": "Permanent"}]})";
// The least that is accepted: one player slot, and one enemy set with one skin, both left at their
// defaults.
constexpr const char* kSkins = R"({"player": [{}], "enemySets": [[{}]]})";

TEST_P(BadCustomisations, AreReportedWithWhatIsWrong) {
    std::vector<std::string> read;
    const content::CustomisationSpec bad =
        content::ReadCustomisation(GetParam().registries ? GetParam().registries : kRegistries, kMaterials,
                                   kSkills, GetParam().skins ? GetParam().skins : kSkins, read);
    std::vector<std::string> all = read;
    // The second stage runs on whatever was read, even when reading found problems. A row may
    // raise other problems too: with an empty item list, Jaws is just one of the items without an
    // ID.
    for (const std::string& problem : content::CheckReferences(bad, play, items)) all.push_back(problem);
    EXPECT_NE(Joined(all).find(GetParam().problem), std::string::npos) << Joined(all);
}

// The numbers lie outside what exists: bone 12 is one past the last place, 11, and item 40 and
// skill 8 are past the highest IDs, 7 and 3.
INSTANTIATE_TEST_SUITE_P(
    CustomisationData, BadCustomisations,
    ::testing::Values(
        BadCustomisation{"AnIDGivenTwice",
                         R"({"items": [{"id": 1, "name": "Jaws"}, {"id": 1, "name": "Spike"}],
                             "materials": [], "skills": []})",
                         nullptr, "item ID 1 is given twice"},
        BadCustomisation{"AnItemWithoutAnID", R"({"items": [], "materials": [], "skills": []})", nullptr,
                         "item Jaws has no ID"},
        BadCustomisation{"AnIDOfNothing",
                         R"({"items": [{"id": 9, "name": "Wing"}], "materials": [], "skills": []})", nullptr,
                         "item ID 9 names no item 'Wing'"},
        BadCustomisation{"AnIDBelowOne",
                         R"({"items": [{"id": 0, "name": "Jaws"}], "materials": [], "skills": []})", nullptr,
                         "registries.json: items[0]"},
        BadCustomisation{
            "ADefaultSkinOffTheBody", nullptr,
            R"({"player": [{"itemAttachments": [{"itemID": 1, "boneID": 12}]}], "enemySets": [[{}]]})",
            "skins.json: player[0]: itemAttachments[0].boneID is 12; the body has places 0 to 11"},
        BadCustomisation{
            "ADefaultSkinOfAnUnknownItem", nullptr,
            R"({"player": [{"itemAttachments": [{"itemID": 40, "boneID": 1}]}], "enemySets": [[{}]]})",
            "skins.json: player[0]: no item has ID 40"},
        BadCustomisation{"ADefaultSkinOfAnUnknownSkill", nullptr,
                         R"({"player": [{"skillSetups": [{"skillID": 8, "actionControlID": 0}]}],
                             "enemySets": [[{}]]})",
                         "skins.json: player[0]: no skill has ID 8"},
        BadCustomisation{"AnEmptyEnemySet", nullptr, R"({"player": [{}], "enemySets": [[]]})",
                         "skins.json: enemySets[0] holds no skin"},
        BadCustomisation{"NoPlayerSlot", nullptr, R"({"player": [], "enemySets": [[{}]]})",
                         "skins.json: the player has no skin slot"}),
    [](const ::testing::TestParamInfo<BadCustomisation>& bad) { return std::string(bad.param.name); });

// Adds nothing to the fixture; it gives the talent tests a suite name of their own on the same
// loaded data.
class TalentData : public CustomisationData {};

TEST_F(TalentData, TheShippedTreeHasThreeBranchesOfTalentsWithSteps) {
    // Adds to the list the constructor began, so the next check covers the customisation, item and
    // play data as well.
    const content::TalentsSpec talents = content::LoadTalents(errors);
    ASSERT_TRUE(errors.empty()) << Joined(errors);
    EXPECT_FALSE(talents.attack.empty());
    EXPECT_FALSE(talents.moving.empty());
    EXPECT_FALSE(talents.survive.empty());
    const std::vector<std::string> problems = content::CheckReferences(talents, spec.skills);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(TalentData, TalentsThatReferToNothingAreReported) {
    std::vector<std::string> read;
    // The mistakes share one text, so a fault in one talent must not keep the next from being
    // reported: 'A' comes twice, 'B' has no steps and 'C' has an unknown mode.
    const content::TalentsSpec talents = content::ReadTalents(
        R"({"talents": [{"tag": "A", "cost": 1, "children": ["Nobody"],
                         "steps": [{"skills": [{"skill": "Fly", "mode": "Provide"}]}]},
                        {"tag": "A", "cost": 1, "steps": [{}]},
                        {"tag": "B", "cost": 1, "steps": []},
                        {"tag": "C", "cost": 1, "steps": [{"skills": [{"skill": "Dash", "mode": "Sometimes"}]}]}],
            "attack": ["A"], "moving": ["Ghost"], "survive": [], "achieve": []})",
        read);
    std::vector<std::string> all = read;
    for (const std::string& problem : content::CheckReferences(talents, spec.skills)) all.push_back(problem);
    const std::string text = Joined(all);
    // Presence alone is tested, so further problems or another order do not fail here.
    for (const char* problem :
         {"talent A: no talent 'Nobody'", "talent A: no skill 'Fly'", "talent A is listed twice",
          "talent B has no steps", "mode is Apply or Provide, not 'Sometimes'",
          "talents.json: moving: no talent 'Ghost'"})
        EXPECT_NE(text.find(problem), std::string::npos) << problem << " in " << text;
}

}  // namespace
