/*
 * Both Show overloads set the texts through ShowTexts and then treat the icon differently; a null
 * asset leaves the box as it was.
 */
#include "foundation/object_info_box.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localized_text.h"
#include "foundation/object_info.h"

namespace UI {

void ObjectInfoBox::ShowTexts(const ObjectInfo& info) {
    if (name) name->SetPhraseName(info.name);
    if (description) description->SetPhraseName(info.info);
}

// The pointer's declared type picks the overload, so an ObjectInfoImage passed as ObjectInfo*
// hides the icon.
void ObjectInfoBox::Show(const ObjectInfo* info) {
    if (!info) return;
    ShowTexts(*info);
    if (icon) icon->gameObject().SetActive(false);
}

void ObjectInfoBox::Show(const ObjectInfoImage* info) {
    if (!info) return;
    ShowTexts(*info);
    if (!icon) return;
    icon->SetSprite(info->image);
    icon->gameObject().SetActive(true);
}

}  // namespace UI
