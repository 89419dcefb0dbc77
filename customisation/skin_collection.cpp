/*
 * Picks a skin set from an array by level, at random or by a chosen index; the lookups end in
 * GetSkinByID, whose range check turns a bad index into null.
 */
#include "customisation/skin_collection.h"

#include "customisation/skin_editor.h"
#include "engine/core/random.h"

namespace Zorv::Microbes::Skins {

void SkinCollection::SetCustomSkinID(int value) {
    // Stored before the signal, so a listener that calls GetSkin already gets the new choice.
    customSkinID = value;
    OnSkinIDChanged.Invoke(value);
}

SkinEditor* SkinCollection::GetSkinByID(int id) const {
    if (id < 0 || id >= static_cast<int>(skinData.size())) return nullptr;
    return skinData[static_cast<size_t>(id)].Get();
}

SkinEditor* SkinCollection::GetRandomSkin() const {
    if (skinData.empty()) return nullptr;
    return GetSkinByID(engine::Random::Range(0, static_cast<int>(skinData.size())));
}

SkinEditor* SkinCollection::GetSkin(int level) const {
    switch (skinDefaultSelectMode) {
        case SkinSelectMode::Level:
            return GetSkinByID(level);
        case SkinSelectMode::Random:
            return GetRandomSkin();
        case SkinSelectMode::Custom:
            return GetSkinByID(customSkinID);
    }
    return nullptr;
}

}  // namespace Zorv::Microbes::Skins
