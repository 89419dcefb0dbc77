#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/play_data.h"
#include "engine/core/math.h"
#include "engine/json/json.h"
#include "microbe/microbe_parameter.h"
#include "microbe/skill.h"

namespace content {

// A durable registry key and the asset it stands for, by name.
struct RegistryEntrySpec {
    int id = 0;
    std::string name;
};

// assets/registries.json: the IDs that saved skins hold for items, materials and skills.
// An ID once given is never renumbered nor given to another asset.
struct RegistriesSpec {
    std::vector<RegistryEntrySpec> items;
    std::vector<RegistryEntrySpec> materials;
    std::vector<RegistryEntrySpec> skills;
};

// A body material of assets/materials.json: a tint over the body's colour.
struct MaterialSpec {
    std::string name;
    engine::Color tint = engine::Color::white();
};

// A skill of assets/skills.json and what it changes on its microbe while it is active.
struct SkillSpec {
    std::string name;
    float activeTime = 5.0f;
    float rechargingTime = 10.0f;
    SkillActivationAction activation = SkillActivationAction::Controller;
    std::vector<std::pair<MicrobeParameter, float>> changers;
};

// assets/skins.json: the default skins in their saved form, read by the saved-skin reader
// when the skin stores are made. The player's slots, and the enemies' sets by level.
struct SkinSetsSpec {
    std::vector<engine::Json> player;
    std::vector<std::vector<engine::Json>> enemySets;
};

struct CustomisationSpec {
    RegistriesSpec registries;
    std::vector<MaterialSpec> materials;
    std::vector<SkillSpec> skills;
    SkinSetsSpec skins;
};

// Reads the four files under the assets folder; what is missing, mistyped or out of range
// is listed in errors, one line each naming its file and path. No document makes it throw.
CustomisationSpec LoadCustomisation(std::vector<std::string>& errors);
// The same from the files' texts.
CustomisationSpec ReadCustomisation(std::string_view registries, std::string_view materials,
                                    std::string_view skills, std::string_view skins,
                                    std::vector<std::string>& errors);
// For every item the player's default slots wear, by item name in the order they first
// appear, the most places any one slot gives it: the used count the skin store pushes into
// the item's product on a first start. Slots that do not read, and IDs that name no item,
// count nothing.
std::vector<std::pair<std::string, int>> WornCounts(const CustomisationSpec& spec, const PlaySpec& play);
// The problems of one skin in its saved form worn on a body of placeCount places: one that
// does not read, and IDs that nothing is registered under; each names who wears it.
void CheckSkin(const engine::Json& json, const RegistriesSpec& registries, int placeCount,
               const std::string& who, std::vector<std::string>& problems);
// What the registries and the default skins refer to and cannot find: IDs given twice,
// items, materials and skills without an ID or an ID without one, default skins that do
// not read for the bodies that wear them or hold an ID that nothing is registered under.
std::vector<std::string> CheckReferences(const CustomisationSpec& spec, const PlaySpec& play,
                                         const std::vector<ItemSpec>& items);

}  // namespace content
