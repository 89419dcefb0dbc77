/*
 * Passes a row's click to its list, which signals the old row first and then the new one.
 */
#include "foundation/selecting_list.h"

namespace UI::Lists {

void SelectingListItem::ClickToSelect() {
    if (SelectingList* list = selectingList.Get()) list->SelectItem(this);
}

void SelectingList::SelectItem(SelectingListItem* item) {
    SelectingListItem* last = selected.Get();
    if (last) last->UnSelect();
    if (item && item != last) item->Select();
    // Set after both signals, so their listeners still read the previous row from Selected().
    selected = item;
}

}  // namespace UI::Lists
