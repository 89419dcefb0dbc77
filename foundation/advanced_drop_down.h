#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace UI {

class AdvancedDropDownItem;

class AdvancedDropDownItemSignal : public engine::Event<AdvancedDropDownItem*> {};

// One entry of an AdvancedDropDown; it says when it is selected and unselected.
class AdvancedDropDownItem : public engine::Component {
public:
    AdvancedDropDownItemSignal OnSelected;
    AdvancedDropDownItemSignal OnUnselected;

    bool Selected() const { return selected; }
    // Stores the state, then raises OnSelected or OnUnselected, also when it did not change.
    void Selected(bool value);

private:
    bool selected = false;
};

// A drop-down made of its items' objects: open, every item shows; closed, only the selected one.
class AdvancedDropDown : public engine::Component {
public:
    engine::Ref<AdvancedDropDownItem> selected;
    std::vector<engine::Ref<AdvancedDropDownItem>> items;
    engine::Event<> OnShow;
    engine::Event<> OnHide;

    void Show();
    void Hide();
    // The item selected before is unselected; the new one is remembered, not told.
    void SelectItem(AdvancedDropDownItem* item);
};

}  // namespace UI
