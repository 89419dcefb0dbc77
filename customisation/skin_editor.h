#pragma once

#include <memory>
#include <string>
#include <vector>

#include "customisation/skin.h"
#include "customisation/skin_setups.h"
#include "engine/core/object.h"
#include "foundation/instance_manager.h"
#include "foundation/object_info.h"

namespace Zorv::Microbes {
class Microbe;
}
namespace Zorv::Player::Progress {
class LevelManager;
}

namespace Zorv::Microbes::Skins {

// A store of skin slots with a current one: the player's saved skins, or a skin set of a
// collection. Its object name (NAME) prefixes its stored keys: NAME + "/Current" holds the
// current slot, NAME + "/" + i the saved text of slot i. With store on, the slots are read
// when the asset loads, and from then on the slots in memory are the truth.
class SkinEditor : public ObjectInfoImage {
public:
    engine::Ref<InstanceManager> itemInstances;
    engine::Ref<InstanceManager> materialInstances;
    engine::Ref<InstanceManager> skillInstances;
    bool store = true;
    engine::Ref<Player::Progress::LevelManager> levelManager;
    int customLevel = -1;  // a fixed level for the DNA budget; -1: the player's level
    // The item places of the bodies that wear these skins: a saved item outside them is a
    // broken save.
    int placeCount = Shape::kDefaultSlots;
    std::vector<std::shared_ptr<Skins::Skin>> skins;

    // The current slot's skin; none when the slot lies outside the list.
    std::shared_ptr<Skins::Skin> Skin() const;
    int SkinID() const { return skinID; }
    // Also stores the slot under NAME + "/Current", whether store is on or off.
    void SetSkinID(int value);
    // The stored slot; 0 when none is stored.
    int GetSkinID() const;
    std::string SkinKeyOf(int skinID) const;
    static bool SkinExists(const std::string& key);

    // The skin saved under the key, its references resolved through the registries. None
    // with store off, and none for a broken save, whose key and fault are logged.
    std::shared_ptr<Skins::Skin> LoadSkin(const std::string& key) const;
    // Writes the skin's registry IDs, then its whole text under the key at once. Nothing
    // with store off; a skin that cannot be written, or a write that fails, is logged and
    // the stored text stays as it was.
    void SaveSkin(const std::string& key, Skins::Skin& skin);
    void SaveCurrentSkin();
    void UndoCurrentSkin(Microbe& microbe);

    // The DNA budget: the dna of the level record at LevelID.
    int MaxDNAPoints() const;
    // customLevel when it is 0 or more, else the player's level; always on the level curve.
    int LevelID() const;

    // For every item of any slot, the most places one slot gives it.
    std::vector<ItemUsage> GetItemsUsage() const;
    // Pushes GetItemsUsage into the items' products, and 0 for items no slot uses any more.
    void CheckItemsUsage();

    // Reads the current slot and every slot's saved skin, seeding the missing ones with the
    // default skins; nothing with store off.
    void OnEnable() override;

private:
    std::vector<ItemUsage> cachedItemsUsage;
    int skinID = 0;
};

}  // namespace Zorv::Microbes::Skins
