/*
 * Counts the grid's active children and takes the cell size from the first setting that fits the
 * count.
 */
#include "foundation/grid_layout_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/grid_layout_group.h"

namespace UI {

void GridLayoutController::ApplyCorrectCountSetting() {
    engine::GridLayoutGroup* grid = gridLayout.Get();
    if (!grid) return;
    int count = 0;
    for (const engine::Transform* child : grid->transform().children())
        count += child->gameObject().activeSelf() ? 1 : 0;
    for (const GridCellSizeSettingByCount& setting : countSettings) {
        // List order decides overlaps: with 1 to 4 listed before 4 to 9, four children use the
        // first.
        if (setting.countBounds.first <= count && count <= setting.countBounds.second) {
            grid->cellSize = setting.CellSize();
            return;
        }
    }
}

}  // namespace UI
