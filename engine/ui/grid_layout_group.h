#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/layout_controller.h"

namespace engine {

// Space kept free inside a rectangle's edges.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

enum class GridConstraint {
    Flexible,          // as many columns as the rectangle's width holds (one at least)
    FixedColumnCount,  // constraintCount columns
};

// Lays its active children (but those whose LayoutElement ignores layout) out in a grid in sibling order, row
// by row from its top left corner inside the padding: each child a cell of cellSize, spacing between cells.
// The children's anchors and sizes are the layout's. With fitToContent the rectangle takes the height its
// rows need (and with a fixed column count the width of its columns), so a scroll view over it scrolls
// exactly its cells.
class GridLayoutGroup : public Component, public LayoutController {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    RectOffset padding;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    bool fitToContent = true;

    int ColumnCount() const;
    // The size that holds this many cells in full rows of ColumnCount(), padding included.
    Vector2 SizeFor(int cells) const;

    void SetLayout() override;

    void OnEnable() override { Register(*this); }
    void OnDisable() override { Unregister(*this); }
};

}  // namespace engine
