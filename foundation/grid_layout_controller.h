#pragma once

#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GridLayoutGroup;
}

namespace UI {

// The cell size of a grid that shows lower..upper visible children, both included.
struct GridCellSizeSettingByCount {
    engine::Vector2 cellSize;
    std::pair<int, int> countBounds;

    engine::Vector2 CellSize() const { return cellSize; }
};

// Picks a grid's cell size by how many of its children are shown.
class GridLayoutController : public engine::Component {
public:
    std::vector<GridCellSizeSettingByCount> countSettings;
    engine::Ref<engine::GridLayoutGroup> gridLayout;

    // The first setting whose bounds hold the count wins; without one the size stays.
    void ApplyCorrectCountSetting();
};

}  // namespace UI
