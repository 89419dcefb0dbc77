/*
 * Opens and closes a drop-down by switching its items' objects on and off, and tracks which item
 * is selected.
 */
#include "foundation/advanced_drop_down.h"

#include "engine/core/game_object.h"

namespace UI {

void AdvancedDropDownItem::Selected(bool value) {
    selected = value;
    if (value)
        OnSelected.Invoke(this);
    else
        OnUnselected.Invoke(this);
}

void AdvancedDropDown::Show() {
    for (const auto& item : items)
        if (item) item->gameObject().SetActive(true);
    OnShow.Invoke();
}

void AdvancedDropDown::Hide() {
    for (const auto& item : items)
        if (item) item->gameObject().SetActive(false);
    // The loop may just have hidden the selected item, so it is switched back on before OnHide is
    // raised.
    if (selected) selected->gameObject().SetActive(true);
    OnHide.Invoke();
}

void AdvancedDropDown::SelectItem(AdvancedDropDownItem* item) {
    if (AdvancedDropDownItem* previous = selected.Get()) previous->Selected(false);
    selected = item;
}

}  // namespace UI
