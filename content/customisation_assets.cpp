/*
 * Registers the assets behind a microbe's looks and abilities, and gives a microbe its talents and
 * skills. Items, materials and skills are registered by name, and registries give them the numeric
 * ids by which saved skins are resolved. The skin stores load those registries, talent steps load
 * the skills, and the talent tree links the talents to each other. The factories find one another
 * by path, so all these assets must be registered before the first of them is loaded.
 */
#include "content/customisation_assets.h"

#include <algorithm>
#include <memory>

#include "content/item_templates.h"
#include "content/progression_assets.h"
#include "customisation/material_asset.h"
#include "customisation/saved_skin.h"
#include "customisation/skin.h"
#include "customisation/skin_collection.h"
#include "customisation/skin_editor.h"
#include "customisation/talent_tree.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "foundation/instance_manager.h"
#include "microbe/item_data.h"
#include "microbe/microbe.h"
#include "microbe/skill.h"
#include "progression/level_manager.h"

namespace content {

namespace {

using namespace Zorv::Microbes;

MicrobeParameterChanger ChangerOf(MicrobeParameter parameter, float value) {
    MicrobeParameterChanger changer;
    changer.parameter = parameter;
    changer.valueMultiplier = value;
    return changer;
}

// IDs 1 up to the highest one given; an ID that names nothing any more keeps its entry
// empty, so that it is never handed to another asset.
void RegisterRegistry(const char* path, const std::vector<RegistryEntrySpec>& entries,
                      std::string (*assetPath)(const std::string&)) {
    // The path function is passed in so that one body serves items, materials and skills, which
    // differ just in how a name becomes a path.
    engine::Resources::RegisterAsset(path, [entries, assetPath] {
        auto registry = std::make_unique<InstanceManager>();
        // The ids 1, 2 and 5 give a top of 5, so five entries are made and those of 3 and 4 stay
        // empty. With no entries top stays 0 and the registry is empty.
        int top = 0;
        for (const RegistryEntrySpec& entry : entries) top = std::max(top, entry.id);
        for (int id = 1; id <= top; ++id) registry->CreateInstance();
        for (const RegistryEntrySpec& entry : entries) {
            // An id n lives at index n - 1, so an id below 1 has no place and would index outside
            // the list. If two entries share an id, the later one wins.
            if (entry.id < 1) continue;
            registry->instances[static_cast<size_t>(entry.id - 1)].obj =
                engine::Resources::LoadAsset(assetPath(entry.name));
        }
        return registry;
    });
}

void RegisterCatalogues(const CustomisationSpec& spec, const std::vector<ItemSpec>& items) {
    for (const ItemSpec& item : items) {
        // The name is all the factory needs, so it copies that and not the whole ItemSpec.
        engine::Resources::RegisterAsset(ItemDataPath(item.name), [name = item.name] {
            auto data = std::make_unique<Items::ItemData>();
            data->name = ItemPhrase(name);
            // The description's phrase hangs under the item's own one, as "Items/<name>/Info".
            data->info = ItemPhrase(name) + "/Info";
            data->item = ItemTemplate(name);
            return data;
        });
    }
    for (const MaterialSpec& material : spec.materials) {
        engine::Resources::RegisterAsset(MaterialPath(material.name), [material] {
            auto asset = std::make_unique<Skins::MaterialAsset>();
            // Each material asset has an engine material of its own, so setting the tint here
            // leaves the others as they are.
            asset->material = std::make_shared<engine::Material>(material.name);
            asset->material->SetColor(material.tint);
            return asset;
        });
    }
    for (const SkillSpec& skill : spec.skills) {
        engine::Resources::RegisterAsset(SkillPath(skill.name), [skill] {
            auto data = std::make_unique<SkillData>();
            data->name = SkillPhrase(skill.name);
            data->activeTime = skill.activeTime;
            data->rechargingTime = skill.rechargingTime;
            data->activationAction = skill.activation;
            return data;
        });
    }
    // The registry lists are separate from the catalogues above, and an entry must use the same
    // name as its catalogue asset for the path to match.
    RegisterRegistry(kItemRegistryPath, spec.registries.items, &ItemDataPath);
    RegisterRegistry(kMaterialRegistryPath, spec.registries.materials, &MaterialPath);
    RegisterRegistry(kSkillRegistryPath, spec.registries.skills, &SkillPath);
}

// levelsPath is kept as a bare pointer in the player's factory, so the text it points to must
// still exist when the store is first loaded, as a string literal does.
void RegisterSkinStores(const SkinSetsSpec& skins, const PlaySpec& play, const char* levelsPath) {
    engine::Resources::RegisterAsset(
        kPlayerSkinsPath, [defaults = skins.player, places = play.player.sideBones, levelsPath] {
            auto editor = MakeSkinStore(defaults, places);
            // The player's store is the one that gets a level manager; the enemy sets below are
            // made without it.
            editor->levelManager = engine::Resources::Load<Zorv::Player::Progress::LevelManager>(levelsPath);
            return editor;
        });
    // Enemy sets are numbered from 0 in file order: three sets become Level0, Level1 and Level2.
    for (size_t level = 0; level < skins.enemySets.size(); ++level) {
        engine::Resources::RegisterAsset(EnemySkinSetPath(level),
                                         [defaults = skins.enemySets[level], places = play.enemy.sideBones] {
                                             auto set = MakeSkinStore(defaults, places);
                                             // MakeSkinStore builds player and enemy stores alike,
                                             // so the flag is turned off here for the enemy sets.
                                             set->store = false;
                                             return set;
                                         });
    }
    // The count is enough, because the paths are rebuilt from the index. Sets are added in the
    // same order, so the position in the collection equals the level in the path.
    engine::Resources::RegisterAsset(kEnemySkinsPath, [sets = skins.enemySets.size()] {
        auto collection = std::make_unique<Skins::SkinCollection>();
        collection->skinDefaultSelectMode = Skins::SkinSelectMode::Level;
        for (size_t level = 0; level < sets; ++level)
            collection->skinData.emplace_back(
                engine::Resources::Load<Skins::SkinEditor>(EnemySkinSetPath(level)));
        return collection;
    });
}

// Makes one step of a talent from its spec. The skills are loaded by path, so they must be
// registered before a talent that uses them is made.
Talents::TalentStep StepOf(const TalentStepSpec& spec) {
    Talents::TalentStep step;
    for (const TalentSkillSpec& skill : spec.skills) {
        Talents::TalentSkillData data;
        data.skillData = engine::Resources::Load<SkillData>(SkillPath(skill.skill));
        data.skillMode = skill.mode;
        step.skills.push_back(data);
    }
    for (const auto& [parameter, value] : spec.changers)
        step.parameterChangers.push_back(ChangerOf(parameter, value));
    for (const TaggedChangerSpec& tagged : spec.taggedChangers) {
        MicrobeTaggedParameterChanger changer;
        changer.tags = tagged.tags;
        changer.valueMultiplier = tagged.value;
        step.taggedParameterChangers.push_back(changer);
    }
    return step;
}

// Loads the talents in the order of the tags, which is the order the tree's lists and the children
// keep.
std::vector<engine::Ref<Talents::Talent>> TalentsTagged(const std::vector<std::string>& tags) {
    std::vector<engine::Ref<Talents::Talent>> list;
    for (const std::string& tag : tags)
        list.emplace_back(engine::Resources::Load<Talents::Talent>(TalentPath(tag)));
    return list;
}

// The children are linked by the tree, once every talent exists: a talent that made its
// children would make itself again through a loop in the links.
void RegisterTalents(const TalentsSpec& talents) {
    // A talent made here has no children yet. They are filled in when the tree is loaded, so code
    // that follows the links must load the tree first.
    for (const TalentSpec& spec : talents.talents) {
        engine::Resources::RegisterAsset(TalentPath(spec.tag), [spec] {
            auto talent = std::make_unique<Talents::Talent>();
            talent->name = TalentPhrase(spec.tag);
            talent->tag = spec.tag;
            talent->pointCost = spec.cost;
            for (const TalentStepSpec& step : spec.steps) talent->steps.push_back(StepOf(step));
            return talent;
        });
    }
    engine::Resources::RegisterAsset(kTalentTreePath, [talents] {
        auto tree = std::make_unique<Talents::TalentTree>();
        for (const TalentSpec& spec : talents.talents) {
            // Assigning the whole list replaces earlier children, so making the tree again doesn't
            // double the links. A talent that can't be loaded is passed over.
            if (auto* talent = engine::Resources::Load<Talents::Talent>(TalentPath(spec.tag)))
                talent->children = TalentsTagged(spec.children);
        }
        tree->attackTalents = TalentsTagged(talents.attack);
        tree->movingTalents = TalentsTagged(talents.moving);
        tree->surviveTalents = TalentsTagged(talents.survive);
        tree->achieveTalents = TalentsTagged(talents.achieve);
        return tree;
    });
}

// What each skill changes on the microbe while it is active.
void AddSkillActions(Microbe& microbe, const std::vector<SkillSpec>& skills) {
    // Each microbe gets action objects of its own, while the SkillData is looked up by path.
    // Actions are appended in the order of the specs, so a second call on the same microbe would
    // add them twice.
    for (const SkillSpec& skill : skills) {
        auto action = std::make_shared<SkillAction>();
        action->skill = engine::Resources::Load<SkillData>(SkillPath(skill.name));
        for (const auto& [parameter, value] : skill.changers)
            action->parameterChangers.push_back(ChangerOf(parameter, value));
        microbe.skillActions.push_back(action);
    }
}

}  // namespace

// Builds a store from default skins in JSON, used for the player and the enemies alike. The place
// count limits what a skin may hold and is kept on the store too.
std::unique_ptr<Skins::SkinEditor> MakeSkinStore(const std::vector<engine::Json>& defaults, int placeCount) {
    auto editor = std::make_unique<Skins::SkinEditor>();
    editor->itemInstances = engine::Resources::Load<InstanceManager>(kItemRegistryPath);
    editor->materialInstances = engine::Resources::Load<InstanceManager>(kMaterialRegistryPath);
    editor->skillInstances = engine::Resources::Load<InstanceManager>(kSkillRegistryPath);
    editor->placeCount = placeCount;
    for (const engine::Json& json : defaults) {
        std::string fault;
        auto skin = Skins::ReadSavedSkinJson(json, {placeCount, Microbe::kActionControlCount}, fault);
        // A skin that can't be read is left out, so the store may hold fewer skins than there are
        // defaults, and later ones move up a place.
        if (!skin) continue;
        // DefineInstances takes references to all three registries, so it is called just when each
        // of them was loaded. Without them the skin is still added, but its ids aren't resolved
        // here.
        if (editor->itemInstances && editor->materialInstances && editor->skillInstances)
            skin->DefineInstances(*editor->itemInstances, *editor->materialInstances,
                                  *editor->skillInstances);
        editor->skins.push_back(std::move(skin));
    }
    return editor;
}

// Asset paths and phrase keys are separate: an item's data is under "ItemData/", its text under
// "Items/".
std::string ItemDataPath(const std::string& item) {
    return "ItemData/" + item;
}

std::string MaterialPath(const std::string& material) {
    return "Materials/" + material;
}

std::string SkillPath(const std::string& skill) {
    return "Skills/" + skill;
}

std::string TalentPath(const std::string& tag) {
    return "Talents/" + tag;
}

std::string ItemPhrase(const std::string& item) {
    return "Items/" + item;
}

// The phrase prefix is "Skill/" while the asset path starts with "Skills/". Talents follow the
// same pattern, so take care not to swap the two helpers.
std::string SkillPhrase(const std::string& skill) {
    return "Skill/" + skill;
}

std::string TalentPhrase(const std::string& tag) {
    return "Talent/" + tag;
}

// The level counts from 0, like the index of the enemy sets.
std::string EnemySkinSetPath(size_t level) {
    return engine::Format("Skins/EnemySets/Level{0}", level);
}

// The one entry point for registration. The catalogues go first, as skin stores and talents refer
// to the items, materials and skills in them.
void RegisterCustomisationAssets(const CustomisationSpec& spec, const TalentsSpec& talents,
                                 const PlaySpec& play, const std::vector<ItemSpec>& items,
                                 const char* levelsPath) {
    RegisterCatalogues(spec, items);
    RegisterSkinStores(spec.skins, play, levelsPath);
    RegisterTalents(talents);
}

// The microbe's level manager must be set before this call, as the talent tree is taken from it;
// without one the tree is null. The skill actions are added either way.
void AddTalentsAndSkills(Microbe& microbe, const std::vector<SkillSpec>& skills, bool talentsByRandom) {
    const Zorv::Player::Progress::LevelManager* levels = microbe.levelManager.Get();
    microbe.talentTree = levels ? levels->talentTree.Get() : nullptr;
    microbe.talentsByRandom = talentsByRandom;
    AddSkillActions(microbe, skills);
}

}  // namespace content
