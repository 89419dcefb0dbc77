#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/customisation_data.h"
#include "customisation/talent_tree.h"
#include "microbe/microbe_parameter.h"

namespace content {

struct TaggedChangerSpec {
    std::vector<std::string> tags;
    float value = 0.0f;
};

struct TalentSkillSpec {
    std::string skill;
    Zorv::Microbes::Talents::TalentSkillMode mode = Zorv::Microbes::Talents::TalentSkillMode::Apply;
};

struct TalentStepSpec {
    std::vector<std::pair<MicrobeParameter, float>> changers;
    std::vector<TaggedChangerSpec> taggedChangers;
    std::vector<TalentSkillSpec> skills;
};

// One talent of assets/talents.json; its steps are bought under tag + "/Points".
struct TalentSpec {
    std::string tag;
    int cost = 1;
    std::vector<TalentStepSpec> steps;
    std::vector<std::string> children;  // tags
};

// The talents and the four lists of the tree, by tag.
struct TalentsSpec {
    std::vector<TalentSpec> talents;
    std::vector<std::string> attack;
    std::vector<std::string> moving;
    std::vector<std::string> survive;
    std::vector<std::string> achieve;

    const TalentSpec* Talent(const std::string& tag) const;
};

// Reads assets/talents.json; what is missing, mistyped or out of range is listed in errors,
// one line each. No document makes it throw.
TalentsSpec LoadTalents(std::vector<std::string>& errors);
TalentsSpec ReadTalents(std::string_view text, std::vector<std::string>& errors);
// Tags given twice or that name no talent, talents without steps, and skills that no skill
// data is named for.
std::vector<std::string> CheckReferences(const TalentsSpec& talents, const std::vector<SkillSpec>& skills);

}  // namespace content
