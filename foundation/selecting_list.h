#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace UI::Lists {

class SelectingList;
class SelectingListItem;

class SelectingListItemSignal : public engine::Event<SelectingListItem*> {};

// A row that one list keeps selected out of many; its button calls ClickToSelect.
class SelectingListItem : public engine::Component {
public:
    engine::Ref<SelectingList> selectingList;
    SelectingListItemSignal OnSelected;
    SelectingListItemSignal OnUnSelected;

    SelectingList* GetSelectingList() const { return selectingList.Get(); }
    void ClickToSelect();
    void Select() { OnSelected.Invoke(this); }
    void UnSelect() { OnUnSelected.Invoke(this); }
};

// Keeps one row selected: a new selection unselects the last one. Selecting the selected row
// again only unselects it, and it stays the selected one.
class SelectingList : public engine::Component {
public:
    SelectingListItem* Selected() const { return selected.Get(); }
    void SetSelected(SelectingListItem* item) { SelectItem(item); }
    void SelectItem(SelectingListItem* item);

private:
    engine::Ref<SelectingListItem> selected;
};

}  // namespace UI::Lists
