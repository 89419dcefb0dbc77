/*
 * Turns four JSON documents into one CustomisationSpec and then checks that their parts fit
 * together. Reading and checking are separate passes. The readers add their messages to one shared
 * errors list and carry on with defaults, so one bad field does not hide the problems after it.
 * The reference checks need the finished spec, because they hold the registries against the
 * catalogues of items, materials and skills, and the skins against the registries. Skins stay JSON
 * in the spec, so CheckSkin and WornCounts each read them anew for a body with a given number of
 * places.
 */
#include "content/customisation_data.h"

#include <algorithm>
#include <set>

#include "content/asset_reader.h"
#include "customisation/saved_skin.h"
#include "customisation/skin.h"
#include "engine/core/format.h"
#include "microbe/microbe.h"

namespace content {

namespace {

using engine::Json;

constexpr const char* kRegistriesFile = "registries.json";
constexpr const char* kMaterialsFile = "materials.json";
constexpr const char* kSkillsFile = "skills.json";
constexpr const char* kSkinsFile = "skins.json";

// Starts at 1, so neither the 0 that ReadRegistry passes as its fallback nor the -1 that CheckSkin
// takes as nothing worn is a valid registry ID.
constexpr Range kIDRange{1, 1000000};

// One reader serves the three registries, as they share one shape. The key is both the member
// looked up and part of the place named in messages, for example "registries.json: items[2]".
std::vector<RegistryEntrySpec> ReadRegistry(AssetReader& read, const Json& json, const char* key) {
    std::vector<RegistryEntrySpec> entries;
    const Json* list = read.Array(json, key, kRegistriesFile);
    if (!list) return entries;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = engine::Format("{0}: {1}[{2}]", kRegistriesFile, key, i);
        RegistryEntrySpec entry;
        entry.id = read.Count((*list)[i], "id", where, kIDRange, 0);
        entry.name = read.Get<std::string>((*list)[i], "name", where, "");
        entries.push_back(entry);
    }
    return entries;
}

// A document that is refused gives three empty registries. CheckReferences would then report each
// name in the catalogues as having no ID, on top of the error noted here.
RegistriesSpec RegistriesFrom(const Json& json, std::vector<std::string>& errors) {
    RegistriesSpec spec;
    if (!IsDocument(json, kRegistriesFile, errors)) return spec;
    AssetReader read(errors);
    spec.items = ReadRegistry(read, json, "items");
    spec.materials = ReadRegistry(read, json, "materials");
    spec.skills = ReadRegistry(read, json, "skills");
    return spec;
}

std::vector<MaterialSpec> MaterialsFrom(const Json& json, std::vector<std::string>& errors) {
    std::vector<MaterialSpec> materials;
    if (!IsDocument(json, kMaterialsFile, errors)) return materials;
    AssetReader read(errors);
    const Json* list = read.Array(json, "materials", kMaterialsFile);
    if (!list) return materials;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string where = engine::Format("{0}: materials[{1}]", kMaterialsFile, i);
        MaterialSpec material;
        material.name = read.Get<std::string>((*list)[i], "name", where, "");
        material.tint = read.ColorOf((*list)[i], "tint", where);
        materials.push_back(material);
    }
    return materials;
}

// Matching is exact, so "jerk" or an empty name is reported. An unknown name still yields
// Controller, so the skill stays usable by the rest of the reading; the name Controller itself
// reaches the same return without a message.
SkillActivationAction ActivationNamed(AssetReader& read, const std::string& name, const std::string& where) {
    if (name == "Jerk") return SkillActivationAction::Jerk;
    if (name == "Permanent") return SkillActivationAction::Permanent;
    if (name == "LowHP") return SkillActivationAction::LowHP;
    if (name != "Controller")
        read.Error(where, "activation is Controller, Jerk, Permanent or LowHP, not '" + name + "'");
    return SkillActivationAction::Controller;
}

std::vector<SkillSpec> SkillsFrom(const Json& json, std::vector<std::string>& errors) {
    std::vector<SkillSpec> skills;
    if (!IsDocument(json, kSkillsFile, errors)) return skills;
    AssetReader read(errors);
    const Json* list = read.Array(json, "skills", kSkillsFile);
    if (!list) return skills;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = engine::Format("{0}: skills[{1}]", kSkillsFile, i);
        SkillSpec skill;
        skill.name = read.Get<std::string>(entry, "name", where, "");
        // The fallback is the value the fresh spec already holds, which keeps the default times in
        // SkillSpec alone. Changing them there is enough.
        skill.activeTime = read.Get<float>(entry, "activeTime", where, skill.activeTime);
        skill.rechargingTime = read.Get<float>(entry, "rechargingTime", where, skill.rechargingTime);
        skill.activation =
            ActivationNamed(read, read.Get<std::string>(entry, "activation", where, ""), where);
        // A skill without this list keeps no changers and is still added to the catalogue, so its
        // registry entry can be matched.
        if (const Json* changers = read.Array(entry, "changers", where, false))
            ReadChangers(read, *changers, where, skill.changers);
        skills.push_back(skill);
    }
    return skills;
}

// The skins stay JSON here: the saved-skin reader takes them when the stores are made.
std::vector<Json> SkinsIn(AssetReader& read, const Json& list, const std::string& where) {
    // An entry that is not an object is reported and dropped, so the skins after it move up. From
    // an object, a number and an object, two skins remain: the error names [1], and the last
    // object becomes index 1 in the spec. Positions in later messages from CheckReferences count
    // the kept skins.
    std::vector<Json> skins;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].is_object()) {
            skins.push_back(list[i]);
        } else {
            read.Error(engine::Format("{0}[{1}]", where, i), "a skin must be an object");
        }
    }
    return skins;
}

// The two lists are read independently, so a missing player list does not keep the enemy sets from
// being read. Each where string is extended on the way down, giving places such as "skins.json:
// enemySets[2][0]".
SkinSetsSpec SkinsFrom(const Json& json, std::vector<std::string>& errors) {
    SkinSetsSpec spec;
    if (!IsDocument(json, kSkinsFile, errors)) return spec;
    AssetReader read(errors);
    const std::string where = kSkinsFile;
    if (const Json* player = read.Array(json, "player", where))
        spec.player = SkinsIn(read, *player, where + ": player");
    if (const Json* sets = read.Array(json, "enemySets", where)) {
        for (size_t i = 0; i < sets->size(); ++i) {
            const std::string at = engine::Format("{0}: enemySets[{1}]", where, i);
            // The position in enemySets is what ties a set to its level. A set that is not an
            // array is left out, so those behind it move up one place.
            if ((*sets)[i].is_array()) {
                spec.enemySets.push_back(SkinsIn(read, (*sets)[i], at));
            } else {
                read.Error(at, "a skin set must be an array");
            }
        }
    }
    return spec;
}

// The problems of one registry: IDs and names given twice, and names the catalogue lacks
// or holds without an ID.
void CheckRegistry(const std::vector<RegistryEntrySpec>& registry, const std::vector<std::string>& catalogue,
                   const char* kind, std::vector<std::string>& problems) {
    // The first loop goes from registry to catalogue, the second back from catalogue to registry.
    // Take entries 1:A, 1:B and 2:A with a catalogue of A and C. The second entry reports ID 1 as
    // given twice and B as unknown, the third reports A as having two IDs, and the last loop
    // reports C as having no ID.
    std::set<int> ids;
    std::set<std::string> names;
    for (const RegistryEntrySpec& entry : registry) {
        // The insert both records the ID and tells whether it was there before, so the first
        // holder passes and each later one is reported.
        if (!ids.insert(entry.id).second)
            problems.push_back(engine::Format("{0} ID {1} is given twice", kind, entry.id));
        if (!names.insert(entry.name).second)
            problems.push_back(engine::Format("{0} {1} has two IDs", kind, entry.name));
        if (std::find(catalogue.begin(), catalogue.end(), entry.name) == catalogue.end())
            problems.push_back(engine::Format("{0} ID {1} names no {0} '{2}'", kind, entry.id, entry.name));
    }
    for (const std::string& name : catalogue) {
        if (!names.count(name)) problems.push_back(engine::Format("{0} {1} has no ID", kind, name));
    }
}

// Looks at the ID alone. An entry whose name is in no catalogue still counts as registered here;
// CheckRegistry is what reports that case.
bool Registered(const std::vector<RegistryEntrySpec>& registry, int id) {
    return std::any_of(registry.begin(), registry.end(),
                       [id](const RegistryEntrySpec& e) { return e.id == id; });
}

// A template because the item, material and skill specs are unrelated types that share a name
// member. Order and repeated names are kept.
template <class Spec>
std::vector<std::string> NamesOf(const std::vector<Spec>& specs) {
    std::vector<std::string> names;
    for (const Spec& spec : specs) names.push_back(spec.name);
    return names;
}

// The common end of LoadCustomisation and ReadCustomisation. A document that could not be supplied
// leaves its part of the spec at the defaults, and the others are still read.
CustomisationSpec CustomisationFrom(const std::optional<Json>& registries,
                                    const std::optional<Json>& materials, const std::optional<Json>& skills,
                                    const std::optional<Json>& skins, std::vector<std::string>& errors) {
    CustomisationSpec spec;
    if (registries) spec.registries = RegistriesFrom(*registries, errors);
    if (materials) spec.materials = MaterialsFrom(*materials, errors);
    if (skills) spec.skills = SkillsFrom(*skills, errors);
    if (skins) spec.skins = SkinsFrom(*skins, errors);
    return spec;
}

}  // namespace

// The skin has to be read before its IDs can be looked up, so one that does not read yields a
// single problem with the reader's own reason and ends the check. A skin that reads can yield
// several, one for each unknown ID found.
void CheckSkin(const Json& json, const RegistriesSpec& registries, int placeCount, const std::string& who,
               std::vector<std::string>& problems) {
    using namespace Zorv::Microbes::Skins;
    std::string fault;
    std::shared_ptr<Skin> skin =
        ReadSavedSkinJson(json, {placeCount, Zorv::Microbes::Microbe::kActionControlCount}, fault);
    if (!skin) {
        problems.push_back(who + ": " + fault);
        return;
    }
    for (const auto& attachment : skin->itemAttachments) {
        // An itemID of -1 marks a place without an item, so it is passed over instead of being
        // looked up.
        if (attachment->itemID != -1 && !Registered(registries.items, attachment->itemID))
            problems.push_back(engine::Format("{0}: no item has ID {1}", who, attachment->itemID));
    }
    // A skin has one material, and -1 again means none was chosen.
    const int material = skin->materialSetup->materialID;
    if (material != -1 && !Registered(registries.materials, material))
        problems.push_back(engine::Format("{0}: no material has ID {1}", who, material));
    // Skill setups have no exemption for -1: a setup that is present must hold a registered ID.
    for (const auto& setup : skin->skillSetups) {
        if (!Registered(registries.skills, setup->skillID))
            problems.push_back(engine::Format("{0}: no skill has ID {1}", who, setup->skillID));
    }
}

CustomisationSpec LoadCustomisation(std::vector<std::string>& errors) {
    // Reading into locals fixes the order of the messages: file errors for registries, materials,
    // skills and skins come first, then the field errors. C++ does not fix the order in which
    // function arguments are evaluated.
    auto registries = ReadAssetFile(kRegistriesFile, errors);
    auto materials = ReadAssetFile(kMaterialsFile, errors);
    auto skills = ReadAssetFile(kSkillsFile, errors);
    auto skins = ReadAssetFile(kSkinsFile, errors);
    return CustomisationFrom(registries, materials, skills, skins, errors);
}

CustomisationSpec ReadCustomisation(std::string_view registries, std::string_view materials,
                                    std::string_view skills, std::string_view skins,
                                    std::vector<std::string>& errors) {
    return CustomisationFrom(ParseAssetText(registries, kRegistriesFile, errors),
                             ParseAssetText(materials, kMaterialsFile, errors),
                             ParseAssetText(skills, kSkillsFile, errors),
                             ParseAssetText(skins, kSkinsFile, errors), errors);
}

// Counts within one slot first, then keeps the larger count per item across slots. If one slot
// wears A twice and B once, and another wears A once and B three times, the result is A 2 and B 3,
// not the sums 3 and 4. Only one slot's needs are covered at a time.
std::vector<std::pair<std::string, int>> WornCounts(const CustomisationSpec& spec, const PlaySpec& play) {
    using namespace Zorv::Microbes::Skins;
    std::vector<std::pair<std::string, int>> worn;
    for (const Json& json : spec.skins.player) {
        std::string fault;
        // The reason for a failure is dropped here, since CheckReferences reads the same slots
        // with the same place count and reports it.
        const std::shared_ptr<Skin> skin = ReadSavedSkinJson(
            json, {play.player.sideBones, Zorv::Microbes::Microbe::kActionControlCount}, fault);
        if (!skin) continue;
        std::vector<std::pair<std::string, int>> slot;
        for (const auto& attachment : skin->itemAttachments) {
            auto entry = std::find_if(spec.registries.items.begin(), spec.registries.items.end(),
                                      [&](const RegistryEntrySpec& e) { return e.id == attachment->itemID; });
            // This must stand before entry->name is used, because entry may be the end of the
            // registry.
            if (attachment->itemID == -1 || entry == spec.registries.items.end()) continue;
            auto counted =
                std::find_if(slot.begin(), slot.end(), [&](const auto& c) { return c.first == entry->name; });
            if (counted == slot.end()) {
                slot.emplace_back(entry->name, 1);
            } else {
                ++counted->second;
            }
        }
        for (const auto& counted : slot) {
            auto most = std::find_if(worn.begin(), worn.end(),
                                     [&](const auto& w) { return w.first == counted.first; });
            if (most == worn.end()) {
                worn.push_back(counted);
            } else {
                most->second = std::max(most->second, counted.second);
            }
        }
    }
    return worn;
}

// The item catalogue comes from the caller, while materials and skills come from the spec itself.
// Skins are checked against the body that wears them, so a skin may read for the player's number
// of places and fail for the enemy's.
std::vector<std::string> CheckReferences(const CustomisationSpec& spec, const PlaySpec& play,
                                         const std::vector<ItemSpec>& items) {
    std::vector<std::string> problems;
    CheckRegistry(spec.registries.items, NamesOf(items), "item", problems);
    CheckRegistry(spec.registries.materials, NamesOf(spec.materials), "material", problems);
    CheckRegistry(spec.registries.skills, NamesOf(spec.skills), "skill", problems);
    for (size_t i = 0; i < spec.skins.player.size(); ++i)
        CheckSkin(spec.skins.player[i], spec.registries, play.player.sideBones,
                  engine::Format("{0}: player[{1}]", kSkinsFile, i), problems);
    for (size_t s = 0; s < spec.skins.enemySets.size(); ++s) {
        for (size_t i = 0; i < spec.skins.enemySets[s].size(); ++i)
            CheckSkin(spec.skins.enemySets[s][i], spec.registries, play.enemy.sideBones,
                      engine::Format("{0}: enemySets[{1}][{2}]", kSkinsFile, s, i), problems);
        // The loop above says nothing about an empty set, so it is reported separately. This also
        // catches a set whose entries were all dropped while reading.
        if (spec.skins.enemySets[s].empty())
            problems.push_back(engine::Format("{0}: enemySets[{1}] holds no skin", kSkinsFile, s));
    }
    if (spec.skins.player.empty())
        problems.push_back(std::string(kSkinsFile) + ": the player has no skin slot");
    return problems;
}

}  // namespace content
