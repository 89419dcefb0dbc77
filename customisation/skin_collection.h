#pragma once

#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/object.h"
#include "foundation/signals.h"

namespace Zorv::Microbes::Skins {

class SkinEditor;

enum class SkinSelectMode { Level = 0, Random = 1, Custom = 2 };

// Skin sets for enemies: one per level, or one picked at random or by a chosen index.
class SkinCollection : public engine::DataAsset {
public:
    std::vector<engine::Ref<SkinEditor>> skinData;
    SkinSelectMode skinDefaultSelectMode = SkinSelectMode::Level;
    IntSignal OnSkinIDChanged;

    int CustomSkinID() const { return customSkinID; }
    // Announced even when the value does not change.
    void SetCustomSkinID(int value);

    // None outside the array.
    SkinEditor* GetSkinByID(int id) const;
    // None for an empty collection.
    SkinEditor* GetRandomSkin() const;
    // The set for a level, by the select mode.
    SkinEditor* GetSkin(int level) const;

private:
    int customSkinID = 0;
};

}  // namespace Zorv::Microbes::Skins
