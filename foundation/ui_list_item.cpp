/*
 * Holds a row's shown state and signals it to the list, which answers by calling `SetupPosition`
 * to slide the row into place.
 */
#include "foundation/ui_list_item.h"

#include "engine/core/game_object.h"
#include "engine/tween/property_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace UI {

engine::RectTransform& UIListItem::rectTransform() {
    if (!rect) rect = &engine::RectTransform::Of(gameObject());
    return *rect;
}

void UIListItem::SetVisible(bool value) {
    // An unchanged value raises nothing here, whereas `Show` and `Hide` called directly signal
    // every time.
    if (value == visible) return;
    if (value)
        Show();
    else
        Hide();
}

void UIListItem::Show() {
    // Set before the signal, since the list reads `Visible` while handling it.
    visible = true;
    OnShow.Invoke(this);
}

void UIListItem::Hide() {
    visible = false;
    OnHide.Invoke(this);
}

void UIListItem::SetupPosition(engine::Vector2 pos) {
    engine::RectTransform& target = rectTransform();
    // Two slides at once would fight over the position. The delay also starts over with each
    // layout.
    engine::Tweens::Kill(target);
    engine::DOAnchorPos(target, pos, animationDuration).SetDelay(delay);
}

}  // namespace UI
