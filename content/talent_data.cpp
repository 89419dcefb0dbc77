/*
 * Turns the talents document into a TalentsSpec and checks the tags and skill names in it. Loading
 * from the asset file and reading from given text both parse to JSON and then share TalentsFrom,
 * which walks the talents, their steps and the lists inside a step. One AssetReader is passed down
 * the walk and gathers problems in the caller's errors, so reading goes on after a bad value.
 * CheckReferences is a separate pass, since it needs the finished talents and the skills as well.
 */
#include "content/talent_data.h"

#include <algorithm>
#include <set>

#include "content/asset_reader.h"
#include "engine/core/format.h"

namespace content {

namespace {

using engine::Json;
using Zorv::Microbes::Talents::TalentSkillMode;

constexpr const char* kTalentsFile = "talents.json";
constexpr Range kCostRange{0, 1000};

// Names the place for messages by extending the caller's, as in "talents.json:
// talents[2].steps[0].taggedChangers[1]".
std::vector<TaggedChangerSpec> ReadTaggedChangers(AssetReader& read, const Json& list,
                                                  const std::string& where) {
    std::vector<TaggedChangerSpec> changers;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = engine::Format("{0}.taggedChangers[{1}]", where, i);
        TaggedChangerSpec changer;
        changer.tags = read.Strings(list[i], "tags", at);
        changer.value = read.Get<float>(list[i], "value", at, 0.0f);
        changers.push_back(changer);
    }
    return changers;
}

std::vector<TalentSkillSpec> ReadSkills(AssetReader& read, const Json& list, const std::string& where) {
    std::vector<TalentSkillSpec> skills;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = engine::Format("{0}.skills[{1}]", where, i);
        TalentSkillSpec skill;
        skill.skill = read.Get<std::string>(list[i], "skill", at, "");
        const std::string mode = read.Get<std::string>(list[i], "mode", at, "Apply");
        // Another word is reported and then read as Apply, since just an exact "Provide" selects
        // the other mode.
        if (mode != "Apply" && mode != "Provide")
            read.Error(at, "mode is Apply or Provide, not '" + mode + "'");
        skill.mode = mode == "Provide" ? TalentSkillMode::Provide : TalentSkillMode::Apply;
        skills.push_back(skill);
    }
    return skills;
}

// The three lists are optional: one that is absent leaves its field empty, and a step with none of
// them is still kept.
TalentStepSpec ReadStep(AssetReader& read, const Json& json, const std::string& where) {
    TalentStepSpec step;
    if (const Json* changers = read.Array(json, "changers", where, false))
        ReadChangers(read, *changers, where, step.changers);
    if (const Json* tagged = read.Array(json, "taggedChangers", where, false))
        step.taggedChangers = ReadTaggedChangers(read, *tagged, where);
    if (const Json* skills = read.Array(json, "skills", where, false))
        step.skills = ReadSkills(read, *skills, where);
    return step;
}

TalentSpec ReadTalent(AssetReader& read, const Json& json, const std::string& where) {
    TalentSpec talent;
    talent.tag = read.Get<std::string>(json, "tag", where, "");
    talent.cost = read.Count(json, "cost", where, kCostRange, talent.cost);
    if (const Json* steps = read.Array(json, "steps", where)) {
        for (size_t i = 0; i < steps->size(); ++i)
            talent.steps.push_back(ReadStep(read, (*steps)[i], engine::Format("{0}.steps[{1}]", where, i)));
    }
    // Looked up first so that a talent that leads to no others can leave the key out.
    if (AssetReader::Find(json, "children")) talent.children = read.Strings(json, "children", where);
    return talent;
}

TalentsSpec TalentsFrom(const Json& json, std::vector<std::string>& errors) {
    TalentsSpec spec;
    // Without a usable document the result is a spec with no talents and empty lists.
    if (!IsDocument(json, kTalentsFile, errors)) return spec;
    AssetReader read(errors);
    if (const Json* talents = read.Array(json, "talents", kTalentsFile)) {
        for (size_t i = 0; i < talents->size(); ++i)
            spec.talents.push_back(
                ReadTalent(read, (*talents)[i], engine::Format("{0}: talents[{1}]", kTalentsFile, i)));
    }
    spec.attack = read.Strings(json, "attack", kTalentsFile);
    spec.moving = read.Strings(json, "moving", kTalentsFile);
    spec.survive = read.Strings(json, "survive", kTalentsFile);
    spec.achieve = read.Strings(json, "achieve", kTalentsFile);
    return spec;
}

}  // namespace

// Searches from the front, so of talents sharing a tag the first is found. The pointer leads into
// this spec's own vector: it must not be used once the spec is gone or its talents have been added
// to or removed.
const TalentSpec* TalentsSpec::Talent(const std::string& tag) const {
    auto found =
        std::find_if(talents.begin(), talents.end(), [&tag](const TalentSpec& t) { return t.tag == tag; });
    return found == talents.end() ? nullptr : &*found;
}

TalentsSpec LoadTalents(std::vector<std::string>& errors) {
    auto json = ReadAssetFile(kTalentsFile, errors);
    return json ? TalentsFrom(*json, errors) : TalentsSpec{};
}

TalentsSpec ReadTalents(std::string_view text, std::vector<std::string>& errors) {
    auto json = ParseAssetText(text, kTalentsFile, errors);
    return json ? TalentsFrom(*json, errors) : TalentsSpec{};
}

std::vector<std::string> CheckReferences(const TalentsSpec& talents, const std::vector<SkillSpec>& skills) {
    std::vector<std::string> problems;
    auto known = [&](const std::string& tag, const std::string& who) {
        if (!talents.Talent(tag)) problems.push_back(who + ": no talent '" + tag + "'");
    };
    std::set<std::string> tags;
    for (const TalentSpec& talent : talents.talents) {
        const std::string who = "talent " + talent.tag;
        // A tag that is already in the set is not inserted, and second is then false: a tag given
        // three times is reported twice.
        if (!tags.insert(talent.tag).second) problems.push_back(who + " is listed twice");
        if (talent.steps.empty()) problems.push_back(who + " has no steps");
        for (const std::string& child : talent.children) known(child, who);
        for (const TalentStepSpec& step : talent.steps) {
            for (const TalentSkillSpec& skill : step.skills) {
                // Skill names are compared exactly, and a skill missing in two steps is reported
                // for each of them.
                const bool found = std::any_of(skills.begin(), skills.end(),
                                               [&](const SkillSpec& s) { return s.name == skill.skill; });
                if (!found) problems.push_back(who + ": no skill '" + skill.skill + "'");
            }
        }
    }
    // The pairs hold pointers, so the lists are not copied, and the label ends up in the message,
    // as in "talents.json: attack: no talent 'x'".
    for (const auto& [list, name] :
         {std::pair{&talents.attack, "attack"}, std::pair{&talents.moving, "moving"},
          std::pair{&talents.survive, "survive"}, std::pair{&talents.achieve, "achieve"}}) {
        for (const std::string& tag : *list) known(tag, std::string(kTalentsFile) + ": " + name);
    }
    return problems;
}

}  // namespace content
