#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::SetLayout() {
    const float width = RectTransform::Of(gameObject()).rect().width;
    const Vector2 step = cellSize + spacing;
    const int perRow =
        step.x > 0.0f ? std::max(1, static_cast<int>(std::floor((width + spacing.x) / step.x))) : 1;
    int placed = 0;
    for (Transform* child : transform().children()) {
        GameObject& cell = child->gameObject();
        if (!cell.activeSelf()) continue;
        RectTransform& rect = RectTransform::Of(cell);
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetSizeDelta(cellSize);
        const Vector2 pivot = rect.pivot();
        const float column = static_cast<float>(placed % perRow);
        const float row = static_cast<float>(placed / perRow);
        rect.SetAnchoredPosition(
            {column * step.x + pivot.x * cellSize.x, -(row * step.y + (1.0f - pivot.y) * cellSize.y)});
        ++placed;
    }
}

}  // namespace engine
