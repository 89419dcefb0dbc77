#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Lays its active children out in a grid from its top left corner: each child a cell of
// cellSize, spacing between cells, as many to a row as the rectangle's width holds (one at
// least). The children's anchors and sizes are the layout's; it is kept every frame.
class GridLayoutGroup : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};

    void SetLayout();

    void LateUpdate() override { SetLayout(); }
};

}  // namespace engine
