/*
 * Keeps rows in order and lays them out whenever one is shown or hidden. `Add` subscribes to the
 * row's signals, and from then on its `Show` and `Hide` lead back into `SetupList`, which passes
 * over hidden rows and sends the others to their places.
 */
#include "foundation/ui_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace UI {

engine::RectTransform& UIList::rectTransform() {
    if (!rect) rect = &engine::RectTransform::Of(gameObject());
    return *rect;
}

void UIList::Add(UIListItem& item, bool show) {
    items.emplace_back(&item);
    item.list = this;
    // Subscribed before the row is shown or hidden below, because that signal is what triggers the
    // layout.
    item.OnHide.AddListener(this, &UIList::OnItemHide);
    item.OnShow.AddListener(this, &UIList::OnItemShow);
    if (show)
        item.Show();
    else
        item.Hide();
}

void UIList::Remove(UIListItem& item, float destroyTime) {
    // Hidden while still subscribed, so the rows below close the gap; after `RemoveListener` the
    // list would not hear of it.
    item.Hide();
    std::erase_if(items, [&item](const engine::Ref<UIListItem>& each) { return each == &item; });
    item.OnHide.RemoveListener(this, &UIList::OnItemHide);
    item.OnShow.RemoveListener(this, &UIList::OnItemShow);
    if (destroyTime >= 0.0f) engine::Destroy(item.gameObject());
}

void UIList::Clear() {
    // Each pass shortens the list: `Remove` erases every entry of the row, and a reference whose
    // row is gone is popped.
    while (!items.empty()) {
        UIListItem* last = items.back().Get();
        if (last)
            Remove(*last, 3.0f);
        else
            items.pop_back();
    }
}

void UIList::SetupList(bool resetPositions) {
    if (manualPositions) return;
    engine::RectTransform& own = rectTransform();
    float y = own.rect().yMax() - top;
    // Rows destroyed elsewhere are dropped first, as the loops below use each entry unchecked.
    std::erase_if(items, [](const engine::Ref<UIListItem>& each) { return !each; });
    if (resetPositions) {
        for (const auto& item : items) item->rectTransform().SetAnchoredPosition({0.0f, y + verticalSpacing});
    }
    for (const auto& item : items) {
        if (!item->Visible()) continue;
        item->SetupPosition({0.0f, y});
        y -= verticalSpacing;
    }
    // After the loop `y` is one step below the last shown row. With `yMax` 0, `top` 10, `bottom`
    // 20 and two rows 100 apart, `y` ends at -210 and the height is 230.
    own.SetSizeDelta({own.sizeDelta().x, bottom - y});
}

void UIList::OnItemShow(UIListItem* /*item*/) {
    SetupList(false);
}

void UIList::OnItemHide(UIListItem* /*item*/) {
    SetupList(false);
}

void UIList::Choose(UIListItem* item) {
    OnChoose.Invoke(item);
}

}  // namespace UI
