/*
 * Lays out the active children by rewriting their anchors, size and position, after first fitting
 * its own rectangle to them when fitToContent is on.
 */
#include "engine/ui/vertical_layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float VerticalLayoutGroup::PreferredHeight() const {
    float height = padding.top + padding.bottom;
    int shown = 0;
    for (Transform* child : transform().children()) {
        if (!child->gameObject().activeSelf()) continue;
        height += RectTransform::Of(child->gameObject()).sizeDelta().y;
        ++shown;
    }
    // Spacing lies between children only: three shown add two gaps, while one or none leaves the
    // height without a gap.
    return shown > 1 ? height + static_cast<float>(shown - 1) * spacing : height;
}

void VerticalLayoutGroup::SetLayout() {
    RectTransform& own = RectTransform::Of(gameObject());
    if (fitToContent) {
        const float height = PreferredHeight();
        // Resizing only on a difference leaves an already fitting rectangle untouched.
        if (own.rect().height != height) own.SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
    }
    const float width = own.rect().width - padding.left - padding.right;
    float top = padding.top;
    for (Transform* child : transform().children()) {
        GameObject& row = child->gameObject();
        if (!row.activeSelf()) continue;
        RectTransform& rect = RectTransform::Of(row);
        const float height = rect.sizeDelta().y;
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetSizeDelta({width, height});
        const Vector2 pivot = rect.pivot();
        // The position is that of the pivot, measured downward from the top-left anchor: with top
        // 10, height 40 and pivot y 0.5 it is -(10 + 20) = -30.
        rect.SetAnchoredPosition({padding.left + pivot.x * width, -(top + (1.0f - pivot.y) * height)});
        top += height + spacing;
    }
}

}  // namespace engine
