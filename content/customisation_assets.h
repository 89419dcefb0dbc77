#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/customisation_data.h"
#include "content/play_data.h"
#include "content/talent_data.h"

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Microbes::Skins {
class SkinEditor;
}

namespace content {

// Where the customisation assets are registered. The registries hold the IDs of
// assets/registries.json; the player's store keeps its slots under "PlayerSkins/…".
inline constexpr const char* kItemRegistryPath = "Registries/Items";
inline constexpr const char* kMaterialRegistryPath = "Registries/Materials";
inline constexpr const char* kSkillRegistryPath = "Registries/Skills";
inline constexpr const char* kPlayerSkinsPath = "Skins/PlayerSkins";
inline constexpr const char* kEnemySkinsPath = "Skins/EnemySkins";

std::string ItemDataPath(const std::string& item);
std::string MaterialPath(const std::string& material);
std::string SkillPath(const std::string& skill);
std::string TalentPath(const std::string& tag);
// The phrase names of the items (the shop's), skills and talents in the phrase tables.
std::string ItemPhrase(const std::string& item);
std::string SkillPhrase(const std::string& skill);
std::string TalentPhrase(const std::string& tag);
// The enemies' skin set for a level.
std::string EnemySkinSetPath(size_t level);

// Registers the item data of every item, the materials, the skills, the three registries,
// the player's skin store (persistent, its default slots from assets/skins.json, its DNA
// budget from the level manager at levelsPath), the enemies' skin sets and their collection
// by level, the talents and the talent tree that the level manager grants points to.
void RegisterCustomisationAssets(const CustomisationSpec& spec, const TalentsSpec& talents,
                                 const PlaySpec& play, const std::vector<ItemSpec>& items,
                                 const char* levelsPath);
// A skin store of skins in their saved form, read by the saved-skin reader for a body of
// placeCount places and resolved through the registries; a skin that does not read is left out.
std::unique_ptr<Zorv::Microbes::Skins::SkinEditor> MakeSkinStore(const std::vector<engine::Json>& defaults,
                                                                 int placeCount);
// A skill action per skill, changing the microbe while the skill is active; and the talent
// tree that the microbe's level manager grants points to (set the manager first): bought step
// by step by the player, spent at random on its level by an enemy.
void AddTalentsAndSkills(Zorv::Microbes::Microbe& microbe, const std::vector<SkillSpec>& skills,
                         bool talentsByRandom);

}  // namespace content
