#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/ui_list_item.h"

namespace engine {
class RectTransform;
}

namespace UI {

// Stacks its shown rows from the top down, one verticalSpacing apart, and fits its height to
// them: top above the first, bottom below the last.
class UIList : public engine::Component {
public:
    float top = 0.0f;
    float bottom = 0.0f;
    float verticalSpacing = 100.0f;
    // Set: the rows and the list's size are left as they are.
    bool manualPositions = false;
    UIListItemSignal OnChoose;

    const std::vector<engine::Ref<UIListItem>>& Items() const { return items; }
    // Lists the row, then shows or hides it, which lays the list out.
    void Add(UIListItem& item, bool show);
    // Hides and unlists the row; destroys its object unless destroyTime is negative.
    void Remove(UIListItem& item, float destroyTime);
    // Removes and destroys every row, the last first.
    void Clear();
    // Places the shown rows; with resetPositions every row first jumps one step above the
    // first place, to slide in from there.
    void SetupList(bool resetPositions);
    void OnItemShow(UIListItem* item);
    void OnItemHide(UIListItem* item);
    void Choose(UIListItem* item);
    engine::RectTransform& rectTransform();

protected:
    std::vector<engine::Ref<UIListItem>> items;

private:
    engine::Ref<engine::RectTransform> rect;
};

}  // namespace UI
