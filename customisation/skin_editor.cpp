/*
 * Keeps a list of skin slots in step with their saved texts and tells the products how many of
 * each item are in use. OnEnable settles the current slot, loads or seeds each slot, then pushes
 * the counts. Loading parses the text and then resolves IDs to references; saving refreshes the
 * IDs and then writes the text. Edits in memory reach the store only through a save call. The
 * counts come from each skin's own usage list, so UpdateItemsUsage must run on a changed skin
 * before CheckItemsUsage.
 */
#include "customisation/skin_editor.h"

#include <algorithm>
#include <optional>

#include "customisation/item_prototypes.h"
#include "customisation/saved_skin.h"
#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/store/preference_store.h"
#include "microbe/item.h"
#include "microbe/microbe.h"
#include "progression/level_manager.h"
#include "progression/product.h"

namespace Zorv::Microbes::Skins {

namespace {

using Player::Progress::LevelManager;

// A registry that is not set resolves nothing and knows no asset.
const InstanceManager& RegistryOr(const engine::Ref<InstanceManager>& registry) {
    // Static, so the returned reference outlives the call.
    static const InstanceManager none;
    const InstanceManager* set = registry.Get();
    return set ? *set : none;
}

Economy::Products::Product* ProductOf(const engine::Template* item) {
    const Items::Item* prototype = ItemPrototypeOf(item);
    return prototype ? prototype->product.Get() : nullptr;
}

bool Lists(const std::vector<ItemUsage>& usage, const engine::Template* item) {
    return std::any_of(usage.begin(), usage.end(),
                       [item](const ItemUsage& entry) { return entry.Item() == item; });
}

}  // namespace

std::shared_ptr<Skins::Skin> SkinEditor::Skin() const {
    if (skinID < 0 || skinID >= static_cast<int>(skins.size())) return nullptr;
    return skins[static_cast<size_t>(skinID)];
}

void SkinEditor::SetSkinID(int value) {
    skinID = value;
    engine::PlayerPrefs::SetInt(engine::Object::name + "/Current", value);
}

int SkinEditor::GetSkinID() const {
    return engine::PlayerPrefs::GetInt(engine::Object::name + "/Current", 0);
}

std::string SkinEditor::SkinKeyOf(int id) const {
    // An object named "Hero" keeps slot 2 under "Hero/2". Renaming the object changes its keys, so
    // texts saved under the old name are no longer found.
    return engine::Object::name + "/" + std::to_string(id);
}

bool SkinEditor::SkinExists(const std::string& key) {
    return engine::PlayerPrefs::HasKey(key);
}

std::shared_ptr<Skins::Skin> SkinEditor::LoadSkin(const std::string& key) const {
    if (!store) return nullptr;
    std::string fault;
    std::shared_ptr<Skins::Skin> skin =
        ReadSavedSkin(engine::PlayerPrefs::GetString(key), {placeCount, Microbe::kActionControlCount}, fault);
    if (!skin) {
        engine::Log::ErrorFormat("{0}: the saved skin is not read: {1}", key, fault);
        return nullptr;
    }
    // The parsed skin has IDs only; its references must be filled before a caller uses it.
    skin->DefineInstances(RegistryOr(itemInstances), RegistryOr(materialInstances),
                          RegistryOr(skillInstances));
    return skin;
}

void SkinEditor::SaveSkin(const std::string& key, Skins::Skin& skin) {
    if (!store) return;
    // This must come before the writing, which takes the IDs as they stand. It changes the
    // caller's skin, hence the non-const reference.
    skin.DefineInstancesIDs(RegistryOr(itemInstances), RegistryOr(materialInstances),
                            RegistryOr(skillInstances));
    std::string fault;
    const std::optional<std::string> text = WriteSavedSkin(skin, fault);
    // The text is built in full before the store is touched, so a fault here cannot leave half a
    // skin under the key.
    if (!text) {
        engine::Log::ErrorFormat("{0}: the skin is not saved: {1}; the stored text stays", key, fault);
        return;
    }
    engine::PlayerPrefs::SetString(key, *text);
    // The store reports its own failures in the log only; what it holds tells whether it took the text.
    if (engine::PlayerPrefs::Store().FindString(key) != *text)
        engine::Log::ErrorFormat("{0}: the skin could not be written; the stored text stays", key);
}

void SkinEditor::SaveCurrentSkin() {
    if (std::shared_ptr<Skins::Skin> current = Skin()) SaveSkin(SkinKeyOf(skinID), *current);
}

void SkinEditor::UndoCurrentSkin(Microbe& microbe) {
    std::shared_ptr<Skins::Skin> current = Skin();
    if (!current) return;
    // Undo changes both record and body; the save then makes the stored text follow. With an empty
    // history the skin is simply saved as it is.
    current->Undo(&microbe);
    SaveCurrentSkin();
}

int SkinEditor::LevelID() const {
    const LevelManager* levels = levelManager.Get();
    // A customLevel of 0 is a real level, so only negatives fall through: 3 gives 3, -1 gives the
    // player's level, or 0 without a level manager.
    const int level = customLevel >= 0 ? customLevel : (levels ? levels->LevelID() : 0);
    return std::clamp(level, 0, LevelManager::kTopLevel);
}

int SkinEditor::MaxDNAPoints() const {
    const LevelManager* levels = levelManager.Get();
    // LevelID is clamped to 0..kTopLevel, so levels needs a record for each of those. Without a
    // level manager the budget is 0, even when customLevel is set.
    return levels ? levels->levels[static_cast<size_t>(LevelID())].dna : 0;
}

std::vector<ItemUsage> SkinEditor::GetItemsUsage() const {
    std::vector<ItemUsage> usage;
    for (const auto& skin : skins) {
        if (!skin) continue;
        for (const ItemUsage& entry : skin->ItemsUsage()) {
            auto found = std::find_if(usage.begin(), usage.end(),
                                      [&entry](const ItemUsage& u) { return u.Item() == entry.Item(); });
            if (found == usage.end()) {
                usage.push_back(entry);
            } else {
                // The largest count, not the sum: an item held twice in one slot and three times
                // in another gives 3, not 5.
                found->count = std::max(found->count, entry.count);
            }
        }
    }
    return usage;
}

void SkinEditor::CheckItemsUsage() {
    if (!store) return;
    std::vector<ItemUsage> usage = GetItemsUsage();
    engine::Log::Info("Updating item usage");
    for (const ItemUsage& entry : usage) {
        if (Economy::Products::Product* product = ProductOf(entry.Item())) product->SetUsedCount(entry.count);
        engine::Log::InfoFormat("{0} - {1}", entry.Item() ? entry.Item()->name() : std::string(),
                                entry.count);
    }
    // Items counted last time but in no slot now would keep their old count in the product: one
    // that had 2 and was taken out everywhere is set to 0 here.
    for (const ItemUsage& gone : cachedItemsUsage) {
        if (Lists(usage, gone.Item())) continue;
        if (Economy::Products::Product* product = ProductOf(gone.Item())) product->SetUsedCount(0);
    }
    // Replaced only after the comparison above, which needs the previous list.
    cachedItemsUsage = std::move(usage);
}

void SkinEditor::OnEnable() {
    if (!store) return;
    const int slots = static_cast<int>(skins.size());
    int stored = GetSkinID();
    if (stored < 0 || stored >= slots) {
        if (slots > 0)
            engine::Log::WarningFormat("{0}/Current holds slot {1}, outside the {2} slots: slot 0 is used",
                                       engine::Object::name, stored, slots);
        stored = 0;
    }
    // Sets the member that Skin() reads and also stores the slot, so a replaced index does not
    // come back at the next start.
    SetSkinID(stored);
    for (int i = 0; i < slots; ++i) {
        std::shared_ptr<Skins::Skin>& slot = skins[static_cast<size_t>(i)];
        const std::string key = SkinKeyOf(i);
        if (!SkinExists(key)) {
            // Only a missing key is seeded. A text that exists but does not load is not
            // overwritten here.
            if (slot) SaveSkin(key, *slot);
        } else if (std::shared_ptr<Skins::Skin> loaded = LoadSkin(key)) {
            slot = std::move(loaded);
        } else {
            engine::Log::WarningFormat("{0}: slot {1} keeps its default skin; the saved text is kept",
                                       engine::Object::name, i);
        }
        if (!slot) continue;
        // Neither history nor usage is part of the saved text, so both are set up here, before
        // CheckItemsUsage gathers the counts.
        slot->story.clear();
        slot->UpdateItemsUsage();
    }
    if (std::shared_ptr<Skins::Skin> current = Skin()) current->story.clear();
    CheckItemsUsage();
    engine::Log::Info(engine::Object::name + " initialized");
}

}  // namespace Zorv::Microbes::Skins
