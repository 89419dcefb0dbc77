/*
 * Places a grid's children and, with fitToContent, sizes the grid's own rectangle to hold them.
 * SetLayout first counts the children that LayoutElement::Laid accepts, fits the rectangle to that
 * count, then walks the children again and gives each its cell. The column count is taken again
 * after the fitting, so the cells follow the rectangle as it then stands. Both walks must use the
 * same test, or the fitted size and the placed cells would disagree.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayoutGroup::ColumnCount() const {
    if (constraint == GridConstraint::FixedColumnCount) return std::max(1, constraintCount);
    const float width = RectTransform::Of(gameObject()).rect().width - padding.left - padding.right;
    const float step = cellSize.x + spacing.x;
    // A cell and gap that add up to nothing would divide by zero below, so such a grid gets one
    // column.
    if (step <= 0.0f || !std::isfinite(width)) return 1;
    // The last column has no gap after it, so one gap is added to the width: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3 columns, where 320 / 110 would give 2.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

Vector2 GridLayoutGroup::SizeFor(int cells) const {
    const int columns = ColumnCount();
    // Rounds up to full rows: 7 cells in 3 columns give (7 + 2) / 3 = 3.
    const int rows = cells <= 0 ? 0 : (cells + columns - 1) / columns;
    auto span = [](int count, float cell, float gap) {
        return count <= 0 ? 0.0f : static_cast<float>(count) * cell + static_cast<float>(count - 1) * gap;
    };
    return {padding.left + padding.right + span(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    RectTransform& own = RectTransform::Of(gameObject());
    int cells = 0;
    for (Transform* child : transform().children()) cells += LayoutElement::Laid(child->gameObject()) ? 1 : 0;
    if (fitToContent) {
        const Vector2 size = SizeFor(cells);
        // A flexible grid takes its column count from its width, so only its height is fitted.
        if (constraint == GridConstraint::FixedColumnCount && own.rect().width != size.x)
            own.SetSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
        if (own.rect().height != size.y) own.SetSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
    }
    const int perRow = ColumnCount();
    const Vector2 step = cellSize + spacing;
    int placed = 0;
    for (Transform* child : transform().children()) {
        GameObject& cell = child->gameObject();
        if (!LayoutElement::Laid(cell)) continue;
        RectTransform& rect = RectTransform::Of(cell);
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetSizeDelta(cellSize);
        const Vector2 pivot = rect.pivot();
        const float column = static_cast<float>(placed % perRow);
        const float row = static_cast<float>(placed / perRow);
        // The anchors sit at the parent's top left corner and y points up, so rows go negative.
        // The pivot's share of the cell is added because the position is the pivot's: cells of
        // 100, gaps of 10, no padding and a centred pivot put column 1, row 1 at (160, -160).
        rect.SetAnchoredPosition({padding.left + column * step.x + pivot.x * cellSize.x,
                                  -(padding.top + row * step.y + (1.0f - pivot.y) * cellSize.y)});
        ++placed;
    }
}

}  // namespace engine
