#include "customisation/skin_editor.h"

#include "customisation/skin.h"
#include "engine/store/preference_store.h"

namespace Zorv::Microbes::Skins {

std::shared_ptr<Skins::Skin> SkinEditor::Skin() const {
    if (skinID < 0 || skinID >= static_cast<int>(skins.size())) return nullptr;
    return skins[static_cast<size_t>(skinID)];
}

void SkinEditor::SetSkinID(int value) {
    skinID = value;
    engine::PlayerPrefs::SetInt(engine::Object::name + "/Current", value);
}

}  // namespace Zorv::Microbes::Skins
